/*
 * Checks strope's operators in two ways. Those that build or compare strings are called directly
 * on a local buffer, checking both the return value and the text left in it. An operator strope
 * doesn't know ends the process, so those cases run through the separate stropeprobe program and
 * are judged by its output and exit status.
 */
#include <gtest/gtest.h>
#include <string>

#include "progtest.h"
#include "strope.h"

TEST(Strope, BuildsStrings)
{
    // Each call works on the text the one before left in a, so the order matters.
    char a[40] = "anything";
    EXPECT_EQ(strope(a, "=", "abcdefg"), 1);
    EXPECT_EQ(strope(a, "+", "XYZ"), 1);
    EXPECT_EQ(strope(a, "^+", "ABC"), 1);
    EXPECT_STREQ(a, "ABCabcdefgXYZ");
    EXPECT_EQ(strope(a, "=", ""), 0);
    EXPECT_STREQ(a, "");
    EXPECT_EQ(strope(a, "+", ""), 0);
    EXPECT_EQ(strope(a, "^+", ""), 0);
    EXPECT_EQ(strope(a, "^+", "x"), 1);
    EXPECT_STREQ(a, "x");
}

TEST(Strope, ComparesAndSearches)
{
    const char *ops[] = {"==", "!=", "<", "<=", ">", ">=", "<<", ">>", "^", "$"};
    struct Case {
        std::string a, b;
        // "<<" asks whether a lies within b, ">>" the reverse; "^" whether b begins with a, "$"
        // whether a ends with b. So "12345" with "345" gives 1 for ">>" and "$" only, besides
        // "!=", "<" and "<=".
        int16_t want[10];  // in the order of ops
    } cases[] = {
        {"abcdefg", "abcdefg", {1, 0, 0, 1, 0, 1, 1, 1, 1, 1}},
        {"abcde", "abcdefg", {0, 1, 1, 1, 0, 0, 1, 0, 1, 0}},
        {"123", "12345", {0, 1, 1, 1, 0, 0, 1, 0, 1, 0}},
        {"12345", "345", {0, 1, 1, 1, 0, 0, 0, 1, 0, 1}},
        {"12345", "234", {0, 1, 1, 1, 0, 0, 0, 1, 0, 0}},
        {"\x82", "A", {0, 1, 0, 0, 1, 1, 0, 0, 0, 0}},   // bytes compare unsigned
        {"\\", "表示", {0, 1, 1, 1, 0, 0, 1, 0, 0, 0}},   // containment is byte-wise
        {"", "xyz", {0, 1, 1, 1, 0, 0, 1, 0, 1, 0}},
        {"xyz", "", {0, 1, 0, 0, 1, 1, 0, 1, 0, 1}},
        {"", "", {1, 0, 0, 1, 0, 1, 1, 1, 1, 1}},
    };
    for (const auto &c : cases)
        for (int k = 0; k < 10; k++) {
            // A new row's strings must fit 40 bytes with the terminator.
            char a[40], before[40];
            strcpy(a, c.a.c_str());
            strcpy(before, a);
            EXPECT_EQ(strope(a, ops[k], c.b.c_str()), c.want[k])
                << progtest::hex(c.a) << " " << ops[k] << " " << progtest::hex(c.b);
            EXPECT_STREQ(a, before);
        }
}

TEST(Strope, UnknownOperatorEndsTheProgram)
{
    struct Case {
        std::string op;
    } cases[] = {{"=<"}, {""}, {"= "}, {"==="}, {"<>"}};
    for (const auto &c : cases) {
        progtest::Run run;
        run.program = std::string(TESTBIN) + "/stropeprobe";
        run.args = {"abc", c.op, "xyz"};
        auto r = progtest::run(run);
        // The match is exact, so the probe's own result line must not appear after the message.
        EXPECT_EQ(r.out, progtest::crlf("\n文字列演算子誤り abc " + c.op + " xyz\n")) << c.op;
        EXPECT_EQ(r.status, 1) << c.op;
    }
    // A known operator shows that the probe itself runs through and returns 0.
    progtest::Run ok;
    ok.program = std::string(TESTBIN) + "/stropeprobe";
    ok.args = {"abc", "+", "xyz"};
    auto r = progtest::run(ok);
    EXPECT_EQ(r.out, progtest::crlf("1 [abcxyz]\n"));
    EXPECT_EQ(r.status, 0);
}
