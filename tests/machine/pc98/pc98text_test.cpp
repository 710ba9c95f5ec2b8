// The PC-9801 text memory: its cells and attributes as the screen shows them.
#include <gtest/gtest.h>

#include <cstdint>

#include "dos.h"
#include "host/display.h"
#include "screentest.h"

using namespace screentest;

TEST_F(Screen, PowerOnShowsACleared98TextScreen)
{
    EXPECT_EQ(display_text_lines(), blank_screen());
    EXPECT_EQ(cell98(0), 0x0020);
    EXPECT_EQ(cell98(1999), 0x0020);
    EXPECT_EQ(attr98(0), 0xE1);
}

TEST_F(Screen, TextMemoryCellsShowAsWritten)
{
    far_ptr<uint16_t> vram = MK_FP(0xA000, 0x0000);
    vram[0] = 'A';
    vram[1] = 0x5C;  // the backslash of code page 932
    // 用, JIS 4Dh 51h: left cell 2Dh 51h, right cell 2Dh D1h.
    vram[2] = 0x512D;
    vram[3] = 0xD12D;
    vram[4] = 0x0097;  // a single byte of the graphic set
    vram[80 + 79] = 0x512D;  // a left half in column 79 pairs with column 0 below
    vram[160] = 0xD12D;
    vram[161] = 'x';
    vram[240] = 0xD12D;  // a right half alone
    EXPECT_EQ(text(0), utf8(u8"A\\用\u2595"));
    EXPECT_EQ(line(1), std::string(79, ' ') + utf8(u8"用"));
    EXPECT_EQ(text(2), "x");
    EXPECT_EQ(text(3), utf8(u8"用"));
    ShownCell c = display_cell(0, 2);
    EXPECT_EQ(c.half, Half::left);
    EXPECT_EQ(display_cell(0, 3).half, Half::right);
    EXPECT_EQ(c.ucs, 0x7528u);
}

TEST_F(Screen, TextAttributesGiveTheColours)
{
    far_ptr<uint8_t> attr = MK_FP(0xA200, 0x0000);
    far_ptr<uint16_t> vram = MK_FP(0xA000, 0x0000);
    for (int k = 0; k < 4; k++)
        vram[k] = 'a';
    attr[0] = 0x41;  // red
    attr[2] = 0x25;  // blue, reverse
    attr[4] = 0xE0;  // white, secret
    attr[6] = 0xE9;  // white, underlined
    EXPECT_EQ(display_cell(0, 0).fg, 0xFF0000u);
    EXPECT_EQ(display_cell(0, 1).fg, 0x000000u);
    EXPECT_EQ(display_cell(0, 1).bg, 0x0000FFu);
    EXPECT_EQ(display_cell(0, 2).ucs, static_cast<uint32_t>(' '));
    EXPECT_TRUE(display_cell(0, 3).underline);
    EXPECT_EQ(text(0), "aa a");  // the secret one shows nothing
}
