#include <gtest/gtest.h>
#include <string>

#include "progtest.h"
#include "sjstring.h"
#include "testbuf.h"

using progtest::hex;

TEST(Instr, FindsAtCharacterStartsOnly)
{
    struct Case {
        std::string s, pat;
        int16_t instr, qm;
    } cases[] = {
        {"abcdefghij", "def", 3, 3},
        {"abcdefghij", "xyz", -1, -1},
        {"abcdefghij", "c?e", -1, 2},
        {"abcdefghij", "c?f", -1, -1},
        {"abcdefghij", "c??f", -1, 2},
        {"表示", "\\", -1, -1},            // 5Ch is the second byte of 表
        {"表示", "示", 2, 2},
        {"\xb1\x82\xa0", "\xa0", -1, -1},  // katakana, then a double-byte character
        {"\xb1\x82\xa0", "\x82\xa0", 1, 1},
        {"A漢B", "A?B", -1, -1},            // "?" is one byte
        {"A漢B", "A??B", -1, 0},
        {"A漢B", "??", -1, 0},
        {"abc", "", 0, -1},
        {"", "", 0, -1},
        {"ab", "abc", -1, -1},
        {"", "a", -1, -1},
        {"abab", "ab", 0, 0},
        {"xabc", "abc", 1, 1},               // a match ending at the last byte
        {"a\x82", "\x82", 1, 1},             // a lone first byte at the end is a start
    };
    for (const auto &c : cases) {
        Buf s(c.s), p(c.pat);
        EXPECT_EQ(instr(s.get(), p.get()), c.instr) << hex(c.s) << " / " << hex(c.pat);
        EXPECT_EQ(instr_qm(s.get(), p.get()), c.qm) << hex(c.s) << " / " << hex(c.pat);
        EXPECT_EQ(s.str(), c.s);
    }
}

TEST(StrCt, CountsWithoutOverlap)
{
    struct Case {
        std::string s, pat;
        int16_t count;
    } cases[] = {
        {"abcdeabcde", "abcde", 2},
        {"abcdeabcde", "bcd", 2},
        {"abcdeabcde", "xyz", 0},
        {"aaaa", "aa", 2},
        {"aaa", "aa", 1},
        {"表示表", "\\", 0},
        {"表示表", "表", 2},
        {"ab", "abc", 0},
        {"abc", "", 0},  // outside the domain: returns without looping
    };
    for (const auto &c : cases) {
        Buf s(c.s), p(c.pat);
        EXPECT_EQ(str_ct(s.get(), p.get()), c.count) << hex(c.s) << " / " << hex(c.pat);
    }
}

TEST(Replace, GrowsAndShrinksInPlace)
{
    struct Case {
        std::string s, old, rep;
        int16_t n;
        std::string want;
        int16_t count;
    } cases[] = {
        {"abcde-abcde", "bcd", "BCD", -1, "aBCDe-aBCDe", 2},
        {"aBCDe-aBCDe", "BCD", "XYZ", 1, "aXYZe-aBCDe", 1},
        {"aXaXa", "X", "YY", -1, "aYYaYYa", 2},
        {"aYYaYYa", "YY", "", -1, "aaa", 2},
        {"ab", "a", "aa", -1, "aab", 1},        // inserted text is not searched again
        {"aaaa", "a", "aa", 2, "aaaaaa", 2},
        {"abab", "ab", "xyz", -1, "xyzxyz", 2},  // the last occurrence after growing
        {"xyzxyz", "xyz", "a", -1, "aa", 2},
        {"表示", "\\", "/", -1, "表示", 0},       // never from a second byte
        {"漢字漢", "漢", "kan", -1, "kan字kan", 2},
        {"ab", "abc", "x", -1, "ab", 0},
        {"", "a", "b", -1, "", 0},
        {"abc", "", "x", -1, "abc", 0},          // empty old: nothing done
        // n = 0 still replaces an occurrence at offset 0, and stops there
        {"aXa", "a", "b", 0, "bXa", 1},
        {"Xaa", "a", "b", 0, "Xaa", 0},
    };
    for (const auto &c : cases) {
        Buf s(c.s, c.want.size());
        EXPECT_EQ(replace_n(s.get(), c.old.c_str(), c.rep.c_str(), c.n), c.count) << c.s;
        EXPECT_EQ(s.str(), c.want) << c.s;
        if (c.n == -1) {
            Buf t(c.s, c.want.size());
            EXPECT_EQ(replace(t.get(), c.old.c_str(), c.rep.c_str()), c.count);
            EXPECT_EQ(t.str(), c.want);
        }
    }
}

TEST(Replace, AtMost9999)
{
    Buf s(std::string(10000, 'a'));
    EXPECT_EQ(replace(s.get(), "a", "b"), 9999);
    EXPECT_EQ(s.str(), std::string(9999, 'b') + "a");

    Buf t(std::string(10000, 'a'));
    EXPECT_EQ(replace_n(t.get(), "a", "b", 10000), 10000);
    EXPECT_EQ(t.str(), std::string(10000, 'b'));
}

// An old or rep lying in the string itself, or in its room, sees the text
// move under it as each occurrence is replaced in turn.
TEST(Replace, PatternsWithinTheString)
{
    char a[64] = "abcabc";
    EXPECT_EQ(replace(a, "b", a + 4), 2);  // rep "bc", moved on by the first replacement
    EXPECT_STREQ(a, "aabcaabc");
    char b[64] = "xaxbxc";
    EXPECT_EQ(replace(b, b, "y"), 1);
    EXPECT_STREQ(b, "y");
    char c[64] = "aaaa";
    EXPECT_EQ(replace(c, "a", c + 2), 4);
    EXPECT_STREQ(c, "aaaaaaaa");
    char d[64] = "abcd\0zz";
    EXPECT_EQ(replace(d, "b", d + 5), 1);  // the move ends the rep at its first byte
    EXPECT_STREQ(d, "a");
}

// Many occurrences, growing and shrinking, in double-byte text: what one
// replacement at a time would give.
TEST(Replace, ManyOccurrences)
{
    std::string s;
    for (int i = 0; i < 3000; i++)
        s += i % 3 ? "表x" : "x漢";
    for (const char *rep : {"", "y", "yyy", "示示"}) {
        std::string want;
        int count = 0;
        for (size_t i = 0; i < s.size();) {
            if (s.compare(i, 1, "x") == 0 && count < 9999) {
                want += rep;
                count++;
                i++;
            } else {
                size_t k = (static_cast<unsigned char>(s[i]) >= 0x81) ? 2 : 1;
                want += s.substr(i, k);
                i += k;
            }
        }
        Buf b(s, want.size());
        EXPECT_EQ(replace(b.get(), "x", rep), count) << rep;
        EXPECT_EQ(b.str(), want) << rep;
    }
}
