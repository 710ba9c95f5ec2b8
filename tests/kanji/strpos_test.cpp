#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

int kanji_strpos(const char *s, char ch);
int byte_strpos(const char *s, int ch);

namespace {

// The string in a heap block of exactly its size, so that a read past the NUL
// is caught by the address sanitizer.
std::unique_ptr<char[]> exact(const std::string &s)
{
    std::unique_ptr<char[]> p(new char[s.size() + 1]);
    memcpy(p.get(), s.c_str(), s.size() + 1);
    return p;
}

}  // namespace

TEST(StrPos, CharacterAndByteSearches)
{
    struct Case {
        std::string s;
        char ch;
        int kanji, byte;
    } cases[] = {
        {"空と海ABCDE", 'C', 8, 5},  // C is also the second byte of 海
        {"海", 'C', -1, 1},          // a second byte never matches
        {"空と海ABCDE", 'A', 6, 6},
        {"空と海ABCDE", 'Z', -1, -1},
        {"", 'C', -1, -1},
        {"AB\x8A", 'C', -1, -1},       // ends in a lone first byte
        {"\x8A", '\0', -1, -1},
        {"ｱｲC", 'C', 2, 2},           // single-byte katakana are single bytes
        {"ABC", 'A', 0, 0},
        {"x\xA1y", '\xA1', 1, 1},     // a byte of 80h or above, passed as the same char
    };
    for (const auto &c : cases) {
        auto s = exact(c.s);
        EXPECT_EQ(kanji_strpos(s.get(), c.ch), c.kanji) << c.s;
        EXPECT_EQ(byte_strpos(s.get(), static_cast<unsigned char>(c.ch)), c.byte) << c.s;
    }
}
