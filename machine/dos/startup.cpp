// The machine's start-up, run before main as the DOS C run time did.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "core/board.h"
#include "dos/dosfile.h"
#include "dos/hostnames.h"

// A read of the keyboard or of standard input that finds nothing read ahead
// is a wait for the user.
static void before_input(FILE *f)
{
    if (f->_IO_read_ptr >= f->_IO_read_end && dos_is_keyboard(f))
        machine_wait();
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
int __isoc99_vfscanf(FILE *f, const char *fmt, va_list ap);

int __wrap_fgetc(FILE *f) { before_input(f); return __real_fgetc(f); }
int __wrap_getc(FILE *f) { before_input(f); return __real_getc(f); }
int __wrap_getchar(void) { before_input(stdin); return __real_getchar(); }
char *__wrap_fgets(char *s, int n, FILE *f) { before_input(f); return __real_fgets(s, n, f); }
size_t __wrap_fread(void *p, size_t size, size_t n, FILE *f) { before_input(f); return __real_fread(p, size, n, f); }
ssize_t __wrap_getdelim(char **line, size_t *n, int delim, FILE *f) { before_input(f); return __real_getdelim(line, n, delim, f); }
ssize_t __wrap_getline(char **line, size_t *n, FILE *f) { before_input(f); return __real_getline(line, n, f); }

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
}

// The C library hands a constructor the program's arguments, as the DOS
// start-up had them before main.
__attribute__((constructor(101))) static void machine_start(int argc, char **argv, char **)
{
    host_args(argc, argv);
    dos_start();
    machine_boot();
    atexit(machine_end);
}
