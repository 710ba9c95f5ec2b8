// The pagers, vram98 and vramdosv run as a user runs them: standard output,
// exit status, and the screens that MACHINE_SCREENS writes at each prompt and
// at the end.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "progtest.h"
#include "vtscreen.h"

using progtest::crlf;

namespace {

const char *const PAGERS[] = {"pgview", "pgviewv", "pgviewk"};

// UTF-8 text, as the screens are written (the test's own literals are
// Shift-JIS).
std::string utf8(const char8_t *s)
{
    return reinterpret_cast<const char *>(s);
}

struct Paged {
    progtest::Result res;
    std::vector<std::vector<std::string>> screens;  // each: 25 lines, blanks at the end cut off
};

// Run with its output on the console, as a person at the PC saw it: at a
// terminal that gets the bytes as they are (MACHINE_CONSOLE=raw), so that
// the output can be compared byte for byte; the answers typed, and the end
// of input typed after them. With to_file, standard input and output are
// files instead.
Paged run(const std::string &prog, const std::vector<std::string> &args, const progtest::Files &files,
          const std::string &input = "", bool to_file = false)
{
    progtest::Run r;
    r.program = prog;
    r.args = args;
    r.files = files;
    r.env = {{"MACHINE_SCREENS", "scr"}};
    if (to_file) {
        r.input = input;
    } else {
        r.terminal = progtest::Terminal::all;
        r.env["MACHINE_CONSOLE"] = "raw";
        r.typed = input + "\x04";
    }
    Paged p{progtest::run(r), {}};
    for (int n = 1;; n++) {
        char name[32];
        snprintf(name, sizeof name, "scr/%03d.txt", n);
        auto f = p.res.files.find(name);
        if (f == p.res.files.end())
            break;
        std::istringstream in(f->second);
        std::vector<std::string> lines;
        std::string l;
        while (std::getline(in, l))
            lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
        p.screens.push_back(lines);
    }
    return p;
}

Paged page(const std::string &prog, const std::string &text, const std::string &input = "")
{
    return run(prog, {"t.txt"}, {{"t.txt", text}}, input);
}

std::string numbered(int from, int to)
{
    std::string s;
    for (int i = from; i <= to; i++)
        s += "L" + std::to_string(i) + "\r\n";
    return s;
}

// The screen's lines from..to, each as expected.
void expect_rows(const std::vector<std::string> &screen, int from, const std::vector<std::string> &want)
{
    ASSERT_EQ(screen.size(), 25u);
    for (size_t i = 0; i < want.size(); i++)
        EXPECT_EQ(screen[from + i], want[i]) << "row " << from + i;
}

}  // namespace

TEST(Pagers, UsageAndOpenErrors)
{
    for (const char *prog : PAGERS) {
        SCOPED_TRACE(prog);
        for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"a.txt", "b.txt"}}) {
            Paged p = run(prog, args, {{"a.txt", "x\n"}});
            EXPECT_EQ(p.res.out, crlf("用法: " + std::string(prog) + " filename\n"));
            EXPECT_EQ(p.res.status, 1);
        }
        Paged p = run(prog, {"none.txt"}, {});
        EXPECT_EQ(p.res.out, crlf("none.txtがオープンできません\n"));
        EXPECT_EQ(p.res.status, 1);
        // The screen is not cleared: the message stands where the console put it.
        ASSERT_EQ(p.screens.size(), 1u);
        EXPECT_EQ(p.screens[0][0], utf8(u8"none.txtがオープンできません"));
        // A directory cannot be paged either.
        p = run(prog, {"dir"}, {{"dir/x", ""}});
        EXPECT_EQ(p.res.out, crlf("dirがオープンできません\n"));
        EXPECT_EQ(p.res.status, 1);
    }
}

TEST(Pagers, EmptyFileClearsAndEndsInTheTopLeftCorner)
{
    for (const char *prog : PAGERS) {
        SCOPED_TRACE(prog);
        Paged p = page(prog, "");
        EXPECT_EQ(p.res.out, "\x1b[2J\x1b[1;1H");
        EXPECT_EQ(p.res.status, 0);
        ASSERT_EQ(p.screens.size(), 1u);
        expect_rows(p.screens[0], 0, std::vector<std::string>(25, ""));
    }
}

TEST(Pagers, TwentyThreeRowsMakeAPage)
{
    for (const char *prog : PAGERS) {
        SCOPED_TRACE(prog);
        Paged p = page(prog, numbered(1, 23));
        EXPECT_EQ(p.res.out, "\x1b[2J\x1b[24;1H");
        ASSERT_EQ(p.screens.size(), 1u);
        EXPECT_EQ(p.screens[0][0], "L1");
        EXPECT_EQ(p.screens[0][22], "L23");
        EXPECT_EQ(p.screens[0][23], "");

        // The 24th line brings the prompt below the page, and after the answer
        // stands in the first row of the cleared screen.
        p = page(prog, numbered(1, 24), "\n");
        EXPECT_EQ(p.res.out, "\x1b[2J\x1b[24;1H--pgview--\x1b[2J\x1b[2;1H");
        ASSERT_EQ(p.screens.size(), 2u);
        EXPECT_EQ(p.screens[0][22], "L23");
        EXPECT_EQ(p.screens[0][23], "--pgview--");
        expect_rows(p.screens[1], 0, {"L24", ""});
    }
}

TEST(Pagers, APieceThatDoesNotFitBeginsTheNextPage)
{
    // 21 rows used; a line of 170 characters takes 3 rows.
    std::string text = numbered(1, 21) + std::string(170, 'x') + "\r\nafter\r\n";
    for (const char *prog : PAGERS) {
        SCOPED_TRACE(prog);
        Paged p = page(prog, text, "go on\n");
        EXPECT_EQ(p.res.out, "\x1b[2J\x1b[22;1H--pgview--\x1b[2J\x1b[5;1H");
        ASSERT_EQ(p.screens.size(), 2u);
        expect_rows(p.screens[0], 20, {"L21", "--pgview--", ""});
        expect_rows(p.screens[1], 0, {std::string(80, 'x'), std::string(80, 'x'), std::string(10, 'x'), "after", ""});
    }
}

TEST(Pagers, LongLinesGoOnInTheNextRowsAndComeInPieces)
{
    std::string text = std::string(80, 'a') + "\r\n" + std::string(81, 'b') + "\r\n" + std::string(300, 'c') + "\r\nend\r\n";
    for (const char *prog : PAGERS) {
        SCOPED_TRACE(prog);
        Paged p = page(prog, text);
        EXPECT_EQ(p.res.out, "\x1b[2J\x1b[10;1H");
        ASSERT_EQ(p.screens.size(), 1u);
        // 300 characters: a piece of 254 (4 rows, the fourth of 14 cells) and
        // one of the other 46 with the new line.
        expect_rows(p.screens[0], 0,
                    {std::string(80, 'a'), std::string(80, 'b'), "b", std::string(80, 'c'), std::string(80, 'c'),
                     std::string(80, 'c'), std::string(14, 'c'), std::string(46, 'c'), "end", ""});
    }
}

TEST(Pagers, TabsStopAtMultiplesOfEight)
{
    for (const char *prog : PAGERS) {
        SCOPED_TRACE(prog);
        Paged p = page(prog, "\tX\r\nabcde\tX\r\nabcdefg\tX\r\na\tb\r\n\r\nlast\r\n");
        ASSERT_EQ(p.screens.size(), 1u);
        expect_rows(p.screens[0], 0, {"        X", "abcde   X", "abcdefg X", "a       b", "", "last", ""});
    }
}

TEST(Pagers, DoubleByteCharacters)
{
    // A line of 253 letters and 用 (97h 70h) is cut inside the character:
    // the first piece ends in its first byte, the next begins with "p".
    std::string text = "用a\r\n" + std::string(253, 'a') + "用\r\n";
    std::string row4 = std::string(13, 'a');

    Paged p = page("pgview", text);  // every byte a cell: the graphic set's 97h, then "p"
    expect_rows(p.screens[0], 0, {utf8(u8"\u2595pa"), std::string(80, 'a')});
    expect_rows(p.screens[0], 4, {row4 + utf8(u8"\u2595"), "p", ""});

    p = page("pgviewv", text);  // every byte a cell, which DOS/V shows in pairs
    expect_rows(p.screens[0], 0, {utf8(u8"用a"), std::string(80, 'a')});
    expect_rows(p.screens[0], 4, {row4, "p", ""});

    p = page("pgviewk", text);  // full-width cells; 97h with the NUL is another character
    expect_rows(p.screens[0], 0, {utf8(u8"用a"), std::string(80, 'a')});
    EXPECT_EQ(p.screens[0][4].substr(0, 13), row4);
    EXPECT_GT(p.screens[0][4].size(), 13u);
    expect_rows(p.screens[0], 5, {"p", ""});
}

TEST(Pagers, TheEndOfInputGoesOnWithoutWaiting)
{
    for (const char *prog : PAGERS) {
        SCOPED_TRACE(prog);
        Paged p = page(prog, numbered(1, 50));
        EXPECT_EQ(p.res.out, "\x1b[2J\x1b[24;1H--pgview--\x1b[2J\x1b[24;1H--pgview--\x1b[2J\x1b[5;1H");
        EXPECT_EQ(p.res.status, 0);
        // A screen at each prompt and one at the end.
        ASSERT_EQ(p.screens.size(), 3u);
        EXPECT_EQ(p.screens[0][0], "L1");
        EXPECT_EQ(p.screens[1][0], "L24");
        EXPECT_EQ(p.screens[1][23], "--pgview--");
        expect_rows(p.screens[2], 0, {"L47", "L48", "L49", "L50", ""});
    }
}

TEST(Terminal, JapaneseArrivesAsUtf8AtItsRowAndColumn)
{
    std::string text = "ab\t用語の説明\r\n" + numbered(2, 23) + "二頁目です\r\n";
    for (const char *prog : PAGERS) {
        SCOPED_TRACE(prog);
        progtest::Run r;
        r.program = prog;
        r.args = {"t.txt"};
        r.files = {{"t.txt", text}};
        r.terminal = progtest::Terminal::all;
        r.typed = "\n";
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.status, 0);
        std::string first = utf8(u8"ab      用語の説明");
        std::string second = utf8(u8"二頁目です");
        if (std::string(prog) == "pgview") {
            // Every byte a cell: the graphic characters of the bytes, no kanji.
            EXPECT_EQ(res.out.find(first), std::string::npos);
            continue;
        }
        // The first page as it stood at the prompt, the second at the end.
        size_t prompt = res.out.find("--pgview--");
        ASSERT_NE(prompt, std::string::npos);
        auto seen = progtest::vt_screens_at(res.out, {prompt + 10, res.out.size()});
        EXPECT_EQ(seen[0].line(0), first);
        EXPECT_EQ(seen[0].line(22), "L23");
        EXPECT_EQ(seen[0].line(23), "--pgview--");
        EXPECT_TRUE(seen[0].wide[0][8]);  // 用 in two columns
        EXPECT_EQ(seen[1].line(0), second);
        EXPECT_EQ(seen[1].line(1), "");
        EXPECT_EQ(seen[1].cursor_row, 1);
        EXPECT_EQ(seen[1].cursor_col, 0);
        // Shift-JIS never reaches the terminal.
        EXPECT_EQ(res.out.find("\x93\xF1"), std::string::npos);
    }
}

TEST(Terminal, RawConsoleConvertsNothing)
{
    progtest::Run r;
    r.program = "pgviewk";
    r.args = {"t.txt"};
    r.files = {{"t.txt", "用語\r\n"}};
    r.terminal = progtest::Terminal::all;
    r.env = {{"MACHINE_CONSOLE", "raw"}};
    progtest::Result res = progtest::run(r);
    // What the program wrote to the console, as it wrote it; the cells of the
    // text memory are not drawn.
    EXPECT_EQ(res.out, "\x1b[2J\x1b[2;1H");
}

TEST(VideoMemory, Vram98FillsTheFirst95Cells)
{
    Paged p = run("vram98", {"ignored"}, {});
    EXPECT_EQ(p.res.out, "\x1b[2J");
    ASSERT_EQ(p.screens.size(), 1u);
    std::string first;
    for (int c = 0x20; c < 0x70; c++)
        first += static_cast<char>(c);
    expect_rows(p.screens[0], 0, {first.substr(0, first.find_last_not_of(' ') + 1), "pqrstuvwxyz{|}~", ""});
}

TEST(VideoMemory, VramdosvShowsItsCells)
{
    Paged p = run("vramdosv", {}, {});
    EXPECT_EQ(p.res.out, "");
    ASSERT_EQ(p.screens.size(), 1u);
    expect_rows(p.screens[0], 0, {utf8(u8"ABCDE今日は"), ""});
    // The picture shows the colours.
    EXPECT_EQ(p.res.files.count("scr/001.png"), 1u);
}

// Output to a file never reaches the screen, as on the PC: the pages that
// the pager writes into video memory show, its prompt and clears do not.
TEST(Redirected, PagesShowWithoutThePromptWhenOutputIsAFile)
{
    Paged p = run("pgview", {"t.txt"}, {{"t.txt", numbered(1, 24)}}, "\n", true);
    EXPECT_EQ(p.res.out, "\x1b[2J\x1b[24;1H--pgview--\x1b[2J\x1b[2;1H");
    ASSERT_EQ(p.screens.size(), 2u);
    EXPECT_EQ(p.screens[0][22], "L23");
    EXPECT_EQ(p.screens[0][23], "");
    // No clear reached the screen: the second page is written over the first.
    expect_rows(p.screens[1], 0, {"L24", "L2", "L3"});

    // The same with standard output a pipe.
    progtest::Run r;
    r.program = "/bin/sh";
    r.args = {"-c", progtest::bin("pgview") + " t.txt | cat > out.txt"};
    r.files = {{"t.txt", numbered(1, 24)}};
    r.input = "\n";
    r.env = {{"MACHINE_SCREENS", "scr"}};
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.files["out.txt"], p.res.out);
    EXPECT_EQ(res.files["scr/001.txt"], p.res.files["scr/001.txt"]);
    EXPECT_EQ(res.files["scr/002.txt"], p.res.files["scr/002.txt"]);
}

// The controlling terminal is the monitor whatever standard output is.
TEST(Redirected, TheTerminalShowsThePageWhenOutputIsAFile)
{
    progtest::Run r;
    r.program = "pgviewk";
    r.args = {"t.txt"};
    r.files = {{"t.txt", "ab\t用語\r\n\r\n  x\r\n"}};
    r.terminal = progtest::Terminal::ctty;
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.out, "\x1b[2J\x1b[4;1H");
    progtest::VtScreen v = progtest::vt_screen(res.tty);
    EXPECT_EQ(v.line(0), utf8(u8"ab      用語"));
    EXPECT_TRUE(v.wide[0][8]);
    EXPECT_TRUE(v.wide[0][10]);
    EXPECT_EQ(v.line(1), "");
    EXPECT_EQ(v.line(2), "  x");
    // The cursor where the console left it: nothing of the output reached
    // the screen, so at the top left corner.
    EXPECT_EQ(v.cursor_row, 0);
    EXPECT_EQ(v.cursor_col, 0);
}

// A program that never changes the screen leaves the terminal alone.
TEST(Redirected, NoChangeOfTheScreenWritesNothingToTheTerminal)
{
    progtest::Run r;
    r.program = "pgview";
    r.args = {"none.txt"};
    r.terminal = progtest::Terminal::ctty;
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 1);
    EXPECT_EQ(res.tty, "");
}
