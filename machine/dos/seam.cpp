// The seam between the programs and the C library: the standard functions
// that the machine takes over, linked in place of the C library's own with
// the linker's --wrap. seam.wrap beside this file is the one list of them;
// seam_probe.cpp checks at build time that each is the symbol the compiler
// calls, so that a newer C library cannot switch a wrap off unseen.
//
// The wraps apply to everything linked into a program, the machine's own
// code included: the machine reads its own host files (fonts, the screens it
// writes) with open/read or iostreams, never with stdio's fopen, which here
// opens a DOS stream.
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/clock.h"
#include "core/machine.h"
#include "dos/dosfile.h"

// A program reading the keyboard or standard input: the machine's DOS
// streams decide whether that is a wait for the user.
static void before_input(FILE *f)
{
    dos_before_input(f);
}

extern "C" {
FILE *__wrap_fopen(const char *name, const char *mode) { return dos_fopen(name, mode); }
FILE *__wrap_freopen(const char *name, const char *mode, FILE *f) { return dos_freopen(name, mode, f); }
int __real_fileno(FILE *f);
int __wrap_fileno(FILE *f)
{
    int fd = dos_fileno(f);
    return fd >= 0 ? fd : __real_fileno(f);
}

int __wrap_dup2(int from, int to) { return dos_dup2(from, to); }

int __real_fgetc(FILE *f);
int __real_getc(FILE *f);
int __real_getchar(void);
char *__real_fgets(char *s, int n, FILE *f);
size_t __real_fread(void *p, size_t size, size_t n, FILE *f);
ssize_t __real_getdelim(char **line, size_t *n, int delim, FILE *f);
ssize_t __real_getline(char **line, size_t *n, FILE *f);
ssize_t __real___getdelim(char **line, size_t *n, int delim, FILE *f);
int __isoc99_vfscanf(FILE *f, const char *fmt, va_list ap);

int __wrap_fgetc(FILE *f) { before_input(f); return __real_fgetc(f); }
int __wrap_getc(FILE *f) { before_input(f); return __real_getc(f); }
int __wrap_getchar(void) { before_input(stdin); return __real_getchar(); }
char *__wrap_fgets(char *s, int n, FILE *f)
{
    if (dos_fgets_quick(s, n, f))
        return s;
    before_input(f);
    char *r;
    return dos_fgets(s, n, f, &r) ? r : __real_fgets(s, n, f);
}
size_t __wrap_fread(void *p, size_t size, size_t n, FILE *f) { before_input(f); return __real_fread(p, size, n, f); }
ssize_t __wrap_getdelim(char **line, size_t *n, int delim, FILE *f) { before_input(f); return __real_getdelim(line, n, delim, f); }
ssize_t __wrap_getline(char **line, size_t *n, FILE *f) { before_input(f); return __real_getline(line, n, f); }
// What an optimised getline calls.
ssize_t __wrap___getdelim(char **line, size_t *n, int delim, FILE *f) { before_input(f); return __real___getdelim(line, n, delim, f); }

int __wrap___isoc99_scanf(const char *fmt, ...)
{
    before_input(stdin);
    va_list ap;
    va_start(ap, fmt);
    int r = __isoc99_vfscanf(stdin, fmt, ap);
    va_end(ap);
    return r;
}

int __wrap___isoc99_fscanf(FILE *f, const char *fmt, ...)
{
    before_input(f);
    va_list ap;
    va_start(ap, fmt);
    int r = __isoc99_vfscanf(f, fmt, ap);
    va_end(ap);
    return r;
}

// Writes: a text in DOS form straight into the stream's buffer, when the
// stream takes it so (dosfile.h); else the C library's own function.
int __real_puts(const char *s);
int __real_fputs(const char *s, FILE *f);
size_t __real_fwrite(const void *p, size_t size, size_t n, FILE *f);
int __real_fputc(int c, FILE *f);
int __real_putc(int c, FILE *f);
int __real_putchar(int c);
int __real_vfprintf(FILE *f, const char *fmt, va_list ap);

int __wrap_puts(const char *s)
{
    size_t n = strlen(s);
    if (dos_write_quick(stdout, s, n, true))
        return n < INT_MAX ? static_cast<int>(n) + 1 : INT_MAX;
    bool ok;
    if (dos_write(stdout, s, n, true, &ok))
        return ok ? (n < INT_MAX ? static_cast<int>(n) + 1 : INT_MAX) : EOF;
    return __real_puts(s);
}

int __wrap_fputs(const char *s, FILE *f)
{
    size_t n = strlen(s);
    if (dos_write_quick(f, s, n, false))
        return 1;
    bool ok;
    if (dos_write(f, s, n, false, &ok))
        return ok ? 1 : EOF;
    return __real_fputs(s, f);
}

size_t __wrap_fwrite(const void *p, size_t size, size_t n, FILE *f)
{
    size_t bytes;
    bool ok;
    if (size == 0 || n == 0)
        return 0;
    if (size == 1 && dos_write_quick(f, static_cast<const char *>(p), n, false))
        return n;
    if (!__builtin_mul_overflow(size, n, &bytes) && dos_write(f, static_cast<const char *>(p), bytes, false, &ok))
        return ok ? n : 0;
    return __real_fwrite(p, size, n, f);
}

int __wrap_fputc(int c, FILE *f)
{
    if (dos_putc_quick(c, f))
        return static_cast<unsigned char>(c);
    bool ok;
    if (dos_putc(c, f, &ok))
        return ok ? static_cast<unsigned char>(c) : EOF;
    return __real_fputc(c, f);
}

int __wrap_putc(int c, FILE *f)
{
    if (dos_putc_quick(c, f))
        return static_cast<unsigned char>(c);
    bool ok;
    if (dos_putc(c, f, &ok))
        return ok ? static_cast<unsigned char>(c) : EOF;
    return __real_putc(c, f);
}

int __wrap_putchar(int c)
{
    if (dos_putc_quick(c, stdout))
        return static_cast<unsigned char>(c);
    bool ok;
    if (dos_putc(c, stdout, &ok))
        return ok ? static_cast<unsigned char>(c) : EOF;
    return __real_putchar(c);
}

int __wrap_vfprintf(FILE *f, const char *fmt, va_list ap)
{
    int r;
    if (dos_vfprintf(f, fmt, ap, &r))
        return r;
    r = __real_vfprintf(f, fmt, ap);
    dos_settle(f);
    return r;
}

int __wrap_vprintf(const char *fmt, va_list ap)
{
    return __wrap_vfprintf(stdout, fmt, ap);
}

int __wrap_fprintf(FILE *f, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int r = __wrap_vfprintf(f, fmt, ap);
    va_end(ap);
    return r;
}

int __wrap_printf(const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int r = __wrap_vfprintf(stdout, fmt, ap);
    va_end(ap);
    return r;
}

// The run time's clock(), counted in the machine's timer ticks.
clock_t __wrap_clock(void)
{
    // What the program printed before it looks at the time shows first.
    machine_sync();
    return static_cast<clock_t>(clock_runtime_clock());
}
}
