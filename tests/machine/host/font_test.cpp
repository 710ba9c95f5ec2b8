// The monitor's font: glyphs of both widths with their dots where the width
// puts them, the Japanese shapes before the plain font's, and none for a code
// the font lacks.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/font.h"

TEST(Font, GlyphsOfBothWidthsTheJapaneseShapesFirst)
{
    ASSERT_TRUE(font_found()) << FONT_FILE << " (Debian package unifont)";
    struct Case {
        uint32_t ucs;
        int width;
        int row;        // a row to look at
        uint16_t dots;  // its dots, the leftmost in bit 15
    } cases[] = {
        {'A', 8, 5, 0x2400},
        {0xFF71, 8, -1, 0},        // ｱ
        {0x82E5, 16, 0, 0x0810},   // 若 in its Japanese shape
        {0x82E5, 16, 2, 0x7FFE},
        {0x2A6B2, 16, 0, 0x3CF8},  // beyond 16 bits
        {0x10FFFF, 0, -1, 0},      // none
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ucs);
        FontGlyph g = font_glyph(c.ucs);
        EXPECT_EQ(g.width, c.width);
        uint16_t any = 0;
        for (uint16_t r : g.rows)
            any |= r;
        EXPECT_EQ(any != 0, c.width != 0);
        if (c.width == 8) {
            EXPECT_EQ(any & 0x00FF, 0);  // a narrow glyph in the left half
        }
        if (c.row >= 0) {
            EXPECT_EQ(g.rows[c.row], c.dots);
        }
    }
}
