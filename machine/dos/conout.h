// The console's output: what programs write to the console device, and to
// standard output and error, carried out on the screen the monitor shows:
// characters at the cursor (a Shift-JIS double-byte character in two cells),
// CR, LF, BS, tab and the cursor-home code 1Eh, and the escape sequences
//   ESC [2J      clear the screen, cursor to the top left corner;
//   ESC [l;cH    cursor to line l, column c (both from 1; ESC [H: 1;1);
//   ESC [a;...m  the attributes of the text from now on: 0 normal, 1
//                highlight, 2 vertical line, 4 underline, 5 blink, 7
//                reverse, 8 secret, 30 to 37 the colour (black, red, green,
//                yellow, blue, magenta, cyan, white), 40 to 47 the colour
//                reversed, which is how the PC-9801 shows a background;
//   ESC [>1h/l   the function-key line hidden or shown in the last line;
//   ESC [>3h/l   20 or 25 lines on the screen;
//   ESC [>5h/l   the cursor hidden or shown (on the terminal).
// At the bottom of the lines that text goes in (all but the function-key
// line) the screen scrolls; past column 80 the text goes on in the next
// line, and a double-byte character that does not fit begins it. The
// machine starts with 25 lines and the function-key line hidden, so that
// programs have the whole screen.
//
// The console knows nothing of the terminal: it changes the monitor's model
// of the screen (display.h), which the terminal draws from. On the PC/AT
// (DOS/V) the PC-9801's own settings ESC [>…h/l are not carried out.
#pragma once
#include <cstddef>

// Carries out n bytes of output.
void conout_write(const char *buf, size_t n);

// What the console echoes of typed keys: shown as output is, but no change
// of the screen that makes a wait (display_echo).
void conout_echo(const char *buf, size_t n);

// The cursor, from 0.
void conout_cursor(int *row, int *col);

// The interpreter's state as bytes, to hand the screen to a child program
// and back (handoff.h): its size, a copy, and a copy taken back.
size_t conout_state_size(void);
void conout_state_get(void *out);
void conout_state_set(const void *in);

// Power-on: the cursor home, the attribute normal, no sequence begun, 25
// lines and no function-key line; pc98 when the PC-9801's own settings are
// carried out.
void conout_attach(bool pc98);
