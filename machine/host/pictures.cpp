#include "host/pictures.h"

#include "host/display.h"
#include "host/note.h"
#include "host/screens.h"
#include "host/sixel.h"
#include "host/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int ASK_MS = 100;

int tty = -1;         // the terminal, while it shows the machine's screen
enum class Sixel { unasked, yes, no } sixel;
bool drawn;           // a picture stands on the terminal
bool note_due;        // the terminal has no sixel: told at the next wait
volatile sig_atomic_t resized;

// Keys that came in with the terminal's answer; made on first use and never
// destroyed, as the console reads after the program's own end.
std::string &typed(void)
{
    static std::string *s = new std::string;
    return *s;
}

bool off(void)
{
    const char *v = getenv("MACHINE_PICTURES");
    return v && strcmp(v, "off") == 0;
}

void on_resize(int)
{
    resized = 1;
}

// SA_RESTART: reads and writes elsewhere go on as before; only the wait of
// pictures_read, a poll, is woken.
void watch_resizes(void)
{
    struct sigaction old;
    if (sigaction(SIGWINCH, nullptr, &old) != 0 || old.sa_handler != SIG_DFL)
        return;
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = on_resize;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGWINCH, &sa, nullptr);
}

// Whether a read of fd waits for input as the terminal is set now.
bool read_waits(int fd)
{
    termios t;
    int fl = fcntl(fd, F_GETFL);
    if (fl < 0 || (fl & O_NONBLOCK) || tcgetattr(fd, &t) != 0)
        return false;
    return (t.c_lflag & ICANON) || t.c_cc[VMIN] > 0;
}

}  // namespace

void pictures_attach(int fd)
{
    tty = off() ? -1 : fd;
    sixel = Sixel::unasked;
    drawn = false;
    note_due = false;
    typed().clear();
}

void pictures_graphics(bool on)
{
    if (tty < 0)
        return;
    if (on && sixel == Sixel::unasked) {
        bool yes = sixel_ask(tty, ASK_MS, typed());
        sixel = yes ? Sixel::yes : Sixel::no;
        if (yes)
            watch_resizes();
        else
            note_due = isatty(2) && !screens_on();
    }
    if (!on && drawn) {
        // The text view comes back whole, the picture erased under it.
        term_put("\x1b[2J", 4);
        display_touch(0, SCREEN_CELLS);
        drawn = false;
    }
}

void pictures_show(void)
{
    // At the wait, where the person looks for the picture, not where a
    // program's first clearing of the screen would take the note away.
    if (note_due) {
        note_due = false;
        machine_note("no pictures on this terminal: MACHINE_SCREENS=DIR writes the screens to PNG files");
    }
    if (tty < 0 || sixel != Sixel::yes || !display_graphics())
        return;
    ScreenPicture pic;
    if (!screens_compose(pic))
        return;
    resized = 0;
    std::string image = sixel_picture(pic.width, pic.height, pic.rgb.data());
    if (image.empty())
        return;
    term_put(image.data(), image.size());
    term_flush();
    drawn = true;
}

ssize_t pictures_read(int fd, char *buf, size_t n)
{
    std::string &t = typed();
    if (!t.empty() && n > 0) {
        size_t k = n < t.size() ? n : t.size();
        // A terminal that edits lines gives one line a read.
        termios tio;
        size_t lf = t.find('\n');
        if (lf != std::string::npos && lf + 1 < k && tcgetattr(fd, &tio) == 0 && (tio.c_lflag & ICANON))
            k = lf + 1;
        memcpy(buf, t.data(), k);
        t.erase(0, k);
        return static_cast<ssize_t>(k);
    }
    if (fd == tty && sixel == Sixel::yes && read_waits(fd)) {
        // SIGWINCH held off but while ppoll waits, so that a resize just
        // before the wait is not missed.
        sigset_t winch, old;
        sigemptyset(&winch);
        sigaddset(&winch, SIGWINCH);
        pthread_sigmask(SIG_BLOCK, &winch, &old);
        sigset_t during = old;
        sigdelset(&during, SIGWINCH);
        for (;;) {
            if (resized) {
                resized = 0;
                pictures_show();
            }
            pollfd p{fd, POLLIN, 0};
            if (ppoll(&p, 1, nullptr, &during) >= 0 || errno != EINTR)
                break;
        }
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
    }
    return read(fd, buf, n);
}
