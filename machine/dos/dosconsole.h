// MS-DOS character input and output, interrupt 21h:
//   AH = 01h  key input with echo: waits for a key and returns its byte in
//             AL, echoed to standard output;
//   AH = 02h  character output: the byte in DL to standard output;
//   AH = 06h  direct console input and output: DL = FFh reads a key without
//             waiting and without echo (ZF set and AL = 0 when none has been
//             typed, else ZF clear and AL the byte); any other DL is written
//             to standard output as 02h writes it.
// and the C run time's console output on them (cputs, cprintf).
//
// The keyboard is standard input. When it is the console, a key is read with
// the terminal in raw mode for that key alone (put back after it), so that a
// key counts without Enter and nothing but the system's own echo shows it;
// Ctrl-C then stops the program, as the break key does. Keys typed past the
// one read stay for the next read. The terminal's sequences for the cursor
// keys, Home, Insert, Delete, Page Up and Down and f1 to f10 come as the
// board's MS-DOS gave those keys: on the PC-9801 one code for each cursor
// key, 1Eh for HOME, ESC and a letter for a function key; on the PC/AT 00h
// and the key's scan code. A key of several bytes (a double-byte character,
// such a code) is given one byte a call. When standard input is a file or a
// pipe, a key is its next byte (typed when it can be read), and at its end
// the DOS end-of-file byte 1Ah.
// Output is byte for byte, with no new-line translation.
#pragma once
#include <cstdint>

#include "conio.h"

constexpr uint8_t DOS_EOF = 0x1A;    // the key read at the end of a redirected input
constexpr uint16_t FLAG_ZF = 0x0040;  // zero: function 06h found no key

// Registers the functions and empties the keyboard's buffer (board.h).
void dosconsole_attach(bool pc98);
