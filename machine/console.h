// The console device: the keyboard and screen of the machine, which on Linux
// is the controlling terminal.
#pragma once
#include <cstddef>
#include <sys/types.h>

// The terminal's file descriptor, opened on first use; -1 when there is none.
int console_fd(void);

// The screen: what programs write to the console.
ssize_t console_write(const char *buf, size_t n);

// The keyboard: one read of what was typed, at most n bytes (0 at the end).
ssize_t console_read(char *buf, size_t n);

// True when MACHINE_CONSOLE=raw asks the console to convert nothing.
bool console_raw(void);
