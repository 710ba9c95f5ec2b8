// The console's output on the PC-9801 text screen: clearing, the cursor, and
// text going on at the cursor.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "progtest.h"
#include "screentest.h"

using namespace screentest;

TEST_F(Screen, ConsoleClearsAndPlacesTheCursor)
{
    far_ptr<uint16_t> vram = MK_FP(0xA000, 0x0000);
    vram[5] = 'q';
    out("abc");
    EXPECT_EQ(cursor(), std::make_pair(0, 3));
    out("\x1b[2J");
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(attr98(5), 0xE1);

    struct Case {
        std::string seq;
        int row, col;
    } cases[] = {
        {"\x1b[5;10H", 4, 9},
        {"\x1b[24;1H", 23, 0},
        {"\x1b[H", 0, 0},
        {"\x1b[3H", 2, 0},
        {"\x1b[;7H", 0, 6},
        {"\x1b[99;99H", 24, 79},  // kept on the screen
        {"\x1b[0;0f", 0, 0},
    };
    for (const Case &c : cases) {
        out(c.seq);
        EXPECT_EQ(cursor(), std::make_pair(c.row, c.col)) << progtest::hex(c.seq);
    }
    out("\x1b[2;3H--pgview--");
    EXPECT_EQ(text(1), "  --pgview--");
    // Sequences that set the cursor or attributes put no character on the
    // screen.
    out("\x1b[>5l\x1b[1mX");
    EXPECT_EQ(text(1), "  --pgview--X");
}

TEST_F(Screen, ConsoleTextGoesOnAtTheCursor)
{
    out("ab\rc\r\n\tx\r\n12345\tx\b\by");
    EXPECT_EQ(text(0), "cb");
    EXPECT_EQ(text(1), " " + std::string(7, ' ') + "x");
    EXPECT_EQ(text(2), "12345  yx");
    // Past column 80 the text goes on in the next line; a double-byte
    // character that does not fit in column 80 begins the next line.
    out("\x1b[10;1H" + std::string(79, '-') + "用x");
    EXPECT_EQ(line(9), std::string(79, '-') + " ");
    EXPECT_EQ(text(10), utf8(u8"用x"));
    EXPECT_EQ(cell98(799), 0x0020);
    EXPECT_EQ(cell98(800), 0x512D);
    EXPECT_EQ(cell98(801), 0xD12D);
    out("\x1b[12;1H" + std::string(80, '='));
    EXPECT_EQ(cursor(), std::make_pair(12, 0));
    // At the bottom the screen scrolls.
    out("\x1b[25;1Hlast\nnew");
    EXPECT_EQ(text(23), "last");
    EXPECT_EQ(text(24), "    new");  // LF alone keeps the column
    EXPECT_EQ(text(9), utf8(u8"用x"));
    // The second byte of a double-byte character is taken whatever it is,
    // also when it comes in a later write.
    out("\x1b[2J\x97");
    out("p");
    EXPECT_EQ(text(0), utf8(u8"用"));
}
