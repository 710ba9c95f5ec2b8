// The console device: the keyboard and screen of the machine, which on Linux
// is the controlling terminal.
//
// What the console shows is carried out on the machine's screen (conout.h).
// On the terminal it appears as UTF-8, Shift-JIS converted as code page 932,
// and what the user types in UTF-8 reaches the program as Shift-JIS; with
// MACHINE_CONSOLE=raw both go through unconverted.
#pragma once
#include <cstddef>
#include <sys/types.h>

// The terminal's file descriptor, opened on first use; -1 when there is none.
int console_fd(void);

// The screen: what programs write to the console.
ssize_t console_write(const char *buf, size_t n);

// The keyboard: one read of what was typed, at most n bytes (0 at the end).
// What the terminal echoed of it is shown on the machine's screen too.
ssize_t console_read(char *buf, size_t n);

// True when MACHINE_CONSOLE=raw asks the console to convert nothing.
bool console_raw(void);

// Bytes to the terminal as they are.
ssize_t console_send(const char *buf, size_t n);

// Standard output or error written to a file or a pipe: the bytes go there
// unchanged, and the machine's screen shows them as the console would while
// someone watches it (console_watch).
void console_mirror(const char *buf, size_t n);
void console_watch(bool on);
