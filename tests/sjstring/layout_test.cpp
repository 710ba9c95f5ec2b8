#include <gtest/gtest.h>
#include <string>

#include "progtest.h"
#include "sjstring.h"
#include "testbuf.h"

TEST(Strlenset, PadsCutsAndNeverSplitsACharacter)
{
    struct Case {
        std::string s;
        int16_t n;
        std::string want;
    } cases[] = {
        {"こんにちは", 14, "こんにちは    "},
        {"こんにちは", 7, "こんに "},     // the first byte of ち becomes a space
        {"こんにちは", 6, "こんに"},
        {"こんにちは", 10, "こんにちは"},
        {"ABCDEFGHIJ", 4, "ABCD"},
        {"ABCDEFGHIJ", 0, ""},
        {"ABCDEFGHIJ", -1, "ABCDEFGHIJ"},
        {"AB\x82", 3, "AB "},             // a lone first byte at the end
        {"\x95\x5c\x95", 2, "\x95\x5c"},  // 5Ch is a second byte, kept
        {"", 3, "   "},
        {"", 0, ""},
    };
    for (const auto &c : cases) {
        Buf b(c.s, c.n > 0 ? c.n : 0);
        strlenset(b.get(), c.n);
        EXPECT_EQ(b.str(), c.want) << c.s << " " << c.n;
    }
}

TEST(Strins, InsertsInFront)
{
    char s[40] = "abcdefgh";
    EXPECT_EQ(strins(s + 4, "ABCD"), s + 4);
    EXPECT_STREQ(s, "abcdABCDefgh");
    EXPECT_EQ(strins(s, "1234"), s);
    EXPECT_STREQ(s, "1234abcdABCDefgh");
    strins(s, "");
    EXPECT_STREQ(s, "1234abcdABCDefgh");
}

TEST(StrleftStrright, TakeTheEnds)
{
    struct Case {
        std::string s;
        int16_t n;
        std::string left, right;
    } cases[] = {
        {"ABCDEFGHIJ", 4, "ABCD", "GHIJ"},
        {"ABCDEFGHIJ", 20, "ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"ABCDEFGHIJ", 10, "ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"ABCDEFGHIJ", 0, "", ""},
        {"ABCDEFGHIJ", -1, "", "ABCDEFGHIJ"},   // negative: nothing left, all of s right
        {"ABCDEFGHIJ", -32768, "", "ABCDEFGHIJ"},
        {"漢字", 3, "漢\x8e", "\xbf\x8e\x9a"},  // bytes, not characters
        {"", 4, "", ""},
    };
    for (const auto &c : cases) {
        Buf b(c.s);
        strleft(std::string(300, 'x').c_str(), 255);  // a longer result from before
        EXPECT_EQ(std::string(strleft(b.get(), c.n)), c.left) << c.s << " " << c.n;
        EXPECT_EQ(strleft(b.get(), c.n), strleft_buf);
        char *r = strright(b.get(), c.n);
        EXPECT_EQ(std::string(r), c.right) << c.s << " " << c.n;
        EXPECT_TRUE(r >= b.get() && r <= b.get() + c.s.size());
        EXPECT_EQ(b.str(), c.s);
    }
}

TEST(Strleft, AtMost255Bytes)
{
    std::string s(400, 'a');
    for (int i = 0; i < 400; i++)
        s[i] = static_cast<char>('A' + i % 26);
    Buf b(s);
    EXPECT_EQ(std::string(strleft(b.get(), 300)), s.substr(0, 255));
    EXPECT_EQ(std::string(strleft(b.get(), 255)), s.substr(0, 255));
    EXPECT_EQ(std::string(strleft(b.get(), 32767)), s.substr(0, 255));
}

TEST(Align, CentreLeftRight)
{
    // The three work on the same buffer, each on the result before.
    char s[20] = "123456";
    centering(s, 10);
    EXPECT_STREQ(s, "  123456  ");
    flushleft(s, 10);
    EXPECT_STREQ(s, "123456    ");
    flushright(s, 10);
    EXPECT_STREQ(s, "    123456");

    struct Case {
        void (*op)(char *, int16_t);
        std::string s;
        int16_t w;
        std::string want;
    } cases[] = {
        {centering, "123456", 7, "123456 "},  // an odd space goes behind
        {centering, "12345", 10, "  12345   "},
        {centering, " \t12345\n", 3, "12345"},  // w shorter: only trimmed
        {flushleft, " 12345 ", 3, "12345"},
        {flushright, " 12345 ", 3, "12345"},
        {centering, "  ", 4, "    "},
        {flushright, "\tab", 4, "  ab"},
        {flushleft, "ab", -1, "ab"},
        {centering, "ab", -1, "ab"},
        {flushright, "ab", -1, "ab"},
    };
    for (const auto &c : cases) {
        Buf b(c.s, c.w > 0 ? c.w : 0);
        c.op(b.get(), c.w);
        EXPECT_EQ(b.str(), c.want) << c.s << " " << c.w;
    }
}

TEST(TextpackTextopen, DeleteAndOpenAtTheFront)
{
    char s[20] = "0123456789";
    textpack(s + 6, 2);
    EXPECT_STREQ(s, "01234589");
    textpack(s, 4);
    EXPECT_STREQ(s, "4589");
    textopen(s, 4);
    EXPECT_STREQ(s, "    4589");
    textopen(s + 6, 2);
    EXPECT_STREQ(s, "    45  89");

    struct Case {
        std::string s;
        int16_t n;
        std::string pack, open;
    } cases[] = {
        {"abc", 0, "abc", "abc"},
        {"abc", 3, "", "   abc"},
        {"abc", 4, "", "    abc"},
        {"abc", 2, "c", "  abc"},
        {"", 2, "", "  "},
    };
    for (const auto &c : cases) {
        Buf p(c.s);
        textpack(p.get(), c.n);
        EXPECT_EQ(p.str(), c.pack) << c.s << " " << c.n;
        Buf o(c.s, c.s.size() + c.n);
        textopen(o.get(), c.n);
        EXPECT_EQ(o.str(), c.open) << c.s << " " << c.n;
    }
}

// Negative n lies outside the domain of these three; it must not touch a byte
// outside the strings. The buffers are exactly the strings' size, so the
// sanitizers see any such byte.
TEST(NegativeN, StaysInsideTheStrings)
{
    for (int16_t n : {-1, -2, -10, -255, -256, -32768}) {
        for (std::string s : {"", "a", "abcdefghij"}) {
            Buf b(s);
            EXPECT_STREQ(strleft(b.get(), n), "");
            textopen(b.get(), n);
            EXPECT_EQ(b.str(), s);
            textpack(b.get(), n);
            EXPECT_EQ(b.str(), s);
            Buf inner(s);  // also from inside a string, with bytes in front
            if (!s.empty()) {
                textpack(inner.get() + 1, n);
                textopen(inner.get() + 1, n);
                EXPECT_EQ(inner.str(), s);
            }
        }
    }
}
