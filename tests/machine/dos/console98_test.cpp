// The PC-9801 console's attributes, lines and function-key line on the
// machine's screen, and the MS-DOS character functions on standard input and
// output.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/board.h"
#include "dos/conout.h"
#include "host/display.h"
#include "dos/dosconsole.h"
#include "dos.h"
#include "dos/dosconsole.h"
#include "core/memory.h"
#include "progtest.h"

namespace {

struct Console98 : ::testing::Test {
    void SetUp() override
    {
        unsetenv("MACHINE_SCREENS");
        machine_boot(Board::pc98);
    }
    static void out(const std::string &s) { conout_write(s.data(), s.size()); }
};

std::string text(int r)
{
    std::istringstream in(display_text_lines());
    std::string l;
    for (int i = 0; i <= r; i++)
        std::getline(in, l);
    return l.substr(0, l.find_last_not_of(' ') + 1);
}

std::pair<int, int> cursor()
{
    int r, c;
    conout_cursor(&r, &c);
    return {r, c};
}

uint8_t attr98(int k) { return mem_raw()[0xA2000 + 2 * k]; }

const std::string FKEYS = "    f1     f2     f3     f4     f5         f6     f7     f8     f9     f10";

}  // namespace

TEST_F(Console98, AttributesAndColoursReachTheTextAttributes)
{
    struct Case {
        const char *seq;
        uint8_t attr;  // of the character written after it
    } cases[] = {
        {"\x1b[31m", 0x41},     // red
        {"\x1b[44m", 0x25},     // blue reversed: the PC-9801's background
        {"\x1b[37m", 0xE5},     // the colour alone changes; still reversed
        {"\x1b[0m", 0xE1},      // normal: white, shown
        {"\x1b[1;4m", 0xE9},    // the highlight has no bit; underline
        {"\x1b[5;7m", 0xEF},    // blink and reverse added
        {"\x1b[8m", 0xEE},      // secret
        {"\x1b[0;2m", 0xF1},    // the vertical line
        {"\x1b[m", 0xE1},       // no number is 0
        {"\x1b[32;40m", 0x05},  // black reversed
        {"\x1b[3m\x1b[6m\x1b[99m", 0x05},  // numbers without an attribute change nothing
    };
    std::string typed;
    for (const Case &c : cases) {
        out(c.seq);
        out("x");
        typed += 'x';
    }
    EXPECT_EQ(text(0), "xxxxxx xxxx");  // the secret one shows nothing
    for (size_t k = 0; k < std::size(cases); k++)
        EXPECT_EQ(attr98(static_cast<int>(k)), cases[k].attr) << progtest::hex(cases[k].seq);
    EXPECT_EQ(display_cell(0, 0).fg, 0xFF0000u);
    EXPECT_EQ(display_cell(0, 1).fg, 0x000000u);
    EXPECT_EQ(display_cell(0, 1).bg, 0x0000FFu);
    EXPECT_TRUE(display_cell(0, 7).vline);
    EXPECT_FALSE(display_cell(0, 6).vline);
    // A clear and a scroll fill in the attribute of the moment.
    out("\x1b[0;33m\x1b[2J");
    EXPECT_EQ(attr98(0), 0xC1);
}

TEST_F(Console98, InitialSettingsOfEscmenu)
{
    out("\x1b[35;7;5mq\x1b[>3h\x1b[>1h\x1b[>5h");
    out("\x1b[>3l\x1b[>1l\x1b[>5l\x1b[0m\x1b[37mn");
    EXPECT_EQ(attr98(0), 0x67);
    EXPECT_EQ(attr98(1), 0xE1);
    EXPECT_EQ(text(24), FKEYS);
}

TEST_F(Console98, FunctionKeyLineKeepsTheLastLine)
{
    EXPECT_EQ(text(24), "");  // hidden at power-on
    out("top\x1b[25;1Hbottom");
    out("\x1b[>1l");
    // The cursor stood in the last line: the text moved up to make room.
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(text(23), "bottom");
    EXPECT_EQ(text(24), FKEYS);
    EXPECT_EQ(attr98(24 * 80 + 4), 0xE5);  // the labels in reverse
    EXPECT_EQ(attr98(24 * 80 + 3), 0xE1);
    EXPECT_EQ(cursor(), std::make_pair(23, 6));
    // Text scrolls above it; the cursor cannot reach it.
    out("\r\nnext");
    EXPECT_EQ(text(22), "bottom");
    EXPECT_EQ(text(23), "next");
    EXPECT_EQ(text(24), FKEYS);
    out("\x1b[25;3H");
    EXPECT_EQ(cursor(), std::make_pair(23, 2));
    out("\x1b[2J");
    EXPECT_EQ(text(23), "");
    EXPECT_EQ(text(24), FKEYS);
    out("\x1b[>1l");  // shown again: still one line
    EXPECT_EQ(text(24), FKEYS);
    EXPECT_EQ(text(23), "");
    out("\x1b[>1h");
    EXPECT_EQ(text(24), "");
    EXPECT_EQ(attr98(24 * 80 + 4), 0xE1);
    out("\x1b[25;1Hz");
    EXPECT_EQ(text(24), "z");
}

TEST_F(Console98, TwentyLinesShowTheFirstTwenty)
{
    out("\x1b[5;1Hfive\x1b[23;1Htwenty-three");
    out("\x1b[>3h");
    // The cursor stood below the twenty: the text moved up three lines.
    EXPECT_EQ(text(1), "five");
    EXPECT_EQ(text(19), "twenty-three");
    for (int r = 20; r < 25; r++)
        EXPECT_EQ(text(r), "") << r;
    EXPECT_EQ(cursor(), std::make_pair(19, 12));
    out("\x1b[25;1H");
    EXPECT_EQ(cursor(), std::make_pair(19, 0));
    out("\nlast");
    EXPECT_EQ(text(0), "five");
    EXPECT_EQ(text(18), "twenty-three");
    EXPECT_EQ(text(19), "last");
    // The function-key line is the twentieth.
    out("\x1b[>1l");
    EXPECT_EQ(text(19), FKEYS);
    EXPECT_EQ(text(18), "last");
    EXPECT_EQ(cursor(), std::make_pair(18, 4));
    // Back to 25 lines: the function-key line goes to the last one, and what
    // stood below the twenty shows again.
    mem_raw()[0xA0000 + 2 * (21 * 80)] = 'Q';
    out("\x1b[>3l");
    EXPECT_EQ(text(19), "");
    EXPECT_EQ(text(21), "Q");
    EXPECT_EQ(text(24), FKEYS);
    EXPECT_EQ(cursor(), std::make_pair(18, 4));
}

TEST_F(Console98, HomeCodeAndCursorSettings)
{
    out("abc\x1e" "X");
    EXPECT_EQ(text(0), "Xbc");
    EXPECT_EQ(cursor(), std::make_pair(0, 1));
    // The cursor's settings and unknown settings leave the screen as it is.
    out("\x1b[>5h\x1b[>5l\x1b[>2h\x1b[>9l" "Y");
    EXPECT_EQ(text(0), "XYc");
}

// A first byte whose next byte cannot be a second byte is one cell that
// stands for no character, and the next byte stands for itself.
TEST_F(Console98, ALoneFirstByteTakesOneCell)
{
    struct Case {
        const char *out;
        const char *row;
    } cases[] = {
        {"A\x83'B", "A?'B"},
        {"A\x83\x7f" "B", "A?B"},     // DEL shows as nothing
        {"A\x83\xfd" "B", "A? B"},    // FDh alone shows blank on the PC-9801
        {"\x83 \x83\x41" "B", "? \xE3\x82\xA2" "B"},  // then 83h 41h is ア
        {"\x82\xA0" "x", "\xE3\x81\x82x"},         // a pair as usual: あ
        {"\x83\x1b[2;1Hz", "?"},      // ESC begins its sequence
    };
    for (const Case &c : cases) {
        machine_boot(Board::pc98);
        out(c.out);
        EXPECT_EQ(text(0), c.row) << progtest::hex(c.out);
    }
    EXPECT_EQ(text(1), "z");
}

// The PC-9801's own settings are the PC-9801 console's: DOS/V does not carry
// them out.
TEST_F(Console98, ThePcAtDoesNotCarryOutThePc98Settings)
{
    machine_boot(Board::pcat);
    out("\x1b[>1l\x1b[>3h\x1b[>5h" "a\x1b[25;1Hb");
    EXPECT_EQ(text(0), "a");
    EXPECT_EQ(text(24), "b");  // still 25 lines, no function-key line
    EXPECT_TRUE(display_cursor_at().shown);
    machine_boot(Board::pc98);
    out("\x1b[>5h");
    EXPECT_FALSE(display_cursor_at().shown);
}

// A change of the screen makes the next read of the keyboard a wait; what
// the console echoes of typed keys does not.
TEST_F(Console98, ChangesButNotEchoesMakeAWait)
{
    EXPECT_FALSE(display_take_changed());
    out("prompt");
    EXPECT_TRUE(display_take_changed());
    EXPECT_FALSE(display_take_changed());
    conout_echo("typed\r\n", 7);
    EXPECT_FALSE(display_take_changed());
    EXPECT_EQ(text(0), "prompttyped");
    mem_raw()[0xA0000 + 2 * 80 * 3] = 'v';  // behind the console's back: no change seen
    mem_write8(0xA0000 + 2 * 80 * 3, 'v');
    EXPECT_TRUE(display_take_changed());
    EXPECT_EQ(text(3), "v");
}

// ---- MS-DOS functions 01h, 02h and 06h and the run time's console output ----

namespace {

// Handles 0 and 1 of the test replaced: standard input a pipe the test writes,
// standard output a file the test reads.
struct Handles {
    int saved_in = dup(0), saved_out = dup(1);
    int pipe_w = -1;
    char path[64] = "/tmp/console98.XXXXXX";
    Handles()
    {
        int p[2];
        if (pipe(p) == 0) {
            dup2(p[0], 0);
            close(p[0]);
            pipe_w = p[1];
        }
        fflush(stdout);
        int fd = mkstemp(path);
        dup2(fd, 1);
        close(fd);
    }
    ~Handles()
    {
        fflush(stdout);
        dup2(saved_in, 0);
        dup2(saved_out, 1);
        close(saved_in);
        close(saved_out);
        if (pipe_w >= 0)
            close(pipe_w);
        unlink(path);
    }
    void type(const std::string &s) { EXPECT_EQ(write(pipe_w, s.data(), s.size()), static_cast<ssize_t>(s.size())); }
    void end_input()
    {
        close(pipe_w);
        pipe_w = -1;
    }
    std::string written()
    {
        fflush(stdout);
        std::string s;
        int fd = open(path, O_RDONLY);
        char buf[4096];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0)
            s.append(buf, static_cast<size_t>(n));
        close(fd);
        return s;
    }
};

REGS dos(uint8_t ah, uint8_t dl)
{
    REGS r{};
    r.h.ah = ah;
    r.h.dl = dl;
    intdos(&r, &r);
    return r;
}

}  // namespace

TEST_F(Console98, KeyInputEchoesAndOutputGoesOutAsItIs)
{
    std::string got;
    {
        Handles h;
        h.type("a\r\x82\xA0");
        std::string keys;
        for (int i = 0; i < 4; i++)
            keys += static_cast<char>(dos(0x01, 0).h.al);
        EXPECT_EQ(keys, "a\r\x82\xA0");
        EXPECT_EQ(dos(0x02, '\n').h.al, '\n');
        h.end_input();
        EXPECT_EQ(dos(0x01, 0).h.al, DOS_EOF);  // the end of a redirected input
        got = h.written();
    }
    EXPECT_EQ(got, "a\r\x82\xA0\n\x1A");
}

TEST_F(Console98, DirectConsoleIoNeitherWaitsNorEchoes)
{
    std::string got;
    {
        Handles h;
        REGS r = dos(0x06, 0xFF);
        EXPECT_TRUE(r.x.flags & FLAG_ZF);
        EXPECT_EQ(r.h.al, 0);
        h.type("k");
        r = dos(0x06, 0xFF);
        EXPECT_FALSE(r.x.flags & FLAG_ZF);
        EXPECT_EQ(r.h.al, 'k');
        EXPECT_EQ(dos(0x06, 'z').h.al, 'z');
        EXPECT_EQ(dos(0x06, 0x0A).h.al, 0x0A);
        EXPECT_EQ(cputs("cp\r\n"), '\n');
        EXPECT_EQ(cputs(""), 0);
        EXPECT_EQ(cprintf("%d-%s\n", 42, "x"), 5);
        got = h.written();
    }
    EXPECT_EQ(got, "z\ncp\r\n42-x\n");
}
