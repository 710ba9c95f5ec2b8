/*
 * Runs a function with stdout redirected to memory and turns an exit() inside it into a longjmp
 * back to the caller. The trap pointer is set only during that call; otherwise exit() goes
 * through.
 */
#include "exittrap.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

extern "C" [[noreturn]] void __real_exit(int status);

namespace {
jmp_buf *trap;
int trap_status;
}  // namespace

extern "C" [[noreturn]] void __wrap_exit(int status)
{
    if (trap) {
        trap_status = status;
        longjmp(*trap, 1);
    }
    __real_exit(status);
}

Trapped trapped(void (*f)(void *), void *arg)
{
    Trapped t;
    char *buf = nullptr;
    size_t len = 0;
    FILE *mem = open_memstream(&buf, &len);
    FILE *saved = stdout;
    fflush(stdout);
    stdout = mem;
    jmp_buf jb;
    if (setjmp(jb) == 0) {
        trap = &jb;
        f(arg);
        trap = nullptr;
    } else {
        trap = nullptr;
        t.exited = true;
        t.status = trap_status;
    }
    stdout = saved;
    // Closing flushes the stream and settles buf and len, so it must precede their use.
    fclose(mem);
    t.out.assign(buf, len);
    free(buf);
    return t;
}
