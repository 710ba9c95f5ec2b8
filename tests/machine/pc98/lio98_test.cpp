// The machine's graphics BIOS: each service on a parameter block laid out
// byte by byte, seen in the graphics memory and on the monitor.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "core/board.h"
#include "host/display.h"
#include "pc98/gscreen98.h"
#include "core/interrupt.h"
#include "pc98/lio98.h"
#include "core/memory.h"

namespace {

constexpr uint16_t BLOCK_SEG = 0x3000;  // where the tests put their blocks
constexpr uint16_t DATA_SEG = 0x4000;   // tiles and images

// A block built field by field: bytes and little-endian words at offsets.
struct Fields {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(32, 0);
    Fields &b(int at, int v)
    {
        bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(v);
        return *this;
    }
    Fields &w(int at, int v)
    {
        b(at, v & 0xFF);
        return b(at + 1, (v >> 8) & 0xFF);
    }
};

struct Lio : ::testing::Test {
    void SetUp() override
    {
        machine_boot(Board::pc98);
        // The vectors from the ROM's entry table, as a program installs them.
        for (int i = 0; i < 16; i++)
            int_set_vector(static_cast<uint8_t>(0xA0 + i), LIO_ROM_SEGMENT,
                           mem_read16(mem_linear(LIO_ROM_SEGMENT, static_cast<uint16_t>(6 + 4 * i))));
        ASSERT_EQ(call(0xA0, Fields{}).ax, 0);
    }

    // Raises interrupt n with the block at DS:BX; the registers as it left them.
    static Cpu call(int n, const Fields &f, uint16_t bx = 0x0010)
    {
        mem_put(mem_linear(BLOCK_SEG, bx), f.bytes.data(), f.bytes.size());
        Cpu cpu{0, bx, 0, 0, 0, 0, BLOCK_SEG, 0, 0};
        int_raise(static_cast<uint8_t>(n), cpu);
        return cpu;
    }

    static void ok(int n, const Fields &f)
    {
        Cpu cpu = call(n, f);
        EXPECT_EQ(cpu.ax, 0) << "int " << std::hex << n;
        EXPECT_FALSE(cpu.flags & FLAG_CF);
    }

    static void refused(int n, const Fields &f, uint16_t code = LIO_ILLEGAL)
    {
        Cpu cpu = call(n, f);
        EXPECT_EQ(cpu.ax, code) << "int " << std::hex << n;
        EXPECT_TRUE(cpu.flags & FLAG_CF);
    }

    static void screen(int mode, int sw, int active, int display)
    {
        ok(0xA1, Fields{}.b(0, mode).b(1, sw).b(2, active).b(3, display));
    }
    static void view(int x1, int y1, int x2, int y2, int area = 0xFF, int border = 0xFF)
    {
        ok(0xA2, Fields{}.w(0, x1).w(2, y1).w(4, x2).w(6, y2).b(8, area).b(9, border));
    }
    static void pset(int x, int y, int c) { ok(0xA6, Fields{}.w(0, x).w(2, y).b(4, c)); }
    static Fields line(int x1, int y1, int x2, int y2, int c, int kind)
    {
        return Fields{}.w(0, x1).w(2, y1).w(4, x2).w(6, y2).b(8, c).b(9, kind);
    }
    static int point(int x, int y) { return call(0xAF, Fields{}.w(0, x).w(2, y)).ax; }

    static void data(uint16_t off, std::initializer_list<uint8_t> bytes)
    {
        for (uint8_t b : bytes)
            mem_write8(mem_linear(DATA_SEG, off++), b);
    }

    // Dots of the graphics memory (its first 400 lines) with value v in the
    // rectangle, corners included.
    static int count(uint8_t v, int x1 = 0, int y1 = 0, int x2 = 639, int y2 = 399)
    {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                n += gscreen98_dot(x, y) == v;
        return n;
    }
};

}  // namespace

TEST_F(Lio, EntryTableLeadsToSixteenRoutinesAndTheMonitorShowsTheScreen)
{
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(mem_read16(mem_linear(LIO_ROM_SEGMENT, static_cast<uint16_t>(8 + 4 * i))), 0) << i;
        for (int j = 0; j < i; j++)
            EXPECT_NE(mem_read16(mem_linear(LIO_ROM_SEGMENT, static_cast<uint16_t>(6 + 4 * i))),
                      mem_read16(mem_linear(LIO_ROM_SEGMENT, static_cast<uint16_t>(6 + 4 * j))));
    }
    const GraphicsScreen *g = display_graphics();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, 640);
    EXPECT_EQ(g->height, 400);
    pset(5, 7, 2);
    EXPECT_EQ(g->pixel(5, 7), 0xFF0000u);
    EXPECT_EQ(g->pixel(6, 7), 0x000000u);
}

TEST_F(Lio, PointSetAndPointReadTheActivePageInsideTheView)
{
    pset(0, 0, 1);
    pset(639, 399, 7);
    pset(640, 0, 7);   // off the screen
    pset(-1, 5, 7);
    pset(100, 100, 0xFF);  // the foreground colour, 7
    EXPECT_EQ(gscreen98_dot(0, 0), 1);
    EXPECT_EQ(gscreen98_dot(639, 399), 7);
    EXPECT_EQ(count(0), 640 * 400 - 3);
    EXPECT_EQ(point(100, 100), 7);
    EXPECT_EQ(point(101, 100), 0);
    EXPECT_EQ(point(640, 0), 0xFF);
    Cpu cpu = call(0xAF, Fields{}.w(0, 0).w(2, 0));
    EXPECT_EQ(cpu.ax, 0x0001);  // AH 0
}

TEST_F(Lio, ScreenModesPagesAndSwitch)
{
    const GraphicsScreen *g = display_graphics();
    // 200 lines, page 1 drawn and shown: its lines lie in 200 to 399 and
    // fill the monitor line by line twice.
    screen(0, 0, 1, 2);
    view(0, 0, 639, 199);
    pset(3, 10, 4);
    EXPECT_EQ(gscreen98_dot(3, 210), 4);
    EXPECT_EQ(point(3, 10), 4);
    EXPECT_EQ(g->pixel(3, 20), 0x00FF00u);
    EXPECT_EQ(g->pixel(3, 21), 0x00FF00u);
    EXPECT_EQ(g->pixel(3, 22), 0x000000u);
    // Page 0 shown: the dot is not on it.
    screen(0xFF, 0xFF, 0xFF, 1);
    EXPECT_EQ(g->pixel(3, 20), 0x000000u);
    // Switch 1 hides the graphics; the memory stays.
    screen(3, 1, 0, 1);
    pset(1, 1, 7);
    EXPECT_EQ(g->pixel(1, 1), 0x000000u);
    screen(3, 0, 0, 1);
    EXPECT_EQ(g->pixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(g->pixel(3, 210), 0x00FF00u);  // page 1 of the 200-line mode, as 400 lines
    // What the mode cannot take changes nothing.
    refused(0xA1, Fields{}.b(0, 4).b(1, 0).b(2, 0).b(3, 1));
    refused(0xA1, Fields{}.b(0, 3).b(1, 0).b(2, 1).b(3, 1));  // one page at 400 lines
    refused(0xA1, Fields{}.b(0, 3).b(1, 2).b(2, 0).b(3, 1));
    EXPECT_EQ(g->pixel(1, 1), 0xFFFFFFu);
}

TEST_F(Lio, MonochromeModesDrawOnePlaneAndShowTheMaskedPlanes)
{
    const GraphicsScreen *g = display_graphics();
    pset(10, 10, 4);  // colour: the green plane only
    screen(2, 0, 1, 2);  // plane 1 (red) drawn and shown
    pset(10, 10, 5);
    pset(11, 10, 0);
    EXPECT_EQ(gscreen98_dot(10, 10), 4 | 2);
    EXPECT_EQ(point(10, 10), 1);
    EXPECT_EQ(g->pixel(10, 10), 0xFFFFFFu);
    screen(0xFF, 0xFF, 0xFF, 1);  // the blue plane shown: nothing there
    EXPECT_EQ(g->pixel(10, 10), 0x000000u);
    screen(0xFF, 0xFF, 0xFF, 4);
    EXPECT_EQ(g->pixel(10, 10), 0xFFFFFFu);
}

TEST_F(Lio, ViewClipsFillsAndFramesOutsideItself)
{
    view(50, 40, 20, 30, 2, 3);  // corners in any order
    EXPECT_EQ(count(2), 31 * 11);
    EXPECT_EQ(count(2, 20, 30, 50, 40), 31 * 11);
    EXPECT_EQ(count(3), 2 * 33 + 2 * 11);
    EXPECT_EQ(gscreen98_dot(19, 29), 3);
    EXPECT_EQ(gscreen98_dot(51, 41), 3);
    pset(19, 35, 7);
    pset(20, 35, 7);
    EXPECT_EQ(gscreen98_dot(19, 35), 3);
    EXPECT_EQ(gscreen98_dot(20, 35), 7);
    EXPECT_EQ(point(19, 35), 0xFF);
    // A view past the page is cut to it; one wholly outside is refused.
    view(600, 300, 900, 900);
    ok(0xA7, line(0, 399, 639, 399, 6, 0));
    EXPECT_EQ(count(6), 40);
    refused(0xA2, Fields{}.w(0, 700).w(2, 0).w(4, 800).w(6, 10).b(8, 0xFF).b(9, 0xFF));
}

TEST_F(Lio, ColoursGiveTheForegroundAndClearFillsTheViewWithTheBackground)
{
    // Offset 0 is not a field of the colour service.
    ok(0xA3, Fields{}.b(0, 0x77).b(1, 1).b(2, 0).b(3, 2).b(4, 0));
    view(10, 10, 19, 14);
    ok(0xA5, Fields{});
    EXPECT_EQ(count(1), 50);
    ok(0xA7, line(0, 12, 639, 12, 0xFF, 0));
    EXPECT_EQ(count(2), 10);
    // FFh keeps a colour; a palette mode past 1 is refused.
    ok(0xA3, Fields{}.b(1, 0xFF).b(2, 0xFF).b(3, 0xFF).b(4, 0xFF));
    pset(11, 11, 0xFF);
    EXPECT_EQ(gscreen98_dot(11, 11), 2);
    refused(0xA3, Fields{}.b(1, 0).b(2, 0).b(3, 7).b(4, 2));
}

TEST_F(Lio, PalettesChangeWhatTheMonitorShows)
{
    const GraphicsScreen *g = display_graphics();
    pset(0, 0, 1);
    pset(1, 0, 3);
    ok(0xA4, Fields{}.b(0, 1).b(1, 2));
    EXPECT_EQ(g->pixel(0, 0), 0xFF0000u);
    EXPECT_EQ(g->pixel(1, 0), 0xFF00FFu);
    EXPECT_EQ(gscreen98_dot(0, 0), 1);  // the memory is as it was
    refused(0xA4, Fields{}.b(0, 8).b(1, 2));  // 8 colours: palettes 0 to 7
    ok(0xA4, Fields{}.b(0, 0xFF));
    EXPECT_EQ(g->pixel(0, 0), 0x0000FFu);
    // 16 colours: the intensity plane counts, codes 8 to 15 are grey and dark shades.
    ok(0xA3, Fields{}.b(1, 0).b(2, 0).b(3, 15).b(4, 1));
    pset(2, 0, 9);
    pset(3, 0, 8);
    EXPECT_EQ(g->pixel(2, 0), 0x000080u);
    EXPECT_EQ(g->pixel(3, 0), 0x808080u);
    ok(0xA4, Fields{}.b(0, 15).b(1, 12));
}

TEST_F(Lio, LinesBoxesStylesAndTiles)
{
    ok(0xA7, line(0, 0, 10, 5, 1, 0));
    EXPECT_EQ(count(1), 11);
    EXPECT_EQ(gscreen98_dot(10, 5), 1);
    ok(0xA7, line(100, 100, 100, 100, 1, 0));  // one dot
    EXPECT_EQ(count(1), 12);
    ok(0xA7, line(30, 20, 20, 10, 2, 1));  // box outline, corners in any order
    EXPECT_EQ(count(2), 2 * 11 + 2 * 9);
    EXPECT_EQ(count(0, 21, 11, 29, 19), 81);
    ok(0xA7, line(40, 10, 49, 19, 3, 2));
    EXPECT_EQ(count(3, 40, 10, 49, 19), 100);

    // Switch 1: the style, bit 15 first; here F00Fh along 32 dots.
    ok(0xA7, line(0, 50, 31, 50, 4, 0).b(10, 1).w(11, 0xF00F));
    for (int x = 0; x < 32; x++)
        EXPECT_EQ(gscreen98_dot(x, 50), (x % 16 < 4 || x % 16 >= 12) ? 4 : 0) << x;

    // Switch 2, a filled box with a tile: rows of 3 bytes (blue, red, green).
    data(0x0200, {0xF0, 0x0F, 0x00, 0x00, 0x00, 0xFF});
    ok(0xA7, line(0, 60, 15, 63, 0, 2).b(10, 2).b(13, 6).w(14, 0x0200).w(16, DATA_SEG));
    EXPECT_EQ(gscreen98_dot(0, 60), 1);
    EXPECT_EQ(gscreen98_dot(4, 60), 2);
    EXPECT_EQ(gscreen98_dot(8, 60), 1);
    EXPECT_EQ(gscreen98_dot(3, 61), 4);
    EXPECT_EQ(gscreen98_dot(3, 62), 1);
    refused(0xA7, line(0, 0, 1, 1, 1, 3));
    refused(0xA7, line(0, 0, 1, 1, 1, 0).b(10, 2));
}

TEST_F(Lio, CirclesOutlinesFillsAndArcs)
{
    ok(0xA8, Fields{}.w(0, 300).w(2, 100).w(4, 100).w(6, 50).b(8, 2).b(9, 0));
    for (auto [x, y] : {std::pair{400, 100}, {200, 100}, {300, 50}, {300, 150}})
        EXPECT_EQ(gscreen98_dot(x, y), 2) << x << "," << y;
    EXPECT_EQ(count(2, 0, 0, 299, 99), count(2, 301, 101, 639, 399));  // symmetric
    EXPECT_EQ(count(2, 200, 50, 400, 150), count(2));
    EXPECT_EQ(gscreen98_dot(300, 100), 0);
    int outline = count(2);

    // Flag 20h: filled with the fill byte's colour, the outline over it.
    ok(0xA8, Fields{}.w(0, 300).w(2, 100).w(4, 100).w(6, 50).b(8, 2).b(9, 0x20).b(18, 5));
    EXPECT_EQ(count(2), outline);
    EXPECT_EQ(gscreen98_dot(300, 100), 5);
    EXPECT_EQ(gscreen98_dot(390, 100), 5);
    EXPECT_EQ(gscreen98_dot(300, 60), 5);
    EXPECT_EQ(count(5, 0, 0, 639, 49) + count(5, 0, 151, 639, 399), 0);

    // Flag 01h: the quarter from the right (0 degrees) to the top (90).
    ok(0xA8, Fields{}.w(0, 100).w(2, 300).w(4, 40).w(6, 40).b(8, 6).b(9, 1)
                 .w(10, 200).w(12, 300).w(14, 100).w(16, 0));
    EXPECT_EQ(gscreen98_dot(140, 300), 6);
    EXPECT_EQ(gscreen98_dot(100, 260), 6);
    EXPECT_GT(count(6, 101, 261, 140, 299), 0);
    EXPECT_EQ(count(6, 0, 301, 639, 399) + count(6, 0, 200, 99, 399), 0);
    refused(0xA8, Fields{}.w(4, -1).w(6, 5).b(8, 1));
}

TEST_F(Lio, PaintFillsInsideTheBorderUsingTheWorkArea)
{
    ok(0xA7, line(0, 0, 200, 100, 2, 1));
    ok(0xA7, line(50, 20, 60, 30, 4, 2));  // an island of another colour inside
    // The work area: DS:06A0h up to DS:0FF0h of the block's segment.
    ok(0xA9, Fields{}.w(0, 10).w(2, 10).b(4, 1).b(5, 2).w(6, 0x0FF0).w(8, 0x06A0));
    EXPECT_EQ(count(1), 199 * 99);
    EXPECT_EQ(count(4), 0);  // the island is painted over: only the border stops
    EXPECT_EQ(count(1, 201, 0, 639, 399) + count(1, 0, 101, 639, 399), 0);
    EXPECT_EQ(count(2), 2 * 201 + 2 * 99);

    // Starting on the border paints nothing.
    ok(0xA9, Fields{}.w(0, 0).w(2, 0).b(4, 6).b(5, 2).w(6, 0x0FF0).w(8, 0x06A0));
    EXPECT_EQ(count(6), 0);
}

TEST_F(Lio, PaintReportsAWorkAreaTooSmall)
{
    // A row over a comb: the span of the row finds 20 runs below it, more
    // than a work area of two slots can keep.
    ok(0xA7, line(0, 29, 41, 29, 7, 0));
    ok(0xA7, line(0, 41, 41, 41, 7, 0));
    ok(0xA7, line(41, 29, 41, 41, 7, 0));
    for (int x = 0; x <= 40; x += 2)
        ok(0xA7, line(x, 31, x, 40, 7, 0));
    refused(0xA9, Fields{}.w(0, 1).w(2, 30).b(4, 3).b(5, 7).w(6, 0x0108).w(8, 0x0100), LIO_NO_ROOM);
    EXPECT_EQ(count(3, 0, 30, 40, 30), 41);
    refused(0xA9, Fields{}.w(0, 1).w(2, 30).b(4, 3).b(5, 7).w(6, 0x0100).w(8, 0x0100));
}

TEST_F(Lio, TilePaintFillsWithThePattern)
{
    ok(0xA7, line(0, 0, 200, 100, 6, 1));
    data(0x0300, {0x80, 0x80, 0x00});
    ok(0xAA, Fields{}.w(0, 10).w(2, 10).b(4, 0x55).b(5, 3).w(6, 0x0300).w(8, DATA_SEG).b(10, 6)
                 .w(16, 0x0FF0).w(18, 0x06A0));
    // One dot in eight, blue and red: colour 3, in every row inside the box.
    EXPECT_EQ(count(3), 24 * 99);
    EXPECT_EQ(count(3, 8, 1, 8, 99), 99);
    EXPECT_EQ(count(0, 1, 1, 199, 99), 199 * 99 - 24 * 99);
    EXPECT_EQ(count(6), 2 * 201 + 2 * 99);
}

TEST_F(Lio, GetAndPutAnImage)
{
    ok(0xA7, line(300, 10, 320, 30, 5, 1));
    pset(310, 20, 2);
    // 21 x 21 dots in 8 colours: 4 + 21 rows x 3 planes x 3 bytes.
    refused(0xAB, Fields{}.w(0, 300).w(2, 10).w(4, 320).w(6, 30).w(8, 0x0400).w(10, DATA_SEG).w(12, 192));
    EXPECT_EQ(mem_read8(mem_linear(DATA_SEG, 0x0400)), 0);
    ok(0xAB, Fields{}.w(0, 300).w(2, 10).w(4, 320).w(6, 30).w(8, 0x0400).w(10, DATA_SEG).w(12, 193));
    auto at = [](int k) { return mem_read8(mem_linear(DATA_SEG, static_cast<uint16_t>(0x0400 + k))); };
    EXPECT_EQ(at(0) | at(1) << 8, 21);
    EXPECT_EQ(at(2) | at(3) << 8, 21);
    // Row 0: blue and green planes all set (colour 5), red clear.
    EXPECT_EQ(at(4), 0xFF);
    EXPECT_EQ(at(6), 0xF8);
    EXPECT_EQ(at(7), 0x00);
    EXPECT_EQ(at(10), 0xFF);
    // Row 10, red plane: the dot at x 310 (bit 5 of the second byte).
    EXPECT_EQ(at(4 + 10 * 9 + 3 + 1), 0x20);
    EXPECT_EQ(at(193), 0);

    Fields put = Fields{}.w(0, 400).w(2, 80).w(4, 0x0400).w(6, DATA_SEG).w(8, 200).b(10, 0).b(11, 0);
    ok(0xAC, put);
    for (int y = 0; y < 21; y++)
        for (int x = 0; x < 21; x++)
            ASSERT_EQ(gscreen98_dot(400 + x, 80 + y), gscreen98_dot(300 + x, 10 + y)) << x << "," << y;
    ok(0xAC, put.b(10, 4));  // xor over itself
    EXPECT_EQ(count(0, 400, 80, 420, 100), 21 * 21);
    ok(0xAC, put.b(10, 0).b(11, 1).b(12, 6).b(13, 1));  // the image's dots yellow, the rest blue
    EXPECT_EQ(count(6, 400, 80, 420, 100), 4 * 20 + 1);
    EXPECT_EQ(count(1, 400, 80, 420, 100), 19 * 19 - 1);
    refused(0xAC, put.w(8, 192));
    refused(0xAC, put.w(8, 200).b(10, 5));
}

TEST_F(Lio, KanjiPutsTheCharacterOfItsJisCode)
{
    // 若 is JIS 3C63h: cell byte at offset 4, row byte at 5.
    ok(0xAD, Fields{}.w(0, 300).w(2, 10).b(4, 0x63).b(5, 0x3C).b(6, 0).b(7, 1).b(8, 3).b(9, 0));
    // Its 16 x 16 glyph in GNU Unifont's Japanese shapes.
    const char *rows = "081008107FFE0810010001007FFE020004000FF818086808080808080FF80000";
    int lit = 0;
    for (int r = 0; r < 16; r++) {
        unsigned v = static_cast<unsigned>(std::stoul(std::string(rows + 4 * r, 4), nullptr, 16));
        for (int c = 0; c < 16; c++) {
            bool on = v >> (15 - c) & 1;
            lit += on;
            ASSERT_EQ(gscreen98_dot(300 + c, 10 + r), on ? 3 : 0) << r << "," << c;
        }
    }
    EXPECT_EQ(count(3), lit);
    // Colour switch 0: the foreground and background of the colour service.
    ok(0xA3, Fields{}.b(1, 1).b(2, 0).b(3, 6).b(4, 0));
    ok(0xAD, Fields{}.w(0, 0).w(2, 0).w(4, 0x3C63).b(6, 0).b(7, 0));
    EXPECT_EQ(count(6, 0, 0, 15, 15), lit);
    EXPECT_EQ(count(1, 0, 0, 15, 15), 256 - lit);
    refused(0xAD, Fields{}.w(0, 0).w(2, 0).w(4, 0x1F22).b(6, 0).b(7, 0));  // no character
}

TEST_F(Lio, RollMovesTheWholePageAround)
{
    pset(10, 10, 4);
    pset(639, 399, 2);
    ok(0xAE, Fields{}.w(0, -100).w(2, 0).b(4, 0));  // down 100
    EXPECT_EQ(gscreen98_dot(10, 110), 4);
    EXPECT_EQ(gscreen98_dot(639, 99), 2);
    ok(0xAE, Fields{}.w(0, 0).w(2, 200).b(4, 0));  // left 200
    EXPECT_EQ(gscreen98_dot(450, 110), 4);
    EXPECT_EQ(gscreen98_dot(439, 99), 2);
    EXPECT_EQ(count(0), 640 * 400 - 2);
    // Flag 1: what rolls in is the background.
    ok(0xA3, Fields{}.b(1, 5).b(2, 0).b(3, 7).b(4, 0));
    ok(0xAE, Fields{}.w(0, 10).w(2, 0).b(4, 1));
    EXPECT_EQ(gscreen98_dot(450, 100), 4);
    EXPECT_EQ(count(5), 640 * 10);
    EXPECT_EQ(count(5, 0, 390, 639, 399), 640 * 10);
}
