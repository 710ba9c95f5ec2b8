/*
 * Checks the in-place conversions between Shift-JIS and JIS three ways: against fixed pairs,
 * against each other over the whole code range, and against iconv as an independent source. The
 * small by-value wrappers let a conversion be written as an expression, and the range test decides
 * which byte pairs count as Shift-JIS. The round trips alone could not expose two conversions that
 * are wrong in matching ways; the fixed pairs and the iconv comparison can.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <iconv.h>

#include "kanjiconv.h"

namespace {

struct Pair {
    unsigned char a, b;
    bool operator==(const Pair &o) const { return a == o.a && b == o.b; }
};

// The test macros print a Pair through this operator when a comparison fails.
std::ostream &operator<<(std::ostream &os, const Pair &p)
{
    char s[8];
    snprintf(s, sizeof s, "%02X %02X", p.a, p.b);
    return os << s;
}

// The argument is a copy, so converting it in place leaves the caller's pair as it was.
Pair to_jis(Pair p)
{
    sjis_to_jis(&p.a, &p.b);
    return p;
}

Pair to_sjis(Pair p)
{
    jis_to_sjis(&p.a, &p.b);
    return p;
}

// First bytes give 31 + 16 = 47 values and second bytes 63 + 125 = 188. 47 * 188 = 8836 is also 94
// * 94, so the range has just as many codes as JIS has positions.
bool sjis_range(Pair p)
{
    return ((p.a >= 0x81 && p.a <= 0x9F) || (p.a >= 0xE0 && p.a <= 0xEF)) &&
           ((p.b >= 0x40 && p.b <= 0x7E) || (p.b >= 0x80 && p.b <= 0xFC));
}

// One two-byte character through iconv; false when iconv has no such character.
bool iconv_pair(iconv_t cd, Pair in, Pair *out)
{
    char ib[2] = {static_cast<char>(in.a), static_cast<char>(in.b)};
    char ob[8];
    char *ip = ib, *op = ob;
    size_t il = sizeof ib, ol = sizeof ob;
    // This call returns the descriptor to its initial state, so a character that failed earlier
    // cannot affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0)
        return false;
    // The output must be exactly two bytes, because only those are copied into the pair.
    if (sizeof ob - ol != 2)
        return false;
    *out = {static_cast<unsigned char>(ob[0]), static_cast<unsigned char>(ob[1])};
    return true;
}

}  // namespace

TEST(KanjiConv, WorkedValuesAndGaps)
{
    struct Case {
        Pair sjis, jis;
    } both_ways[] = {
        {{0x88, 0x9F}, {0x30, 0x21}},  // 亜
        {{0x81, 0x40}, {0x21, 0x21}},  // the first code
        {{0xEF, 0xFC}, {0x7E, 0x7E}},  // the last code position
        {{0x8A, 0x43}, {0x33, 0x24}},  // 海
        {{0x88, 0x7E}, {0x2F, 0x5F}},  // second bytes around the gap at 7Fh
        {{0x88, 0x80}, {0x2F, 0x60}},
        {{0x88, 0x9E}, {0x2F, 0x7E}},
        {{0x9F, 0xFC}, {0x5E, 0x7E}},  // first bytes around the katakana
        {{0xE0, 0x40}, {0x5F, 0x21}},
    };
    for (const auto &c : both_ways) {
        EXPECT_EQ(to_jis(c.sjis), c.jis) << "from " << c.sjis;
        EXPECT_EQ(to_sjis(c.jis), c.sjis) << "from " << c.jis;
    }
    // Outside JIS X 0208 the same arithmetic runs, keeping the low 8 bits.
    EXPECT_EQ(to_jis({0xFC, 0xFC}), (Pair{0x98, 0x7E}));
    EXPECT_EQ(to_jis({0x41, 0x42}), (Pair{0xA1, 0x23}));
}

TEST(KanjiConv, InPlaceInAString)
{
    // The test needs the literal compiled as Shift-JIS, the four bytes 88 9F 8A 43. In UTF-8 it
    // would have six bytes and the offsets below would split the characters.
    char s[] = "亜海";
    auto *u = reinterpret_cast<unsigned char *>(s);
    sjis_to_jis(u, u + 1);
    sjis_to_jis(u + 2, u + 3);
    EXPECT_EQ(std::string(s), "\x30\x21\x33\x24");
    jis_to_sjis(u, u + 1);
    jis_to_sjis(u + 2, u + 3);
    EXPECT_EQ(std::string(s), "亜海");
}

TEST(KanjiConv, RoundTripsEveryCode)
{
    for (int j1 = 0x21; j1 <= 0x7E; j1++)
        for (int j2 = 0x21; j2 <= 0x7E; j2++) {
            Pair j{static_cast<unsigned char>(j1), static_cast<unsigned char>(j2)};
            Pair s = to_sjis(j);
            // Checking the range as well catches a result that converts back correctly but is no
            // Shift-JIS code.
            ASSERT_TRUE(sjis_range(s)) << j << " -> " << s;
            ASSERT_EQ(to_jis(s), j);
        }
    int n = 0;
    for (int s1 = 0; s1 < 256; s1++)
        for (int s2 = 0; s2 < 256; s2++) {
            Pair s{static_cast<unsigned char>(s1), static_cast<unsigned char>(s2)};
            if (!sjis_range(s))
                continue;
            n++;
            ASSERT_EQ(to_sjis(to_jis(s)), s);
        }
    // The count guards the range test itself: if it were too narrow, the loop would skip codes
    // without any failure.
    EXPECT_EQ(n, 94 * 94);
}

// The C library's tables: EUC-JP is JIS X 0208 with 80h added to both bytes.
TEST(KanjiConv, AgreesWithTheCLibrary)
{
    iconv_t to_euc = iconv_open("EUC-JP", "SHIFT_JIS");
    iconv_t to_sj = iconv_open("SHIFT_JIS", "EUC-JP");
    ASSERT_NE(to_euc, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(to_sj, reinterpret_cast<iconv_t>(-1));
    int assigned = 0;
    for (int j1 = 0x21; j1 <= 0x7E; j1++)
        for (int j2 = 0x21; j2 <= 0x7E; j2++) {
            Pair j{static_cast<unsigned char>(j1), static_cast<unsigned char>(j2)};
            Pair euc{static_cast<unsigned char>(j1 + 0x80), static_cast<unsigned char>(j2 + 0x80)};
            Pair s = to_sjis(j);
            // Both start as zeros, since iconv_pair leaves its output untouched when it returns
            // false.
            Pair got_euc{}, got_sj{};
            bool a = iconv_pair(to_euc, s, &got_euc);
            bool b = iconv_pair(to_sj, euc, &got_sj);
            // Both directions know the character, or neither does.
            ASSERT_EQ(a, b) << "JIS " << j;
            if (!a)
                continue;
            assigned++;
            EXPECT_EQ(got_euc, euc) << "Shift-JIS " << s;
            EXPECT_EQ(got_sj, s) << "EUC-JP " << euc;
            EXPECT_EQ(to_jis(got_sj), j);
        }
    // Positions unknown to both directions are skipped above, so without this total the test would
    // pass even if iconv converted nothing.
    EXPECT_EQ(assigned, 6879);  // the characters of JIS X 0208
    iconv_close(to_euc);
    iconv_close(to_sj);
}
