#include "host/terminal.h"

#include "host/display.h"
#include "host/note.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr uint32_t NORMAL = 0xFFFFFFFF;      // the terminal's own colour
constexpr long THROTTLE_NS = 20 * 1000000L;  // between drawings of console output

// A cell as the terminal shows it: a character of width 1 or 2 (0: the
// second column of a wide one).
struct Drawn {
    uint32_t ucs = ' ';
    uint8_t width = 1;
    uint32_t fg = NORMAL, bg = NORMAL;
    bool underline = false;
    bool operator==(const Drawn &) const = default;
};

// The terminal's state, reset by assignment at power-on.
struct Term {
    int fd = -1;
    bool raw = false;
    bool taken = false;       // taken over: the screen is drawn on it
    bool redraw = false;      // all to be drawn again
    bool redrawn = false;     // all was drawn again (term_take_redrawn)
    int rows = SCREEN_ROWS, cols = SCREEN_COLS;
    bool small = false;       // smaller than the screen at some time: a note at the end
    Drawn shown[SCREEN_CELLS];
    DisplayCursor cursor{-1, -1, true};
    std::string sgr;          // the attributes in force
    timespec last{};
    termios saved{};          // the terminal's settings when taken over
    bool saved_ok = false;
    bool keep = false;        // adopted from a parent: not given back at the end
    bool echoes = false;      // the person's terminal echoes (when adopted)
};

// Made on first use and never destroyed: the terminal works before the
// program's own start and after its end.
Term &term(void)
{
    static auto *t = new Term;
    return *t;
}
volatile sig_atomic_t resized;
volatile sig_atomic_t given_fd = -1;  // the terminal to give back if a signal ends the program
termios given_termios;                  // and its settings

void on_winch(int)
{
    resized = 1;
}

// From a signal handler: the terminal's own scroll region, wrapping,
// cursor and settings back, the cursor where it stood.
void give_back_from_signal(void)
{
    static const char reset[] = "\x1b[0m\x1b" "7\x1b[r\x1b" "8\x1b[?7h\x1b[?25h\r\n";
    if (given_fd >= 0) {
        ssize_t w = write(given_fd, reset, sizeof reset - 1);
        (void)w;
        tcsetattr(given_fd, TCSANOW, &given_termios);
    }
}

// A signal that ends the program gives the terminal back first.
void on_end_signal(int sig)
{
    give_back_from_signal();
    signal(sig, SIG_DFL);
    raise(sig);
}

// Ctrl-Z stops the program: the terminal is given back while it is stopped,
// and taken again, all drawn anew, when it goes on.
void on_stop(int sig)
{
    give_back_from_signal();
    signal(sig, SIG_DFL);
    raise(sig);  // stopped here until SIGCONT
    struct sigaction sa {};
    sa.sa_handler = on_stop;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
    if (given_fd >= 0) {
        termios quiet = given_termios;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        tcsetattr(given_fd, TCSANOW, &quiet);
    }
    resized = 1;  // all drawn anew at the next drawing
}

void catch_end_signals(void)
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler != SIG_DFL)
            continue;  // the program's own, or ignored
        struct sigaction sa {};
        sa.sa_handler = sig == SIGTSTP ? on_stop : on_end_signal;
        sa.sa_flags = sig == SIGTSTP ? SA_RESTART : 0;
        sigemptyset(&sa.sa_mask);
        sigaction(sig, &sa, nullptr);
    }
}

// The output, written at the end of a drawing.
std::string &out_buf(void)
{
    static auto *s = new std::string;
    return *s;
}

bool send(const char *buf, size_t n)
{
    while (n > 0) {
        ssize_t w = write(term().fd, buf, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        buf += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

void flush(void)
{
    std::string &o = out_buf();
    if (!o.empty())
        send(o.data(), o.size());
    o.clear();
}

void put(const char *fmt, int a, int b = 0)
{
    char s[32];
    int n = snprintf(s, sizeof s, fmt, a, b);
    out_buf().append(s, static_cast<size_t>(n));
}

void measure(void)
{
    winsize ws{};
    term().rows = SCREEN_ROWS;
    term().cols = SCREEN_COLS;
    // A terminal that does not say its size is taken as the screen's.
    if (ioctl(term().fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        term().rows = ws.ws_row;
        term().cols = ws.ws_col;
    }
    // Told once, when the terminal is given back: a note now would be drawn over.
    if (term().rows < SCREEN_ROWS || term().cols < SCREEN_COLS)
        term().small = true;
}

bool tall(void)
{
    return term().rows >= SCREEN_ROWS;
}

// The terminal blank, the scroll region and the cursor as the screen needs.
void start_page(void)
{
    std::string &o = out_buf();
    o += "\x1b[0m\x1b[?7l";  // no wrapping of its own: the screen's is drawn
    if (tall())
        put("\x1b[1;%dr", SCREEN_ROWS);
    o += "\x1b[H\x1b[2J";
    term().sgr.clear();
    for (Drawn &d : term().shown)
        d = Drawn{};
    term().cursor = DisplayCursor{0, 0, term().cursor.shown};
}

// The terminal's settings while it shows the screen, kept to be put back:
// keys typed ahead are not echoed by the terminal over the screen (the
// console echoes them on the screen when it reads them).
void hold_settings(void)
{
    Term &t = term();
    t.taken = true;
    t.saved_ok = tcgetattr(t.fd, &t.saved) == 0;
    if (t.saved_ok) {
        termios quiet = t.saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
        tcsetattr(t.fd, TCSANOW, &quiet);
        given_termios = t.saved;
    }
    given_fd = t.saved_ok ? t.fd : -1;
    catch_end_signals();
    if (isatty(2))
        machine_notes_hold(true);
}

void take_over(void)
{
    measure();
    // What the terminal showed scrolls up into its history.
    put("\x1b[%d;1H", term().rows);
    out_buf().append(static_cast<size_t>(term().rows), '\n');
    start_page();
    hold_settings();
}

void sgr_for(const Drawn &d)
{
    char b[80];
    if (d.fg == NORMAL)
        snprintf(b, sizeof b, "\x1b[0%sm", d.underline ? ";4" : "");
    else
        snprintf(b, sizeof b, "\x1b[0;38;2;%u;%u;%u;48;2;%u;%u;%u%sm", d.fg >> 16, d.fg >> 8 & 0xFF, d.fg & 0xFF,
                 d.bg >> 16, d.bg >> 8 & 0xFF, d.bg & 0xFF, d.underline ? ";4" : "");
    if (term().sgr != b) {
        term().sgr = b;
        out_buf() += b;
    }
}

Drawn style(const ShownCell &c)
{
    Drawn d;
    // The screen's normal white (or grey) on black is the terminal's own colour.
    bool normal = (c.fg == 0xFFFFFF || c.fg == 0xAAAAAA) && c.bg == 0x000000;
    d.fg = normal ? NORMAL : c.fg;
    d.bg = normal ? NORMAL : c.bg;
    d.underline = c.underline;
    return d;
}

// Row row of the screen as the terminal is to show it: a full-width
// character in its two cells as one of width 2; half of one as a blank.
void row_cells(int row, Drawn *cells)
{
    ShownCell s[SCREEN_COLS];
    for (int col = 0; col < SCREEN_COLS; col++)
        s[col] = display_cell(row, col);
    for (int col = 0; col < SCREEN_COLS; col++) {
        Drawn d = style(s[col]);
        d.ucs = s[col].ucs;
        if (s[col].half == Half::left && col + 1 < SCREEN_COLS && s[col + 1].half == Half::right &&
            s[col + 1].ucs == s[col].ucs) {
            d.width = 2;
            cells[col] = d;
            Drawn second = d;
            second.width = 0;
            cells[++col] = second;
            continue;
        }
        if (s[col].half != Half::none)
            d.ucs = ' ';  // the terminal has no halves
        cells[col] = d;
    }
}

void draw_cell(int row, int col, const Drawn &d, int *at_col)
{
    if (col + d.width > term().cols)
        return;
    if (*at_col != col)
        put("\x1b[%d;%dH", row + 1, col + 1);
    sgr_for(d);
    utf8_append(out_buf(), d.ucs);
    *at_col = col + d.width;
}

void draw_row(int row)
{
    Drawn want[SCREEN_COLS];
    row_cells(row, want);
    Drawn *had = term().shown + row * SCREEN_COLS;
    // A cell written over half of a wide character blanks the other half:
    // then the row is drawn whole.
    bool whole = false;
    for (int col = 0; col < SCREEN_COLS && !whole; col++)
        if (!(want[col] == had[col]) && had[col].width != 1)
            whole = true;
    int at_col = -1;
    if (whole) {
        put("\x1b[%d;1H", row + 1);
        term().sgr.clear();
        out_buf() += "\x1b[0m\x1b[2K";
        at_col = 0;
        for (int col = 0; col < SCREEN_COLS; col++)
            had[col] = Drawn{};
    }
    for (int col = 0; col < SCREEN_COLS; col++) {
        if (want[col].width == 0 || want[col] == had[col])
            continue;
        // A few cells that stand as they are cost less than a cursor move.
        if (at_col >= 0 && col > at_col && col - at_col <= 6) {
            bool plain = true;
            for (int k = at_col; k < col; k++)
                plain = plain && want[k].width == 1;
            for (int k = at_col; plain && k < col; k++)
                draw_cell(row, k, want[k], &at_col);
        }
        draw_cell(row, col, want[col], &at_col);
        had[col] = want[col];
        if (want[col].width == 2)
            had[col + 1] = want[col + 1];
    }
    if (at_col >= 0)
        term().cursor.row = -1;  // moved
}

// The scrolls of the screen made by the terminal itself, and what it keeps
// moved with them.
void scroll(void)
{
    int rows;
    int n = display_take_scrolls(&rows);
    if (n <= 0 || n >= rows || !tall())
        return;
    if (rows != SCREEN_ROWS)
        put("\x1b[1;%dr", rows);
    term().sgr.clear();
    out_buf() += "\x1b[0m";
    put("\x1b[%d;1H", rows);
    out_buf().append(static_cast<size_t>(n), '\n');
    if (rows != SCREEN_ROWS)
        put("\x1b[1;%dr", SCREEN_ROWS);
    memmove(term().shown, term().shown + n * SCREEN_COLS, sizeof(Drawn) * static_cast<size_t>((rows - n) * SCREEN_COLS));
    for (int k = (rows - n) * SCREEN_COLS; k < rows * SCREEN_COLS; k++)
        term().shown[k] = Drawn{};
    term().cursor.row = -1;
}

long since_last(void)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - term().last.tv_sec) * 1000000000L + (now.tv_nsec - term().last.tv_nsec);
}

}  // namespace

void term_attach(int fd, bool raw)
{
    term() = Term{};
    term().fd = fd;
    term().raw = raw;
    resized = 0;
    given_fd = -1;
    machine_notes_hold(false);
    if (fd >= 0 && !raw) {
        struct sigaction sa {};
        sa.sa_handler = on_winch;
        sa.sa_flags = SA_RESTART;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGWINCH, &sa, nullptr);
    }
}

void term_render(bool now)
{
    if (term().fd < 0 || term().raw)
        return;
    int bells = 0;
    DisplayCursor cur = display_cursor_at();
    if (!term().taken) {
        if (!display_any_touched() && !display_is_changed())
            return;
        take_over();
    }
    if (!now && since_last() < THROTTLE_NS)
        return;
    clock_gettime(CLOCK_MONOTONIC, &term().last);
    if (resized || term().redraw) {
        resized = 0;
        term().redraw = false;
        measure();
        start_page();
        display_untouch();
        display_touch(0, SCREEN_CELLS);
        term().redrawn = true;
    }
    scroll();
    for (int row = 0; row < SCREEN_ROWS && row < term().rows; row++) {
        bool any = false;
        for (int col = 0; col < SCREEN_COLS; col++)
            any = display_take_touched(row * SCREEN_COLS + col) || any;
        if (any)
            draw_row(row);
    }
    display_untouch();  // rows below a small terminal's are not kept
    bells = display_take_bells();
    if (bells > 0)
        out_buf().append(static_cast<size_t>(bells < 4 ? bells : 4), '\a');
    if (cur.row != term().cursor.row || cur.col != term().cursor.col) {
        int r = cur.row < term().rows ? cur.row : term().rows - 1;
        int c = cur.col < term().cols ? cur.col : term().cols - 1;
        put("\x1b[%d;%dH", r + 1, c + 1);
    }
    if (cur.shown != term().cursor.shown)
        out_buf() += cur.shown ? "\x1b[?25h" : "\x1b[?25l";
    term().cursor = cur;
    flush();
}

bool term_raw(const char *buf, size_t n)
{
    if (term().fd < 0) {
        errno = ENXIO;
        return false;
    }
    return send(buf, n);
}

void term_redraw(void)
{
    if (term().taken)
        term().redraw = true;
}

bool term_take_redrawn(void)
{
    bool r = term().redrawn;
    term().redrawn = false;
    return r;
}

void term_pass(const char *buf, size_t n)
{
    if (term().fd < 0 || term().raw)
        return;
    if (!term().taken)
        take_over();
    flush();
    send(buf, n);
}

bool term_taken(void)
{
    return term().taken;
}

void term_adopt(bool given_back, bool echoes)
{
    Term &t = term();
    if (t.fd < 0 || t.raw)
        return;
    if (!t.taken) {
        measure();
        if (given_back) {
            // As at a take-over, but what the terminal shows stays.
            out_buf() += "\x1b[0m\x1b[?7l";
            if (tall())
                put("\x1b[1;%dr", SCREEN_ROWS);
            hold_settings();
        } else {
            // A child's: the settings are its parent's, who puts them back.
            t.taken = true;
            t.keep = true;
            t.echoes = echoes;
        }
    }
    for (int row = 0; row < SCREEN_ROWS; row++)
        row_cells(row, t.shown + row * SCREEN_COLS);
    t.sgr.clear();
    t.cursor = DisplayCursor{-1, -1, !display_cursor_at().shown};  // both set at the next drawing
    display_untouch();
}

bool term_echoes(void)
{
    termios t;
    if (term().taken && term().keep)
        return term().echoes;
    if (term().taken && term().saved_ok)
        return term().saved.c_lflag & ECHO;
    return term().fd >= 0 && tcgetattr(term().fd, &t) == 0 && (t.c_lflag & ECHO);
}

void term_end(void)
{
    term_render(true);
    if (!term().taken || term().keep)
        return;  // a child's terminal goes on with its parent
    std::string &o = out_buf();
    o += "\x1b[0m";
    if (tall())
        o += "\x1b[r";  // which puts the cursor home
    o += "\x1b[?7h\x1b[?25h";
    DisplayCursor cur = display_cursor_at();
    int r = cur.row < term().rows ? cur.row : term().rows - 1;
    int c = cur.col < term().cols ? cur.col : term().cols - 1;
    put("\x1b[%d;%dH", r + 1, c + 1);
    flush();
    term().taken = false;
    given_fd = -1;
    if (term().saved_ok)
        tcsetattr(term().fd, TCSANOW, &term().saved);
    if (term().small) {
        term().small = false;
        machine_note("the terminal has %d x %d cells: the screen's 80 x 25 showed in part", term().cols, term().rows);
    }
    // The notes begin a line of their own, not after what the program left on its last.
    if (machine_notes_held() && c > 0)
        send("\r\n", 2);
    machine_notes_hold(false);
}
