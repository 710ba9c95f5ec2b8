#include <gtest/gtest.h>
#include <string>

#include "progtest.h"
#include "sjstring.h"
#include "testbuf.h"

TEST(SjisLead, FirstBytesAre81To9FAndE0ToFC)
{
    for (int b = 0; b < 256; b++) {
        bool lead = (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
        EXPECT_EQ(sjis_lead(static_cast<unsigned char>(b)), lead ? 1 : 0) << "byte " << b;
    }
}

TEST(Kanjichk, ClassByWalkFromStart)
{
    struct Case {
        std::string s;
        int16_t i, cls;
    } cases[] = {
        {"A漢B", -1, -1}, {"A漢B", 0, 0}, {"A漢B", 1, 1}, {"A漢B", 2, 2},
        {"A漢B", 3, 0}, {"A漢B", 4, -1},
        {"\x61\x82", 1, 1},          // a first byte at the end, no second byte
        {"\x95\x5c", 1, 2},          // 5Ch as a second byte
        {"\x95\x95\x95", 2, 1},      // 95h as a second byte, then a first byte
        {"\xb1\x80\xa0\xfd", 3, 0},  // katakana, 80h, A0h, FDh are single bytes
        {"", 0, -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kanjichk(c.s.c_str(), c.i), c.cls) << progtest::hex(c.s) << " at " << c.i;
}

TEST(TopcharLastchar, FirstAndLastByteNotWhite)
{
    struct Case {
        std::string s;
        int16_t top, last;
    } cases[] = {
        {"   'AB  CD  ", 0x27, 0x44},
        {"", 0, 0},
        {" \t\n \n\t", 0, 0},
        {"\rA\r", 0x0d, 0x0d},     // carriage return is no white space
        {"東京", 0x93, 0x9e},       // ends in a second byte
        {"\x0c", 0x0c, 0x0c},
        {"\x81\x40", 0x81, 0x40},  // the full-width space is no white space
    };
    for (const auto &c : cases) {
        Buf b(c.s);  // exact size: nothing outside the string is read
        EXPECT_EQ(topchar(b.get()), c.top) << progtest::hex(c.s);
        EXPECT_EQ(lastchar(b.get()), c.last) << progtest::hex(c.s);
    }
}

TEST(Delspc, AllModes)
{
    const std::string p = "  AB  東京  千葉  埼玉  ";
    struct Case {
        std::string s;
        int16_t mode;
        std::string want;
    } cases[] = {
        {p, DELSPC_ALL, "AB東京千葉埼玉"},
        {p, DELSPC_COMPRESS, " AB 東京 千葉 埼玉 "},
        {p, DELSPC_HEAD, "AB  東京  千葉  埼玉  "},
        {p, DELSPC_TAIL, "  AB  東京  千葉  埼玉"},
        {p, DELSPC_BOTH, "AB  東京  千葉  埼玉"},
        {p, DELSPC_NEWLINE, p},
        {p, 6, p},
        {p, -1, p},
        {" \t\n", DELSPC_ALL, ""},
        {"\ra\r b", DELSPC_ALL, "\ra\rb"},
        // quotes in mode 1
        {"a  \"b  c\"  d", DELSPC_COMPRESS, "a \"b  c\" d"},
        {"a  \"b  c  d", DELSPC_COMPRESS, "a \"b  c  d"},
        {"x\"a  b\"\"c  d\"y  z", DELSPC_COMPRESS, "x\"a  b\"\"c  d\"y z"},
        {"a\t\nb", DELSPC_COMPRESS, "a b"},
        {"\n \t", DELSPC_COMPRESS, " "},
        {"", DELSPC_COMPRESS, ""},
        {"\t\n", DELSPC_HEAD, ""},
        {" \t\n ", DELSPC_BOTH, ""},
        {"a\r\n", DELSPC_TAIL, "a\r"},
        {"a\n\n", DELSPC_NEWLINE, "a\n"},
        {"a\r\n", DELSPC_NEWLINE, "a\r"},
        {"\n", DELSPC_NEWLINE, ""},
        {"a \r", DELSPC_BOTH, "a \r"},
    };
    for (const auto &c : cases) {
        Buf b(c.s);
        delspc(b.get(), c.mode);
        EXPECT_EQ(b.str(), c.want) << progtest::hex(c.s) << " mode " << c.mode;
    }
}

TEST(Delspc, EmptyStringStaysInsideItsByte)
{
    for (int16_t mode : {DELSPC_TAIL, DELSPC_BOTH, DELSPC_NEWLINE}) {
        // One byte from the heap: a byte touched before or after it is an error
        // under the sanitizers.
        Buf b("");
        delspc(b.get(), mode);
        EXPECT_EQ(b.str(), "");
    }
}
