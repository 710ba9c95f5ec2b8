/*
 * Formats a note into a fixed buffer and either writes it to handle 2 at once or, while a hold is
 * on, appends it to one string, which lifting the hold sends in order and empties.
 */
#include "host/note.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

bool held;
// Made on first use and never destroyed: notes come after the program's end.
std::string &pending(void)
{
    static auto *s = new std::string;
    return *s;
}

void send(const char *msg, size_t n)
{
    while (n > 0) {
        ssize_t w = write(2, msg, n);
        if (w <= 0)
            return;
        msg += w;
        n -= static_cast<size_t>(w);
    }
}

}  // namespace

void machine_notes_hold(bool hold)
{
    held = hold;
    if (!held && !pending().empty()) {
        send(pending().data(), pending().size());
        pending().clear();
    }
}

bool machine_notes_held(void)
{
    return !pending().empty();
}

void machine_note(const char *fmt, ...)
{
    char msg[512] = "machine: ";
    va_list ap;
    va_start(ap, fmt);
    int len = vsnprintf(msg + 9, sizeof msg - 10, fmt, ap);
    va_end(ap);
    if (len < 0)
        return;
    // Text past 501 characters is cut: 9 for the prefix, 501 and the newline fill at most 511 of
    // the 512 bytes.
    size_t n = 9 + (static_cast<size_t>(len) < sizeof msg - 10 ? static_cast<size_t>(len) : sizeof msg - 11);
    msg[n++] = '\n';
    if (held)
        pending().append(msg, n);
    else
        send(msg, n);
}
