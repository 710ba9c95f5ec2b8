#include "dos/console.h"

#include "dos/conout.h"
#include "host/codes.h"
#include "host/pictures.h"
#include "host/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr size_t LINE_MAX = 1024;  // typed past this, a line takes no more (and beeps)
constexpr int SEQ_WAIT_MS = 30;    // the rest of a key's bytes come within this

int tty_fd = -2;  // -2: not tried yet

// The rest of the line handed out last; made on first use and never
// destroyed, as the console works after the program's own end.
std::string &line_rest(void)
{
    static auto *s = new std::string;
    return *s;
}

// The terminal in raw mode while it is read, put back after.
struct RawMode {
    int fd;
    termios old{};
    bool ok;
    RawMode(int f, bool wait) : fd(f)
    {
        ok = tcgetattr(fd, &old) == 0;
        if (!ok)
            return;
        termios t = old;
        t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);  // Enter is CR, as on DOS
        t.c_cc[VMIN] = wait ? 1 : 0;
        t.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &t);
    }
    ~RawMode() { put_back(); }
    void put_back(void)
    {
        if (ok)
            tcsetattr(fd, TCSANOW, &old);
    }
    bool signals(void) const { return ok && (old.c_lflag & ISIG); }
    bool echo(void) const { return term_echoes(); }
    cc_t cc(int i) const { return ok ? old.c_cc[i] : 0; }
};

// One byte from the terminal; with wait_ms >= 0 only if it comes within
// that time. 1, or 0 when none came, -1 when the terminal cannot be read.
// A resize meanwhile is drawn at once.
int read_byte(int fd, unsigned char *b, int wait_ms)
{
    if (pictures_typed(b))
        return 1;  // typed while the terminal was asked about pictures
    // A resize is let in only while ppoll waits, so that one that comes just
    // before the wait is not missed.
    sigset_t winch, old;
    sigemptyset(&winch);
    sigaddset(&winch, SIGWINCH);
    pthread_sigmask(SIG_BLOCK, &winch, &old);
    sigset_t during = old;
    sigdelset(&during, SIGWINCH);
    timespec limit{wait_ms / 1000, (wait_ms % 1000) * 1000000L};
    int r;
    for (;;) {
        term_render(true);  // drawn anew if the terminal was resized
        if (term_take_redrawn())
            pictures_show();
        pollfd p{fd, POLLIN, 0};
        r = ppoll(&p, 1, wait_ms < 0 ? nullptr : &limit, &during);
        if (r < 0 && errno == EINTR)
            continue;
        break;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (r <= 0)
        return r;
    for (;;) {
        ssize_t n = read(fd, b, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return 0;
        return n < 0 ? -1 : static_cast<int>(n);
    }
}

// The bytes of one key after its first: the rest of a UTF-8 character, or
// of a terminal's sequence (ESC [ ... final, ESC O x).
void rest_of_key(int fd, unsigned char first, std::string &key)
{
    unsigned char b;
    if (first == 0x1B) {
        if (read_byte(fd, &b, SEQ_WAIT_MS) != 1)
            return;
        key += static_cast<char>(b);
        if (b != '[' && b != 'O')
            return;
        bool csi = b == '[';
        while (key.size() < 16 && read_byte(fd, &b, SEQ_WAIT_MS) == 1) {
            key += static_cast<char>(b);
            if (!csi || (b >= 0x40 && b <= 0x7E))
                return;
        }
        return;
    }
    int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : first >= 0xC0 ? 1 : 0;
    for (int i = 0; i < more && read_byte(fd, &b, SEQ_WAIT_MS) == 1; i++)
        key += static_cast<char>(b);
}

// Typed UTF-8 as Shift-JIS (raw: as it is).
std::string shift_jis(const std::string &typed)
{
    if (console_raw())
        return typed;
    std::string pending;
    char out[16];
    size_t k = code_from_utf8(typed.data(), typed.size(), out, sizeof out, pending);
    return std::string(out, k);
}

void echo(const RawMode &m, const std::string &s)
{
    if (!m.echo())
        return;
    conout_echo(s.data(), s.size());
    term_render(true);
}

// Reads a line as MS-DOS's line input does, into line (with its '\n' when
// Enter ended it). False at the end of input or when nothing can be read.
bool edit_line(int fd, std::string &line)
{
    RawMode m(fd, true);
    std::string widths;  // the bytes of each character of line, as a count
    for (;;) {
        unsigned char b;
        int r = read_byte(fd, &b, -1);
        if (r <= 0)
            return !line.empty();
        if (b == '\r' || b == '\n') {
            echo(m, "\r\n");
            line += '\n';
            return true;
        }
        if (m.signals() && (b == m.cc(VINTR) || b == m.cc(VQUIT))) {
            echo(m, "^C\r\n");
            m.put_back();
            raise(b == m.cc(VINTR) ? SIGINT : SIGQUIT);
            return false;
        }
        // An end typed ahead, while the terminal read lines itself, comes
        // as a NUL byte.
        if ((b == m.cc(VEOF) && b != 0) || b == 0) {
            if (line.empty())
                return false;
            continue;
        }
        if (b == 0x08 || b == 0x7F || b == m.cc(VERASE)) {
            if (!widths.empty()) {
                size_t w = static_cast<size_t>(widths.back());
                widths.pop_back();
                line.resize(line.size() - w);
                echo(m, w == 2 ? "\b\b  \b\b" : "\b \b");
            }
            continue;
        }
        std::string key(1, static_cast<char>(b));
        rest_of_key(fd, b, key);
        if (b == 0x1B || (b < 0x20 && b != '\t' && b != 0x1A))
            continue;  // the editing keys of a line are not modelled
        std::string code = shift_jis(key);
        if (code.empty())
            continue;
        if (line.size() + code.size() >= LINE_MAX) {
            conout_echo("\a", 1);
            term_render(true);
            continue;
        }
        line += code;
        widths += static_cast<char>(code.size());
        echo(m, b == 0x1A ? std::string("^Z") : code);
    }
}

}  // namespace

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

ssize_t console_write(const char *buf, size_t n)
{
    if (console_fd() < 0) {
        errno = ENXIO;
        return -1;
    }
    conout_write(buf, n);
    if (console_raw())
        return term_raw(buf, n) ? static_cast<ssize_t>(n) : -1;
    term_render(false);
    return static_cast<ssize_t>(n);
}

ssize_t console_read(char *buf, size_t n)
{
    int fd = console_fd();
    if (fd < 0) {
        errno = ENXIO;
        return -1;
    }
    std::string &rest = line_rest();
    if (rest.empty()) {
        termios t;
        bool cooked = tcgetattr(fd, &t) == 0 && (t.c_lflag & ICANON);
        if (console_raw() || !cooked) {
            // The terminal's own line, or what it gives as it is.
            for (;;) {
                ssize_t r = read(fd, buf, n);
                if (r < 0 && errno == EINTR)
                    continue;
                return r;
            }
        }
        term_render(true);
        if (!edit_line(fd, rest))
            return 0;
    }
    size_t k = rest.size() < n ? rest.size() : n;
    memcpy(buf, rest.data(), k);
    rest.erase(0, k);
    return static_cast<ssize_t>(k);
}

ssize_t console_key(char *buf, size_t n, bool wait)
{
    int fd = console_fd();
    if (fd < 0) {
        errno = ENXIO;
        return -1;
    }
    term_render(true);
    RawMode m(fd, wait);
    unsigned char b;
    int r = read_byte(fd, &b, wait ? -1 : 0);
    if (r <= 0)
        return r;
    // Ctrl-C stops the program as the break key does, the terminal put back.
    if (m.signals() && b == m.cc(VINTR)) {
        m.put_back();
        raise(SIGINT);
    }
    std::string key(1, static_cast<char>(b));
    rest_of_key(fd, b, key);
    std::string code = b == 0x1B ? key : shift_jis(key);
    size_t k = code.size() < n ? code.size() : n;
    memcpy(buf, code.data(), k);
    return static_cast<ssize_t>(k);
}
