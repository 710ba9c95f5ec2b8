// The console device: the keyboard and screen of the machine, which on Linux
// is the controlling terminal.
//
// What the console shows is carried out on the machine's screen (conout.h),
// which the terminal draws (terminal.h). What the user types in UTF-8
// reaches the program as Shift-JIS; with MACHINE_CONSOLE=raw the console's
// bytes go to the terminal unconverted and typing is the terminal's own.
#pragma once
#include <cstddef>
#include <sys/types.h>

// The terminal's file descriptor, opened on first use; -1 when there is none.
int console_fd(void);

// True when MACHINE_CONSOLE=raw asks the console to convert nothing.
bool console_raw(void);

// The screen: what programs write to the console.
ssize_t console_write(const char *buf, size_t n);

// The keyboard as a line: what is typed up to Enter, edited and echoed by the
// console as MS-DOS's line input does (Backspace takes back a character),
// then handed out; at most n bytes a read, the rest kept for the next. 0 at
// the end (Ctrl-D on an empty line). Keys typed past Enter stay unread.
ssize_t console_read(char *buf, size_t n);

// The keyboard as keys: the bytes of one key (a character, or the terminal's
// sequence for a special key), as typed; 0 when wait is false and no key has
// been typed, -1 when the terminal cannot be read. Nothing is echoed; the
// terminal is in raw mode for the key alone, and Ctrl-C stops the program.
ssize_t console_key(char *buf, size_t n, bool wait);
