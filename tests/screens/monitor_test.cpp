// The controlling terminal as the machine's monitor, seen through a terminal
// emulator: 80 x 25 cells whatever the terminal's size, the PC-9801's keys,
// and the screens recorded at the waits.
#include <gtest/gtest.h>

#include <time.h>
#include <string>

#include "progtest.h"
#include "vtscreen.h"

namespace {

std::string numbered(int from, int to)
{
    std::string s;
    for (int i = from; i <= to; i++)
        s += "L" + std::to_string(i) + "\r\n";
    return s;
}

size_t count(const std::string &s, const std::string &part)
{
    size_t n = 0;
    for (size_t at = s.find(part); at != std::string::npos; at = s.find(part, at + 1))
        n++;
    return n;
}

int screens(const progtest::Result &r)
{
    int n = 0;
    while (r.files.count("scr/" + std::string(3 - std::to_string(n + 1).size(), '0') + std::to_string(n + 1) + ".txt"))
        n++;
    return n;
}

}  // namespace

// Console output wraps at column 80 on a wider terminal too.
TEST(Monitor, ListerLinesWrapAtColumn80OnAWideTerminal)
{
    progtest::Run r;
    r.program = "lnlist";
    r.args = {"t.txt"};
    r.files = {{"t.txt", std::string(100, 'x') + "\r\nnext\r\n"}};
    r.terminal = progtest::Terminal::all;
    r.rows = 30;
    r.cols = 120;
    r.typed = "1\ne\n";
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    progtest::VtScreen v = progtest::vt_screen(res.out, 30, 120);
    // The prompt, no echo, then "   1: " and the line.
    std::string first = "start line no. =    1: " + std::string(100, 'x');
    EXPECT_EQ(v.line(0), first.substr(0, 80));
    EXPECT_EQ(v.line(1), first.substr(80));
    EXPECT_EQ(v.line(2), "   2: next");
    EXPECT_EQ(v.line(3), "start line no. =");
}

// A smaller terminal shows the screen's top left part, with one note, and
// no row of the screen is drawn over another.
TEST(Monitor, ASmallTerminalShowsTheTopLeftPart)
{
    progtest::Run r;
    r.program = "pgview";
    r.args = {"t.txt"};
    std::string wide = std::string(70, 'w') + "\r\n";
    r.files = {{"t.txt", wide + numbered(2, 23)}};
    r.terminal = progtest::Terminal::all;
    r.rows = 15;
    r.cols = 60;
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(count(res.out, "machine: the terminal has 60 x 15 cells: the screen's 80 x 25 showed in part"), 1u);
    // As the page stood before the terminal was given back and told.
    progtest::VtScreen v = progtest::vt_screens_at(res.out, {res.out.rfind("\x1b[?7h")}, 15, 60)[0];
    EXPECT_EQ(v.line(0), std::string(60, 'w'));
    for (int row = 1; row < 15; row++)
        EXPECT_EQ(v.line(row), "L" + std::to_string(row + 1)) << row;
}

// A cursor key reaches a PC-9801 program as the PC-9801's MS-DOS gave it:
// one code; keys typed past the one read are not taken.
TEST(Monitor, KeysComeAsThePc98Codes)
{
    struct Case {
        std::string typed;
        std::string out;  // the key echoed and written again
    } cases[] = {
        {"\x1b[A", "\x0b\x0b"},
        {"\x1bOB", "\n\n"},
        {"\x1b[C", "\x0c\x0c"},
        {"\x1b[1;5D", "\b\b"},  // with a modifier
        {"\x1b[H", "\x1e\x1e"},
        {"\x1b[3~", "\x7f\x7f"},
        {"\x1bOP", "\x1b\x1b"},  // f1 is ESC S: its first byte
        {"qz", "qq"},
    };
    for (const char *prog : {"keyint86", "keyintdos"}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(prog) + " " + progtest::hex(c.typed));
            progtest::Run r;
            r.program = prog;
            r.terminal = progtest::Terminal::all;
            r.env = {{"MACHINE_CONSOLE", "raw"}};
            r.typed = c.typed;
            progtest::Result res = progtest::run(r);
            EXPECT_EQ(res.status, 0);
            EXPECT_EQ(progtest::hex(res.out), progtest::hex(c.out));
        }
    }
}

// On the PC/AT a special key comes as 00h and its scan code, of which
// keyint86 reads the first byte.
TEST(Monitor, KeysComeAsThePcAtCodes)
{
    struct Case {
        std::string typed;
        std::string out;
    } cases[] = {
        {"\x1b[A", std::string(2, '\0')},
        {"\x1b[21~", std::string(2, '\0')},  // f10
        {"\x1b[5~", std::string(2, '\0')},   // Page Up
        {"x", "xx"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(progtest::hex(c.typed));
        progtest::Run r;
        r.program = std::string(TESTBIN) + "/keyint86_at";
        r.terminal = progtest::Terminal::all;
        r.env = {{"MACHINE_CONSOLE", "raw"}};
        r.typed = c.typed;
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.status, 0);
        EXPECT_EQ(progtest::hex(res.out), progtest::hex(c.out));
    }
}

// Standard input read as data, without a change of the screen, records no
// screen and is not slowed: casefilter's menu and prompt are the only waits.
TEST(Monitor, DataReadFromStandardInputMakesNoWaits)
{
    std::string big;
    for (int i = 0; i < 3000; i++)
        big += "Line " + std::to_string(i) + " of the Input\r\n";
    auto timed = [&](bool record, progtest::Result &res) {
        progtest::Run r;
        r.program = "casefilter";
        r.input = big;
        r.terminal = progtest::Terminal::err;  // the menu on the terminal, the data in files
        r.typed = "1\n";
        if (record)
            r.env = {{"MACHINE_SCREENS", "scr"}};
        timespec t0, t1;
        clock_gettime(CLOCK_MONOTONIC, &t0);
        res = progtest::run(r);
        clock_gettime(CLOCK_MONOTONIC, &t1);
        return static_cast<double>(t1.tv_sec - t0.tv_sec) + static_cast<double>(t1.tv_nsec - t0.tv_nsec) / 1e9;
    };
    progtest::Result plain, recorded;
    double without = timed(false, plain);
    double with = timed(true, recorded);
    EXPECT_EQ(recorded.status, 0);
    EXPECT_EQ(recorded.out, plain.out);
    EXPECT_EQ(recorded.out.size(), big.size());
    // The menu at the answer's wait, and the end.
    ASSERT_EQ(screens(recorded), 2);
    EXPECT_EQ(recorded.files["scr/001.txt"].substr(0, 5), "menu ");
    EXPECT_EQ(recorded.files["scr/001.txt"], recorded.files["scr/002.txt"]);
    // Generous, for a loaded machine: the recording costs two screens, not one a line.
    EXPECT_LT(with, without * 2 + 1.0);
}

// Screens of the graphics programs with all their keys typed on one line:
// one at each wait and one at the end.
TEST(Monitor, KeysTypedAheadStillShowEachScreen)
{
    struct Case {
        const char *program;
        std::string typed;
        int screens;
    } cases[] = {
        {"vgadraw", "abcd\n", 5},
        {"hilbert", "ab\n", 2},
        {"hilbertlio", "ab\n", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        progtest::Run r;
        r.program = c.program;
        r.terminal = progtest::Terminal::all;
        r.typed = c.typed;
        r.env = {{"MACHINE_SCREENS", "scr"}};
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.status, 0);
        EXPECT_EQ(screens(res), c.screens);
    }
}

// Ctrl-C at a prompt stops the program, and the terminal is given back as
// it was: its own scrolling over all its lines, and its own wrapping.
TEST(Monitor, CtrlCGivesTheTerminalBack)
{
    progtest::Run r;
    r.program = "lnlist";
    r.args = {"t.txt"};
    r.files = {{"t.txt", "one\r\n"}};
    r.terminal = progtest::Terminal::all;
    r.rows = 30;
    r.cols = 80;
    r.typed = "\x03";
    r.type_after = "start line no.";
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 128 + 2);
    progtest::VtScreen v = progtest::vt_screen(res.out + std::string(40, '\n') + "\r" + std::string(90, 'z'), 30, 80);
    EXPECT_EQ(v.line(28), std::string(80, 'z'));
    EXPECT_EQ(v.line(29), std::string(10, 'z'));
}

// The Windows console shows what the program writes too.
TEST(Monitor, TheWindowsConsoleShowsItsOutput)
{
    progtest::Run r;
    r.program = "mbtype";
    r.terminal = progtest::Terminal::all;
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    progtest::VtScreen v = progtest::vt_screen(res.out);
    EXPECT_EQ(v.line(0).substr(0, 6), "ss=abc");
    EXPECT_NE(v.line(1), "");
}
