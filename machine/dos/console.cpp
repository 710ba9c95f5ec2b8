#include "dos/console.h"

#include "host/codes.h"
#include "dos/conout.h"
#include "host/pictures.h"
#include "host/terminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

static int tty_fd = -2;  // -2: not tried yet
static bool watched;
// Typed UTF-8 not yet complete; made on first use and never destroyed, as
// the console works after the program's own end.
static std::string &typed(void)
{
    static std::string *s = new std::string;
    return *s;
}

int console_fd(void)
{
    if (tty_fd == -2)
        tty_fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    return tty_fd;
}

bool console_raw(void)
{
    const char *v = getenv("MACHINE_CONSOLE");
    return v && strcmp(v, "raw") == 0;
}

ssize_t console_send(const char *buf, size_t n)
{
    int fd = console_fd();
    if (fd < 0) {
        errno = ENXIO;
        return -1;
    }
    size_t done = 0;
    while (done < n) {
        ssize_t w = write(fd, buf + done, n - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += static_cast<size_t>(w);
    }
    return static_cast<ssize_t>(n);
}

ssize_t console_write(const char *buf, size_t n)
{
    if (console_fd() < 0) {
        errno = ENXIO;
        return -1;
    }
    if (console_raw()) {
        conout_write(buf, n, false);
        return console_send(buf, n);
    }
    term_sync();  // cells written before this text show before it
    conout_write(buf, n, true);
    return term_flush() ? static_cast<ssize_t>(n) : -1;
}

ssize_t console_read(char *buf, size_t n)
{
    int fd = console_fd();
    if (fd < 0) {
        errno = ENXIO;
        return -1;
    }
    if (console_raw()) {
        for (;;) {
            ssize_t r = read(fd, buf, n);
            if (r < 0 && errno == EINTR)
                continue;
            return r;
        }
    }
    for (;;) {
        size_t k = 0;
        if (!typed().empty()) {
            // What was typed before and did not fit comes first.
            k = code_from_utf8(nullptr, 0, buf, n, typed());
        }
        if (k == 0) {
            char in[4096];
            ssize_t r = pictures_read(fd, in, n < sizeof in ? n : sizeof in);
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return r;
            k = code_from_utf8(in, static_cast<size_t>(r), buf, n, typed());
        }
        // The screen shows what the terminal echoed: the line's end as a
        // return to its start and a new line.
        termios t;
        if (tcgetattr(fd, &t) == 0 && (t.c_lflag & ECHO))
            for (size_t i = 0; i < k; i++)
                conout_write(buf[i] == '\n' ? "\r\n" : buf + i, buf[i] == '\n' ? 2 : 1, false);
        if (k > 0)
            return static_cast<ssize_t>(k);
        // Half a character so far: wait for the rest.
    }
}

void console_mirror(const char *buf, size_t n)
{
    if (watched)
        conout_write(buf, n, false);
}

void console_watch(bool on)
{
    watched = on;
}
