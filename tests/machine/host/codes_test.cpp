// What a person types at a UTF-8 terminal, as the programs get it.
#include <gtest/gtest.h>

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
