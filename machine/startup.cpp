// The machine's start-up, run before main as the DOS C run time did.
#include <cstdio>
#include <cstdlib>

#include "board.h"
#include "dosfile.h"

extern "C" {
FILE *__wrap_fopen(const char *name, const char *mode) { return dos_fopen(name, mode); }
FILE *__wrap_freopen(const char *name, const char *mode, FILE *f) { return dos_freopen(name, mode, f); }
int __real_fileno(FILE *f);
int __wrap_fileno(FILE *f)
{
    int fd = dos_fileno(f);
    return fd >= 0 ? fd : __real_fileno(f);
}
}

__attribute__((constructor(101))) static void machine_start(void)
{
    dos_start();
    machine_boot();
    atexit(machine_end);
}
