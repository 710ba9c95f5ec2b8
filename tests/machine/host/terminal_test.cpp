// The terminal drawn from the screen model, seen through a terminal emulator:
// taken over at the first change, scrolled with the screen, drawn again
// after a resize, given back at the end.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "core/board.h"
#include "dos/conout.h"
#include "host/display.h"
#include "host/terminal.h"
#include "vtscreen.h"

namespace {

struct Pty {
    int master = -1, slave = -1;
    Pty(int rows, int cols)
    {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        openpty(&master, &slave, nullptr, nullptr, &ws);
        fcntl(master, F_SETFL, O_NONBLOCK);
        machine_boot(Board::pc98);
        term_attach(slave, false);
    }
    ~Pty()
    {
        term_attach(-1, false);
        close(master);
        close(slave);
    }
    std::string drained;
    const std::string &drain()
    {
        char buf[4096];
        ssize_t n;
        while ((n = read(master, buf, sizeof buf)) > 0)
            drained.append(buf, static_cast<size_t>(n));
        return drained;
    }
    void resize(int rows, int cols)
    {
        winsize ws{};
        ws.ws_row = static_cast<unsigned short>(rows);
        ws.ws_col = static_cast<unsigned short>(cols);
        ioctl(slave, TIOCSWINSZ, &ws);
        raise(SIGWINCH);
    }
};

void out(const std::string &s)
{
    conout_write(s.data(), s.size());
}

}  // namespace

TEST(Terminal, NothingIsWrittenUntilTheScreenChanges)
{
    Pty p(25, 80);
    term_render(true);
    term_end();
    EXPECT_EQ(p.drain(), "");
}

TEST(Terminal, ScrollsWithTheScreenAndEndsWithItsCursor)
{
    Pty p(30, 80);
    std::string lines;
    for (int i = 1; i <= 40; i++) {
        out("line " + std::to_string(i) + "\r\n");
        term_render(true);
    }
    out("\x1b[31mred");
    term_end();
    progtest::VtScreen v = progtest::vt_screen(p.drain(), 30, 80);
    // 40 lines on a 25-line screen: lines 17 to 40, then the red word.
    EXPECT_EQ(v.line(0), "line 17");
    EXPECT_EQ(v.line(23), "line 40");
    EXPECT_EQ(v.line(24), "red");
    EXPECT_EQ(v.fg[24][0], 0xFF0000u);
    EXPECT_EQ(v.line(25), "");  // the terminal's rows below the screen stay out of it
    EXPECT_EQ(v.cursor_row, 24);
    EXPECT_EQ(v.cursor_col, 3);
    EXPECT_TRUE(v.cursor_visible);
}

TEST(Terminal, DrawnAgainAfterAResize)
{
    Pty p(10, 40);
    out("\x1b[2;1Habcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ\x1b[12;1Hlow");
    term_render(true);
    std::string before = p.drain();
    EXPECT_EQ(progtest::vt_screen(before, 10, 40).line(1), "abcdefghijklmnopqrstuvwxyz0123456789ABCD");
    p.resize(25, 80);
    term_render(true);
    term_end();
    std::string after = p.drain().substr(before.size());
    progtest::VtScreen v = progtest::vt_screen(after, 25, 80);
    EXPECT_EQ(v.line(1), "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ");
    EXPECT_EQ(v.line(11), "low");
}

TEST(Terminal, WideCharactersWrittenOverInHalf)
{
    Pty p(25, 80);
    out("\x82\xA0\x82\xA2" "end");  // あい
    term_render(true);
    out("\x1b[1;2Hx");  // over the right half of あ
    term_render(true);
    term_end();
    progtest::VtScreen v = progtest::vt_screen(p.drain());
    EXPECT_EQ(v.line(0), std::string(" x") + "\xE3\x81\x84" "end");
}

// Any bytes at all, escapes and halves of characters among them, keep the
// console and the terminal inside the screen (the sanitizers watch), and
// what the terminal shows is the screen's text.
TEST(Terminal, AnyBytesStayOnTheScreen)
{
    Pty p(25, 80);
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<uint8_t>(seed >> 16);
    };
    const char *pieces[] = {"\x1b[", "\x1b[>1l", "\x1b[>3h", "\x1b[>3l", "\x1b[2J", "\x1b[99;99H", "\r\n", "\x1b[7m", "\t"};
    for (int round = 0; round < 2000; round++) {
        std::string s;
        for (int i = 0; i < 40; i++) {
            uint8_t b = next();
            if (b < 24)
                s += pieces[b % 9];
            else
                s += static_cast<char>(next());
        }
        out(s);
        if (round % 50 == 0) {
            term_render(true);
            p.drain();
        }
    }
    out("\x1b[>1h\x1b[>3l\x1b[0m\x1b[2Jlast");
    term_end();
    progtest::VtScreen v = progtest::vt_screen(p.drain());
    EXPECT_EQ(v.line(0), "last");
    EXPECT_EQ(v.line(1), "");
}
