// The two demonstrations of the string library, whole output byte for byte.
#include <gtest/gtest.h>
#include <string>

#include "progtest.h"

namespace {

// Runs two console programs through progtest and compares what they print with fixed expectations.
// One test holds the complete output of each program as a table with bare line feeds, counts the
// table's lines first, then converts it with crlf and compares it with the captured output, along
// with the error output, exit status and files. The other test searches fresh runs for a few byte
// sequences written in hexadecimal, so a wrong character encoding in the tables cannot hide a
// wrong one in the programs.
const char strdemo_out[] =
    "----------strlenset\n"
    "14[こんにちは    ]\n"
    "07[こんに ]\n"
    "----------strins\n"
    "[abcdefgh]\n"
    "[abcdABCDefgh]\n"
    "[1234abcdABCDefgh]\n"
    "----------strleft  strright\n"
    "left-4  [ABCD]\n"
    "right-4 [GHIJ]\n"
    "mid-4   [CDEF]\n"
    "----------centering flushleft flushright\n"
    "[  123456  ]\n"
    "[123456    ]\n"
    "[    123456]\n"
    "----------delspc\n"
    "原型[  AB  東京  千葉  埼玉  ]\n"
    "全て[AB東京千葉埼玉]\n"
    "圧縮[ AB 東京 千葉 埼玉 ]\n"
    "先頭[AB  東京  千葉  埼玉  ]\n"
    "行末[  AB  東京  千葉  埼玉]\n"
    "両端[AB  東京  千葉  埼玉]\n"
    "復改[  AB  東京  千葉  埼玉  ]\n"
    "----------instr\n"
    "[abcdefghij][def][3]\n"
    "[abcdefghij][xyz][-1]\n"
    "----------instr_qm\n"
    "[abcdefghij][c?e][2]\n"
    "[abcdefghij][c?f][-1]\n"
    "[abcdefghij][c??f][2]\n"
    "----------instr_w\n"
    "a[ab1deab2deab3de][^ab][0][ab]\n"
    "b[ab1deab2deab3de][de$][13][de]\n"
    "c[ab1deab2deab3de][a?2de][5][ab2de]\n"
    "d[ab1deab2deab3de][de*de][3][deab2de]\n"
    "e[ab1deab2deab3de][de*de$][3][deab2deab3de]\n"
    "f[ab1deab2deab3de][*ea][0][ab1dea]\n"
    "g[ab1deab2deab3de][2de*][7][2deab3de]\n"
    "----------str_ct\n"
    "[abcdeabcde][abcde][2]\n"
    "[abcdeabcde][bcd][2]\n"
    "[abcdeabcde][xyz][0]\n"
    "----------replace replace_n\n"
    "[abcde-abcde]\n"
    "[aBCDe-aBCDe]\n"
    "[aXYZe-aBCDe]\n"
    "----------textpack textopen\n"
    "[0123456789]\n"
    "[01234589]\n"
    "[4589]\n"
    "[    4589]\n"
    "[    45  89]\n"
    "----------topchar lastchar\n"
    "[   'AB  CD  ]['][D]\n"
    "----------kanjichk\n"
    "[A漢B]0:0\n"
    "[A漢B]1:1\n"
    "[A漢B]2:2\n"
    "[A漢B]3:0\n"
    "[A漢B]4:-1\n";

// In the last block 234 lies inside 12345 but at neither end, so >> holds while ^ and $ both fail;
// the two blocks before it cover a match at the start and one at the end.
const char opedemo_out[] =
    "\n"
    "ss1=[ABCabcdefgXYZ]\n"
    "\n"
    "[abcdefg] ope [abcdefg]\n"
    "== 真\n"
    "<  偽\n"
    "<= 真\n"
    ">  偽\n"
    ">= 真\n"
    "!= 偽\n"
    "\n"
    "[abcde] ope [abcdefg]\n"
    "== 偽\n"
    "<  真\n"
    "<= 真\n"
    ">  偽\n"
    ">= 偽\n"
    "!= 真\n"
    "\n"
    "[123] ope [12345]\n"
    "<< 真\n"
    ">> 偽\n"
    "^  真\n"
    "$  偽\n"
    "\n"
    "[12345] ope [345]\n"
    "<< 偽\n"
    ">> 真\n"
    "^  偽\n"
    "$  真\n"
    "\n"
    "[12345] ope [234]\n"
    "<< 偽\n"
    ">> 真\n"
    "^  偽\n"
    "$  偽\n";

// Counts line feeds, not pieces of text: "a\nb" gives 1, because an unended last line adds
// nothing.
int lines(const std::string &s)
{
    int n = 0;
    for (char c : s)
        n += c == '\n';
    return n;
}

}  // namespace

TEST(StrDemos, WholeOutput)
{
    // The member lines is reached only through an object, so lines(c.out) in the loop still calls
    // the function above.
    struct Case {
        std::string program, out;
        int lines;
    } cases[] = {
        {"strdemo", strdemo_out, 60},
        {"opedemo", opedemo_out, 36},
    };
    for (const auto &c : cases) {
        // A failed ASSERT leaves the whole test, so a miscounted table also keeps the programs
        // after it from being run.
        ASSERT_EQ(lines(c.out), c.lines) << c.program;  // the table itself is whole
        progtest::Run run;
        run.program = c.program;
        run.args = {"ignored"};  // neither program reads arguments or input
        run.input = "ignored\n";
        auto r = progtest::run(run);
        EXPECT_EQ(r.out, progtest::crlf(c.out)) << c.program;
        EXPECT_EQ(r.err, "") << c.program;
        EXPECT_EQ(r.status, 0) << c.program;
        EXPECT_TRUE(r.files.empty()) << c.program;
    }
}

// The programs' own bytes, spelled out here in hexadecimal so that they do
// not rest on how this test's literals are compiled.
TEST(StrDemos, ShiftJisBytes)
{
    // The literal for 漢 is split before B because a hexadecimal escape takes in every hex digit
    // that follows; joined, \xbfB would be one oversized escape.
    struct Case {
        const char *program;
        std::string line;
    } cases[] = {
        // こんにちは padded to 14 bytes, and cut to 7: the first byte of ち a blank
        {"strdemo", "14[\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd    ]\r\n"},
        {"strdemo", "07[\x82\xb1\x82\xf1\x82\xc9 ]\r\n"},
        {"strdemo", "\x8c\xb4\x8c\x5e[  AB  "},  // 原型, 5Eh a second byte
        {"strdemo", "[A\x8a\xbf" "B]2:2\r\n"},      // 漢
        {"opedemo", "== \x90\x5e\r\n"},              // 真
        {"opedemo", "<  \x8b\x55\r\n"},              // 偽
    };
    for (const auto &c : cases) {
        progtest::Run run;
        run.program = c.program;
        auto r = progtest::run(run);
        // Only a part of the output has to match, and the failure message shows it in hexadecimal
        // because the raw bytes may not be readable.
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.program << " " << progtest::hex(c.line);
    }
}
