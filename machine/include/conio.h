// The console and port functions of a DOS C compiler's run time.
#pragma once
#include <cstdint>

// The console output of the C run time: every byte of s up to its NUL through
// direct console output (function 06h). Returns the last byte written, or 0.
int cputs(const char *s);
// Formats as printf does and writes every byte of the result through direct
// console output. Returns the number of bytes written.
int cprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));

// I/O ports.
int inp(uint16_t port);                // the byte read, 0 to 255
int outp(uint16_t port, int value);    // writes the low byte; returns value
