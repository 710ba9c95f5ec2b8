// escmenu, outdirect and outstdio, keyint86 and keyintdos, casefilter and
// caseswap, run as a user runs them: with standard input and output as files
// or pipes, at a terminal (a pseudo-terminal), and with the screens that
// MACHINE_SCREENS writes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "progtest.h"
#include "vtscreen.h"

using progtest::crlf;
using progtest::hex;
using progtest::Terminal;

namespace {

// UTF-8 text, as the terminal and the screens get it (the test's own
// literals are Shift-JIS).
std::string utf8(const char8_t *s)
{
    return reinterpret_cast<const char *>(s);
}

progtest::Result run(const std::string &prog, const std::string &input, Terminal t = Terminal::none,
                     const std::string &typed = "", bool screens = false)
{
    progtest::Run r;
    r.program = prog;
    r.input = input;
    r.terminal = t;
    r.typed = typed;
    if (screens)
        r.env = {{"MACHINE_SCREENS", "scr"}};
    return progtest::run(r);
}

// Screen n (from 1) that MACHINE_SCREENS wrote: 25 lines, blanks at their
// ends cut off; empty when there is none.
std::vector<std::string> screen(const progtest::Result &res, int n)
{
    char name[32];
    snprintf(name, sizeof name, "scr/%03d.txt", n);
    auto f = res.files.find(name);
    std::vector<std::string> lines;
    if (f == res.files.end())
        return lines;
    std::istringstream in(f->second);
    std::string l;
    while (std::getline(in, l))
        lines.push_back(l.substr(0, l.find_last_not_of(' ') + 1));
    return lines;
}

// The screen at the program's end.
std::vector<std::string> last_screen(const progtest::Result &res)
{
    int n = 1;
    while (!screen(res, n + 1).empty())
        n++;
    return screen(res, n);
}

bool contains(const std::string &s, const std::string &part)
{
    return s.find(part) != std::string::npos;
}

// ---- escmenu ----------------------------------------------------------------

const char *const MENU[] = {
    "--------------------------------------------------------",
    "雑設定   0     1     2      3       4       5       6   ",
    "",
    "        初期  20行  25行  fk_on   fk_off  cs_on   cs_off",
    "--------------------------------------------------------",
    "文字色   10    11    12    13    14    15    16    17   ",
    "",
    "         黒    赤    緑    黄    青    紫    水    白   ",
    "--------------------------------------------------------",
    "背景色   20    21    22    23    24    25    26    27   ",
    "",
    "         黒    赤    緑    黄    青    紫    水    白   ",
    "--------------------------------------------------------",
    "属性     30    31    32    33    34    35    36         ",
    "",
    "        既定  強調  縦線  下線  点滅  反転 非表示       ",
    "--------------------------------------------------------",
};
const std::string PROMPT = "番号を選んで下さい(99で中止):";
const std::string INIT = "\x1b[>3l\x1b[>1l\x1b[>5l\x1b[0m\x1b[37m";

std::string menu_head()
{
    std::string s = "\x1b[2J";
    for (const char *l : MENU)
        s += std::string(l) + "\r\n";
    return s + PROMPT;
}

}  // namespace

// The menu as the program writes it, apart from the table above: 17 lines
// after the clear, every fourth one from the third empty, the others 56
// bytes wide, the rules hyphens only; then the prompt.
TEST(Escmenu, MenuLinesAreFiftySixBytes)
{
    progtest::Result res = run("escmenu", "99\n");
    ASSERT_EQ(res.out.rfind("\x1b[2J", 0), 0u) << hex(res.out.substr(0, 16));
    std::string menu = res.out.substr(4);
    std::vector<std::string> lines;
    for (size_t p = 0, e; (e = menu.find("\r\n", p)) != std::string::npos; p = e + 2)
        lines.push_back(menu.substr(p, e - p));
    ASSERT_EQ(lines.size(), 17u);
    for (size_t i = 0; i < lines.size(); i++) {
        SCOPED_TRACE(i + 1);
        if (i % 4 == 2) {
            EXPECT_EQ(lines[i], "");
        } else {
            EXPECT_EQ(lines[i].size(), 56u) << hex(lines[i]);
        }
        if (i % 4 == 0) {
            EXPECT_EQ(lines[i], std::string(56, '-'));
        }
    }
    // 番号を選んで下さい(99で中止):
    EXPECT_EQ(hex(menu.substr(menu.rfind("\r\n") + 2)),
              hex("\x94\xd4\x8d\x86\x82\xf0\x91\x49\x82\xf1\x82\xc5\x89\xba\x82\xb3\x82\xa2"
                  "(99\x82\xc5\x92\x86\x8e\x7e):"));
}

TEST(Escmenu, EachAnswerWritesItsSequence)
{
    struct Case {
        std::string answer;
        std::string seq;
    } cases[] = {
        {"\n", INIT},  // an empty answer is 0: the reset
        {"0\n", INIT},
        {"abc\n", INIT},
        {"1\n", "\x1b[>3h"},
        {"2\n", "\x1b[>3l"},
        {"3\n", "\x1b[>1l"},
        {"4\n", "\x1b[>1h"},
        {"5\n", "\x1b[>5l"},
        {"6\n", "\x1b[>5h"},
        {"10\n", "\x1b[30m"},
        {"12\n", "\x1b[32m"},
        {" 12\n", "\x1b[32m"},
        {"\t+12abc\n", "\x1b[32m"},
        {"17\n", "\x1b[37m"},
        {"20\n", "\x1b[40m"},
        {"27\n", "\x1b[47m"},
        {"30\n", "\x1b[0m"},
        {"31\n", "\x1b[1m"},
        {"32\n", "\x1b[2m"},
        {"33\n", "\x1b[4m"},
        {"34\n", "\x1b[5m"},
        {"35\n", "\x1b[7m"},
        {"36\n", "\x1b[8m"},
        {"12\r\n", "\x1b[32m"},  // a DOS line
        {"15", "\x1b[35m"},      // a last line without its end
        // Numbers that select nothing.
        {"7\n", ""}, {"8\n", ""}, {"9\n", ""}, {"18\n", ""}, {"19\n", ""}, {"28\n", ""}, {"29\n", ""},
        {"37\n", ""}, {"99\n", ""}, {"100\n", ""}, {"-1\n", ""}, {"-30\n", ""},
        // Nine characters are read: the rest of the line is not the answer.
        {"0000000031\n", "\x1b[>1l"},
        {"000000003" + std::string(5000, '4') + "\n", "\x1b[>1l"},
        // The 16-bit run time kept the low 16 bits, read as signed.
        {"65548\n", "\x1b[32m"},
        {"-65526\n", "\x1b[30m"},
        {"999999999\n", ""},  // -13825
        // No answer at all.
        {"", ""},
    };
    for (const Case &c : cases) {
        progtest::Result res = run("escmenu", c.answer);
        EXPECT_EQ(hex(res.out), hex(menu_head() + c.seq)) << hex(c.answer.substr(0, 20));
        EXPECT_EQ(res.status, 0);
    }
}

TEST(Escmenu, TheConsoleCarriesOutTheChoiceOnTheScreen)
{
    // At the prompt: the menu from the top, the prompt below it.
    progtest::Result res = run("escmenu", "", Terminal::all, "3\n", true);
    std::vector<std::string> at_prompt = screen(res, 1), at_end = screen(res, 2);
    ASSERT_EQ(at_prompt.size(), 25u);
    ASSERT_EQ(at_end.size(), 25u);
    EXPECT_EQ(at_prompt[0], std::string(56, '-'));
    EXPECT_EQ(at_prompt[1], utf8(u8"雑設定   0     1     2      3       4       5       6"));
    EXPECT_EQ(at_prompt[15], utf8(u8"        既定  強調  縦線  下線  点滅  反転 非表示"));
    EXPECT_EQ(at_prompt[17], utf8(u8"番号を選んで下さい(99で中止):"));
    EXPECT_EQ(at_prompt[24], "");
    // fk_on: the function-key line in the last line.
    EXPECT_EQ(at_end[24], "    f1     f2     f3     f4     f5         f6     f7     f8     f9     f10");
    EXPECT_EQ(at_end[17], at_prompt[17]);
}

// What the terminal shows just before the machine gives it back at the end.
progtest::VtScreen before_end(const std::string &tty)
{
    size_t end = tty.rfind("\x1b[0m\x1b[r\x1b[?7h");
    return progtest::vt_screens_at(tty, {end == std::string::npos ? tty.size() : end})[0];
}

TEST(Escmenu, AtATerminal)
{
    const std::string FKEYS = "    f1     f2     f3     f4     f5         f6     f7     f8     f9     f10";
    const std::string PROMPT = utf8(u8"番号を選んで下さい(99で中止):");
    struct Case {
        std::string typed;
        bool cursor;           // shown
        std::string last;      // the terminal's last line
        std::string unseen;    // what must not reach it
    } cases[] = {
        {"6\n", false, "", "\x1b[>5h"},
        {"5\n", true, "", "\x1b[>5l"},
        {"11\n", true, "", "\x1b[31m"},
        {"36\n", true, "", "\x1b[>"},
        {"3\n", true, FKEYS, "\x1b[>1l"},  // the function-key line on the monitor
        {"0\n", true, FKEYS, "\x1b[37m"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        progtest::Result res = run("escmenu", "", Terminal::all, c.typed);
        EXPECT_EQ(res.status, 0);
        progtest::VtScreen v = before_end(res.out);
        EXPECT_EQ(v.line(0), std::string(56, '-'));
        EXPECT_EQ(v.line(9), utf8(u8"背景色   20    21    22    23    24    25    26    27"));
        EXPECT_EQ(v.line(17), PROMPT);
        EXPECT_EQ(v.line(24), c.last);
        EXPECT_EQ(v.cursor_visible, c.cursor);
        EXPECT_EQ(v.cursor_row, 17);
        EXPECT_FALSE(contains(res.out, c.unseen));
        // The terminal is given back with its cursor shown.
        EXPECT_TRUE(progtest::vt_screen(res.out).cursor_visible);
    }
}

// ---- outdirect and outstdio -------------------------------------------------

namespace {

std::string three_screens()
{
    std::string s = "\x1b[2J" + std::string(1600, 'a') + "\x1b[2J";
    for (int i = 0; i < 20; i++)
        s += "abcdefghijklmnopqrstuvwxyz0123456789\r\n";
    s += "\x1b[2J";
    for (int i = 0; i < 20; i++)
        s += std::string(30, '-') + "\r\n";
    return s;
}

}  // namespace

TEST(OutputPaths, BothPathsSendTheSameBytes)
{
    std::string want = three_screens();
    ASSERT_EQ(want.size(), 3012u);
    std::string tty[2];
    int i = 0;
    for (const char *prog : {"outdirect", "outstdio"}) {
        SCOPED_TRACE(prog);
        progtest::Result res = run(prog, "", Terminal::none, "", true);
        EXPECT_EQ(res.out, want);
        EXPECT_EQ(res.status, 0);
        EXPECT_FALSE(contains(res.out, "\xFF"));
        // Output to a file never reaches the screen.
        EXPECT_EQ(screen(res, 1), std::vector<std::string>(25, ""));
        // At a terminal: the last screen twenty lines of hyphens, the cursor below them.
        res = run(prog, "", Terminal::all, "", true);
        EXPECT_EQ(res.status, 0);
        std::vector<std::string> last = screen(res, 1);
        ASSERT_EQ(last.size(), 25u);
        EXPECT_EQ(last[0], std::string(30, '-'));
        EXPECT_EQ(last[19], std::string(30, '-'));
        EXPECT_EQ(last[20], "");
        EXPECT_TRUE(screen(res, 2).empty());
        tty[i++] = res.out;
        progtest::VtScreen v = progtest::vt_screen(res.out);
        EXPECT_EQ(v.line(0), std::string(30, '-'));
        EXPECT_EQ(v.line(19), std::string(30, '-'));
        EXPECT_EQ(v.line(20), "");
        EXPECT_EQ(v.cursor_row, 20);
    }
    EXPECT_EQ(progtest::vt_screen(tty[0]).lines, progtest::vt_screen(tty[1]).lines);
}

// ---- keyint86 and keyintdos -------------------------------------------------

TEST(KeyInput, OneKeyIsEchoedAndWrittenAgain)
{
    struct Case {
        std::string input;
        std::string out;
    } cases[] = {
        {"x", "xx"},
        {"xyz\n", "xx"},            // one key only
        {"\r", "\r\r"},             // Enter: back to the start of the line, no line feed
        {"\n", "\n\n"},             // bytes as they are, no CR added
        {"\x82\xA0", "\x82\x82"},   // the first byte of a double-byte character
        {"\xFF", "\xFF\xFF"},
        {"", "\x1A\x1A"},           // the end of the input is DOS's end-of-file byte
    };
    for (const char *prog : {"keyint86", "keyintdos"}) {
        for (const Case &c : cases) {
            progtest::Result res = run(prog, c.input);
            EXPECT_EQ(hex(res.out), hex(c.out)) << prog << " " << hex(c.input);
            EXPECT_EQ(res.status, 0);
        }
    }
}

TEST(KeyInput, AtATerminalOneKeyCountsWithoutEnter)
{
    for (const char *prog : {"keyint86", "keyintdos"}) {
        SCOPED_TRACE(prog);
        // Nothing but the key is typed: the program must not wait for a line.
        progtest::Result res = run(prog, "", Terminal::all, "x");
        EXPECT_EQ(res.status, 0);
        EXPECT_EQ(progtest::vt_screen(res.out).line(0), "xx");
        // Typed UTF-8 reaches it in Shift-JIS: the first byte of ア (83h 41h)
        // twice, which the console takes for the character 83h 83h.
        res = run(prog, "", Terminal::all, utf8(u8"ア"), true);
        EXPECT_EQ(res.status, 0);
        EXPECT_EQ(progtest::vt_screen(res.out).line(0), utf8(u8"ャ"));
        std::vector<std::string> s = last_screen(res);
        ASSERT_EQ(s.size(), 25u);
        EXPECT_EQ(s[0], utf8(u8"ャ"));
        // With standard input and output as files nothing reaches the screen.
        res = run(prog, "q", Terminal::none, "", true);
        EXPECT_EQ(res.out, "qq");
        EXPECT_EQ(last_screen(res), std::vector<std::string>(25, ""));
    }
}

// ---- casefilter ---------------------------------------------------------------

namespace {

const std::string CASE_MENU = crlf("menu\n  1: to upper\n  2: to lower\n  3: end\nn=");
const std::string MIXED = "Hello, World! 123 abc-XYZ_@[`{\r\n\tend\r\n";

}  // namespace

TEST(Casefilter, WithoutAConsole)
{
    progtest::Result res = run("casefilter", MIXED);
    EXPECT_EQ(res.err, "keyboad can't open\r\n");
    EXPECT_EQ(res.out, "");
    EXPECT_EQ(res.status, 1);
}

TEST(Casefilter, TheAnswerComesFromTheKeyboard)
{
    struct Case {
        std::string typed;
        std::string input;
        std::string out;
        int status;
    } cases[] = {
        {"1\n", MIXED, "HELLO, WORLD! 123 ABC-XYZ_@[`{\r\n\tEND\r\n", 0},
        {"2\n", MIXED, "hello, world! 123 abc-xyz_@[`{\r\n\tend\r\n", 0},
        {" 2\n", "AbC", "abc", 0},
        {"2abc\n", "AbC", "abc", 0},
        // The bytes of double-byte characters change by value alone: ア is 83h 41h.
        {"2\n", "\x83\x41\x83\x61", "\x83\x61\x83\x61", 0},
        {"1\n", "\x83\x41\x83\x61", "\x83\x41\x83\x41", 0},
        {"1\n", "\x80\xC1\xE1\xFA\xFF", "\x80\xC1\xE1\xFA\xFF", 0},
        // A Ctrl-Z ends the input; a lone CR stays.
        {"1\n", "ab\rc\x1a" "de", "AB\rC", 0},
        {"1\n", "", "", 0},
        // What the answer buffer cannot hold is dropped, never filtered.
        {"2" + std::string(200, 'Q') + "\n", "AB", "ab", 0},
        // Answers that select nothing.
        {"\n", MIXED, "", 1},
        {"0\n", MIXED, "", 1},
        {"3\n", MIXED, "", 1},
        {"-1\n", MIXED, "", 1},
        {"abc\n", MIXED, "", 1},
        {"65537\n", MIXED, "HELLO, WORLD! 123 ABC-XYZ_@[`{\r\n\tEND\r\n", 0},  // 16 bits: 1
        {"65548\n", MIXED, "", 1},
        {std::string(200, '1') + "\n", MIXED, "", 1},
        {"\x04", MIXED, "", 1},  // the console reports the end: no answer
    };
    for (const Case &c : cases) {
        progtest::Result res = run("casefilter", c.input, Terminal::ctty, c.typed);
        EXPECT_EQ(hex(res.out), hex(c.out)) << hex(c.typed.substr(0, 8)) << " " << hex(c.input);
        EXPECT_EQ(res.err, CASE_MENU);
        EXPECT_EQ(res.status, c.status) << hex(c.typed.substr(0, 8));
        EXPECT_EQ(res.tty, "");  // the menu is not on the console
    }
}

TEST(Casefilter, AtATerminalTheInputIsTheKeyboardToo)
{
    progtest::Result res = run("casefilter", "", Terminal::all, "1\nabc Def\n\x04");
    EXPECT_EQ(res.status, 0);
    progtest::VtScreen v = progtest::vt_screen(res.out);
    EXPECT_EQ(v.line(0), "menu");
    EXPECT_EQ(v.line(3), "  3: end");
    EXPECT_EQ(v.line(4), "n=ABC DEF");  // the terminal echoes nothing here
    EXPECT_EQ(v.cursor_row, 5);
}

// ---- caseswap -----------------------------------------------------------------

TEST(Caseswap, WithoutAConsole)
{
    progtest::Result res = run("caseswap", "abc");
    EXPECT_EQ(res.out, "keyboad can't open\r\n");
    EXPECT_EQ(res.status, 1);
}

TEST(Caseswap, KeyboardToScreenWhateverTheRedirections)
{
    progtest::Result res =
        run("caseswap", "not read\n", Terminal::ctty, utf8(u8"Hello ア World 123 [@`{]\nsecond LINE\n\x04"), true);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.out, "");
    progtest::VtScreen v = progtest::vt_screen(res.tty);
    EXPECT_EQ(v.line(0), utf8(u8"hELLO ヂ wORLD 123 [@`{]"));
    EXPECT_EQ(v.line(1), "SECOND line");
    EXPECT_EQ(v.cursor_row, 2);
    // The machine's screen shows the converted lines too.
    std::vector<std::string> s = last_screen(res);
    ASSERT_EQ(s.size(), 25u);
    EXPECT_EQ(s[0], utf8(u8"hELLO ヂ wORLD 123 [@`{]"));
    EXPECT_EQ(s[1], "SECOND line");
}
