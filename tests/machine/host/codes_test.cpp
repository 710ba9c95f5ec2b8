// The machine's code conversions: what a person types at a UTF-8 terminal,
// as the programs get it; Shift-JIS to the JIS codes that text memory holds;
// whole names between UTF-8 and Shift-JIS.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "host/codes.h"
#include "screentest.h"

using namespace screentest;

TEST_F(Screen, TypedUtf8ReachesProgramsAsShiftJis)
{
    struct Case {
        std::string typed;
        std::string got;
        std::string pending;
    } cases[] = {
        {"abc\n", "abc\n", ""},
        {utf8(u8"用語"), "\x97\x70\x8C\xEA", ""},
        {utf8(u8"ｱ~\\"), "\xB1~\\", ""},
        {"\xF0\x9F\x98\x80x", "?x", ""},  // no Shift-JIS code
        {"a\xE7\x94", "a", "\xE7\x94"},  // half a character waits for its rest
    };
    for (const Case &c : cases) {
        std::string pending;
        char buf[16];
        size_t n = code_from_utf8(c.typed.data(), c.typed.size(), buf, sizeof buf, pending);
        EXPECT_EQ(std::string(buf, n), c.got) << c.typed;
        EXPECT_EQ(pending, c.pending) << c.typed;
    }
    std::string pending = "\xE7\x94";
    char buf[4];
    size_t n = code_from_utf8("\xA8", 1, buf, sizeof buf, pending);
    EXPECT_EQ(std::string(buf, n), "\x97\x70");
    // What does not fit stays for the next call.
    n = code_from_utf8(utf8(u8"用語").data(), 6, buf, 3, pending);
    EXPECT_EQ(std::string(buf, n), "\x97\x70");
    n = code_from_utf8(nullptr, 0, buf, 3, pending);
    EXPECT_EQ(std::string(buf, n), "\x8C\xEA");
}

TEST(Codes, ShiftJisToJis)
{
    struct Case {
        uint8_t b1, b2;
        uint16_t jis;  // 0: none
    } cases[] = {
        {0x88, 0x9F, 0x3021},  // 亜
        {0x81, 0x40, 0x2121},  // the ideographic space
        {0x81, 0x5F, 0x2140},  // the full-width backslash
        {0x87, 0x40, 0x2D21},  // ①, the NEC row 13
        {0xF0, 0x40, 0x7521},  // the user-defined area
        {0xFA, 0x40, 0},       // an IBM extension: no JIS X 0208 code
        {0x82, 0x20, 0},       // no second byte
        {0x81, 0x7F, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(code_to_jis(c.b1, c.b2), c.jis) << std::hex << +c.b1 << " " << +c.b2;
}

TEST(Codes, WholeNamesOrNothing)
{
    struct Case {
        bool to_sjis;
        std::string in;
        size_t size;
        bool ok;
        std::string out;
    } cases[] = {
        {true, "\xE6\x97\xA5\xE6\x9C\xAC.txt", 16, true, "\x93\xFA\x96\x7B.txt"},  // 日本.txt
        {true, "a\\b~", 5, true, "a\\b~"},                                       // code page 932, not JIS X 0201
        {true, "\xEF\xBD\xB1", 2, true, "\xB1"},                                 // ｱ, exactly fitting
        {true, "\xEF\xBD\xB1", 1, false, ""},                                    // no room for it
        {true, "x\xF0\x9F\x98\x80", 16, false, ""},                              // no Shift-JIS code
        {false, "\x93\xFA\x96\x7B.txt", 16, true, "\xE6\x97\xA5\xE6\x9C\xAC.txt"},
        {false, "\\", 2, true, "\\"},
        {false, "\x93\xFA", 3, false, ""},  // 3 bytes in UTF-8
        {false, "ab\x81", 16, false, ""},   // a lone first byte
    };
    for (const Case &c : cases) {
        char out[16];
        memset(out, 'X', sizeof out);
        bool ok = c.to_sjis ? code_utf8_to_sjis(c.in.c_str(), out, c.size)
                            : code_sjis_to_utf8(c.in.c_str(), out, c.size);
        EXPECT_EQ(ok, c.ok) << c.in;
        if (ok) {
            EXPECT_EQ(std::string(out), c.out) << c.in;
        }
    }
}
