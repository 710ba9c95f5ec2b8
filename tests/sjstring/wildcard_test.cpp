#include <gtest/gtest.h>
#include <string>

#include "progtest.h"
#include "sjstring.h"
#include "testbuf.h"

TEST(TailMark, IsTheByte01)
{
    EXPECT_STREQ(tail_mark, "\x01");
}

TEST(InstrW, Patterns)
{
    const std::string d = "ab1deab2deab3de";
    struct Case {
        std::string s, pat;
        int16_t r;
        std::string out;
    } cases[] = {
        {d, "^ab", 0, "ab"},
        {d, "de$", 13, "de"},
        {d, "a?2de", 5, "ab2de"},
        {d, "de*de", 3, "deab2de"},
        {d, "de*de$", 3, "deab2deab3de"},
        {d, "*ea", 0, "ab1dea"},
        {d, "2de*", 7, "2deab3de"},
        {d, "*de$", 0, d},
        {d, "*", 0, d},
        {d, "**", 0, d},
        {d, "^*", 0, d},
        {d, "*$", 0, d},
        {d, "^*$", 0, d},
        {d, "e*b", 4, "eab"},
        {d, "x*", -1, ""},
        {d, "de**de", 3, "deab2de"},
        {d, "^b", -1, ""},
        {d, "ab$", -1, ""},
        {d, "a?3*", 10, "ab3de"},
        {d, "*1*3", 0, "ab1deab2deab3"},
        {"dede", "^de$", -1, ""},
        {"de", "^de$", 0, "de"},
        {"", "^$", 0, ""},
        {"a", "^$", -1, ""},
        {"", "*", -1, ""},
        {"", "a", -1, ""},
        {d, "", -1, ""},
        {d, "^", -1, ""},
        {d, "$", -1, ""},
        {"", "", -1, ""},
        {"", "$", -1, ""},
        // "^" and "$" in the middle, or doubled at the ends, are bytes
        {"a^b$c", "^b", -1, ""},
        {"a^b$c", "a^b$c", 0, "a^b$c"},
        {"a^b$c", "^$c", -1, ""},
        {"x^ab", "^^a", -1, ""},
        {"^ab", "^^a", 0, "^a"},
        {"ab$", "b$$", 1, "b$"},
        {"ab$x", "b$$", -1, ""},
        // a "?" is one byte: a double-byte character needs two
        {"A漢B", "A?B", -1, ""},
        {"A漢B", "A??B", 0, "A漢B"},
        {"xB漢B", "?B$", 3, "\xbf" "B"},  // the end anchor does not mind starts
        {"表示", "\\*", -1, ""},          // a piece never from a second byte
        {"表示", "表*", 0, "表示"},
    };
    for (const auto &c : cases) {
        Buf s(c.s), p(c.pat);
        char out[100];
        memset(out, 'Z', sizeof out);
        EXPECT_EQ(instr_w(s.get(), p.get(), out), c.r) << c.s << " / " << c.pat;
        EXPECT_EQ(std::string(out), c.out) << c.s << " / " << c.pat;
        EXPECT_EQ(s.str(), c.s);
        EXPECT_EQ(p.str(), c.pat);
    }
}

TEST(InstrW, PatternCutAt80Bytes)
{
    // 80 bytes of "a", then "$": the "$" is cut off and anchors nothing.
    std::string s = std::string(90, 'a') + "b";
    std::string pat = std::string(80, 'a') + "$";
    Buf sb(s), pb(pat);
    char out[200];
    EXPECT_EQ(instr_w(sb.get(), pb.get(), out), 0);
    EXPECT_EQ(std::string(out), std::string(80, 'a'));
    EXPECT_EQ(pb.str(), pat);

    // With 79 bytes before it, the "$" is kept and anchors.
    Buf p79(std::string(79, 'a') + "$");
    EXPECT_EQ(instr_w(sb.get(), p79.get(), out), -1);
    EXPECT_STREQ(out, "");

    // A long pattern ending in a star still gets its tail mark inside the copy.
    Buf star(std::string(79, 'a') + "**");
    EXPECT_EQ(instr_w(sb.get(), star.get(), out), 0);
    EXPECT_EQ(std::string(out), s);
}
