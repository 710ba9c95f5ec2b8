/*
 * Checks how character set names map to a code page and how a byte is classed under it. The class
 * depends on the code page, the byte and the last argument, which is 0 for a byte standing first
 * and 1 for one after a lead byte. Results are -1 for no class, 0 for a single byte, 1 for a lead
 * byte and 2 for a second byte.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "mbctype.h"

// Case is ignored but the whole name must match: SHIFT_JISX0213 begins with SHIFT_JIS and still
// gives the single-byte page.
TEST(MbCtype, CodePageFromCharacterSet)
{
    struct Case {
        const char *codeset;
        int cp;
    } cases[] = {
        {"SHIFT_JIS", MB_CP_932}, {"shift_jis", MB_CP_932}, {"SJIS", MB_CP_932},
        {"CP932", MB_CP_932},     {"MS932", MB_CP_932},     {"WINDOWS-31J", MB_CP_932},
        {"UTF-8", MB_CP_SINGLE},  {"ANSI_X3.4-1968", MB_CP_SINGLE},
        {"EUC-JP", MB_CP_SINGLE}, {"ISO-8859-1", MB_CP_SINGLE},
        {"SHIFT_JISX0213", MB_CP_SINGLE}, {"", MB_CP_SINGLE}, {nullptr, MB_CP_SINGLE},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mb_codepage_for(c.codeset), c.cp) << (c.codeset ? c.codeset : "(null)");
}

TEST(MbCtype, ByteTypes)
{
    struct Case {
        unsigned c;
        int dbcs, sbcs;  // under code page 932, under a single-byte code page
    } cases[] = {
        {0x00, -1, -1}, {0x09, -1, -1}, {0x1F, -1, -1},  // control bytes have no class
        {0x20, 0, 0},   {0x41, 0, 0},   {0x53, 0, 0},   {0x7E, 0, 0},
        {0x7F, -1, -1}, {0x80, -1, -1},
        {0x81, 1, -1},  {0x91, 1, -1},  {0x9F, 1, -1},
        {0xA0, -1, -1}, {0xA1, 0, -1},  {0xDF, 0, -1},  // single-byte katakana
        {0xE0, 1, -1},  {0xFC, 1, -1},
        {0xFD, -1, -1}, {0xFF, -1, -1},
        {0xFFFFFF8Au, 1, -1},  // a char sign-extended: its low 8 bits count
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mb_bytetype_in(MB_CP_932, c.c, 0), c.dbcs) << std::hex << c.c;
        EXPECT_EQ(mb_bytetype_in(MB_CP_SINGLE, c.c, 0), c.sbcs) << std::hex << c.c;
    }
}

// Position decides the class: 0x53 is 0 when it stands first but 2 here.
TEST(MbCtype, SecondBytes)
{
    struct Case {
        unsigned c;
        int dbcs;
    } cases[] = {
        {0x3F, -1}, {0x40, 2}, {0x53, 2}, {0x7E, 2}, {0x7F, -1},
        {0x80, 2},  {0xFC, 2}, {0xFD, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mb_bytetype_in(MB_CP_932, c.c, 1), c.dbcs) << std::hex << c.c;
        // A single-byte page has no second bytes, so even 0x40 gives -1.
        EXPECT_EQ(mb_bytetype_in(MB_CP_SINGLE, c.c, 1), -1) << std::hex << c.c;
    }
}

// Choosing the code page leaves the program in the locale it started in.
TEST(MbCtype, ChoiceKeepsTheProgramsLocale)
{
    // The result depends on the environment, so either page is accepted.
    int cp = mb_codepage();
    EXPECT_TRUE(cp == MB_CP_932 || cp == MB_CP_SINGLE);
    // A null locale only asks for the current one, without setting it.
    EXPECT_EQ(std::string(setlocale(LC_ALL, nullptr)), "C");
    EXPECT_EQ(mb_codepage(), cp);
}
