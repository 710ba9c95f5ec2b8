/*
 * Opens the controlling terminal once and uses that one descriptor for both reading and writing;
 * without a terminal both fail with ENXIO.
 */
#include "console.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

static int tty_fd = -2;  // -2: not tried yet

int console_fd(void)
{
    // A failed open stores -1, not -2, so it is not tried again.
    if (tty_fd == -2)
        tty_fd = open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    return tty_fd;
}

bool console_raw(void)
{
    const char *v = getenv("MACHINE_CONSOLE");
    return v && strcmp(v, "raw") == 0;
}

ssize_t console_write(const char *buf, size_t n)
{
    int fd = console_fd();
    if (fd < 0) {
        errno = ENXIO;
        return -1;
    }
    size_t done = 0;
    // write may take fewer bytes than offered: if 4 of 10 go out, the next pass offers 6 from buf
    // + 4.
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

ssize_t console_read(char *buf, size_t n)
{
    int fd = console_fd();
    if (fd < 0) {
        errno = ENXIO;
        return -1;
    }
    for (;;) {
        ssize_t r = read(fd, buf, n);
        if (r < 0 && errno == EINTR)
            continue;
        return r;
    }
}
