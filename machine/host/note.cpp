#include "host/note.h"

#include <cstdarg>
#include <cstdio>
#include <unistd.h>

void machine_note(const char *fmt, ...)
{
    char msg[512] = "machine: ";
    va_list ap;
    va_start(ap, fmt);
    int len = vsnprintf(msg + 9, sizeof msg - 10, fmt, ap);
    va_end(ap);
    if (len < 0)
        return;
    size_t n = 9 + (static_cast<size_t>(len) < sizeof msg - 10 ? static_cast<size_t>(len) : sizeof msg - 11);
    msg[n++] = '\n';
    while (n > 0) {
        ssize_t w = write(2, msg, n);
        if (w <= 0)
            return;
        n -= static_cast<size_t>(w);
    }
}
