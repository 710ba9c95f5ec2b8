// DOS text streams: the files, devices and standard streams of the machine.
//
// Every stream stays an ordinary FILE *. In text mode a CR LF pair reads as LF,
// a Ctrl-Z byte (1Ah) ends the input, and every LF written becomes CR LF. The
// device name "con" is the console.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <sys/types.h>

#include "dosname.h"

// fopen of the machine: modes "r", "w", "a" (text) and with "b" (binary), "+"
// for both directions. Names are looked up ignoring letter case when no file
// has the exact name. Returns NULL with errno set on failure.
FILE *dos_fopen(const char *name, const char *mode);

// freopen of the machine: the stream keeps its handle number, as on MS-DOS.
FILE *dos_freopen(const char *name, const char *mode, FILE *stream);

// A DOS stream over an open handle (taken over by the stream).
FILE *dos_fdopen(int fd, const char *mode, bool console);

// The handle (file descriptor) under a stream of the machine, -1 if none.
int dos_fileno(FILE *stream);

// The DOS handle functions: bytes read from or written to an open handle as
// they are, with no text-mode conversion; a handle that is the console reads
// the keyboard and writes the screen.
ssize_t dos_handle_read(int fd, char *buf, size_t n);
bool dos_handle_write(int fd, const char *buf, size_t n);
bool dos_handle_console(int fd);

// True once a write to standard output's handle has failed, by a stream or
// by the handle functions.
bool dos_output_lost(void);

// dup2 of the machine (MS-DOS function 46h): handle to becomes a duplicate of
// handle from, and a stream over to reads or writes what from is, the
// console or a file.
int dos_dup2(int from, int to);

// The program is about to read stream (the C library's input functions, as
// the seam hands them over): a read of the keyboard or standard input, which
// the machine takes as a wait when the screen changed (machine.h).
void dos_before_input(FILE *stream);

// The C library's line read and writes on the machine's streams, as the seam
// hands them over: a line goes from the stream's buffer into the caller's
// in one copy, and a text written goes into the stream's buffer in DOS form
// in one copy. Each returns false when the stream is not one they serve
// now (not the machine's, the console, not fully buffered), and then has
// done nothing: the C library's own function is the one to call.
bool dos_fgets(char *buf, int n, FILE *f, char **result);
// n bytes, and an LF after them when newline; *ok is false after an error.
bool dos_write(FILE *f, const char *p, size_t n, bool newline, bool *ok);
bool dos_putc(int c, FILE *f, bool *ok);
// printf's formats that the machine formats itself; *result as printf's.
bool dos_vfprintf(FILE *f, const char *fmt, va_list ap, int *result);
// The commonest cases alone, in functions small enough to cost little per
// line: a whole line in the buffer of a file (no wait for the user), and a
// text without an LF, or one byte, that fits in the room left. False leaves
// everything as it was, for the functions above.
bool dos_fgets_quick(char *buf, int n, FILE *f);
bool dos_write_quick(FILE *f, const char *p, size_t n, bool newline);
bool dos_putc_quick(int c, FILE *f);
// After the C library's own printf on f: what it stored put in DOS form.
void dos_settle(FILE *f);

// Makes standard input, output and error DOS text streams (the start-up).
void dos_start(void);
