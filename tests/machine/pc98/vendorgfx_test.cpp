// The vendor graphics library: its mode, colour, position, lines and clear.
#include <gtest/gtest.h>

#include "core/board.h"
#include "host/display.h"
#include "pc98/gscreen98.h"
#include "vendorgfx.h"

namespace {

// Draws through the library's calls and checks the dots in the graphics memory and on the monitor.
// Every test boots a fresh PC-98, and the mode must be set before a line is drawn. The library
// keeps the colour and the current position between calls, so each line starts where the one
// before it ended.
struct Gfx : ::testing::Test {
    void SetUp() override { machine_boot(Board::pc98); }
};

int count(int color)
{
    int k = 0;
    for (int y = 0; y < GSCREEN98_HEIGHT; y++)
        for (int x = 0; x < GSCREEN98_WIDTH; x++)
            k += gscreen98_dot(x, y) == color;
    return k;
}

}  // namespace

TEST_F(Gfx, ModeShowsTheScreenAndStartupModeGivesItBack)
{
    const GraphicsScreen *before = display_graphics();
    EXPECT_EQ(gfx_mode(3), 0);
    EXPECT_EQ(display_graphics(), before);

    EXPECT_EQ(gfx_mode(GFX_98_640X400), 1);
    const GraphicsScreen *g = display_graphics();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, 640);
    EXPECT_EQ(g->height, 400);
    EXPECT_TRUE(gscreen98_display().analog);
    // A second mode set does not make the library's screen the one to go back to.
    EXPECT_EQ(gfx_mode(GFX_98_640X400), 1);
    EXPECT_EQ(gfx_mode(GFX_STARTUP_MODE), 1);
    EXPECT_EQ(display_graphics(), before);
    // With the startup mode back, a line returns 0 and leaves all 256000 dots at 0.
    EXPECT_EQ(gfx_lineto(10, 10), 0);
    EXPECT_EQ(count(0), GSCREEN98_WIDTH * GSCREEN98_HEIGHT);
}

TEST_F(Gfx, LinesGoFromTheCurrentPositionBothEndsIncluded)
{
    gfx_mode(GFX_98_640X400);
    EXPECT_EQ(gfx_color(1), 15);
    gfx_point was = gfx_moveto(300, 100);
    EXPECT_EQ(was.x, 0);
    EXPECT_EQ(was.y, 0);
    EXPECT_EQ(gfx_lineto(100, 100), 1);
    gfx_lineto(100, 300);
    gfx_lineto(300, 300);
    // Three sides of 201 dots share two corners: 3 * 201 - 2 = 601.
    EXPECT_EQ(count(1), 601);
    for (auto [x, y] : {std::pair{300, 100}, {100, 100}, {100, 300}, {300, 300}, {200, 100}, {100, 200}})
        EXPECT_EQ(gscreen98_dot(x, y), 1) << x << "," << y;
    EXPECT_EQ(gscreen98_dot(301, 100), 0);
    EXPECT_EQ(gscreen98_dot(101, 101), 0);
    gfx_point at = gfx_moveto(0, 0);
    EXPECT_EQ(at.x, 300);
    EXPECT_EQ(at.y, 300);

    // A slanting line: one dot a column.
    gfx_color(18);  // low 4 bits: 2
    gfx_moveto(10, 10);
    gfx_lineto(20, 15);
    EXPECT_EQ(count(2), 11);
    EXPECT_EQ(gscreen98_dot(20, 15), 2);
    EXPECT_EQ(display_graphics()->pixel(20, 15), 0xFF0000u);  // red
}

TEST_F(Gfx, DotsOffTheScreenAreLeftOut)
{
    gfx_mode(GFX_98_640X400);
    gfx_color(4);
    gfx_moveto(-5, 399);
    gfx_lineto(700, 399);
    EXPECT_EQ(count(4), 640);
    // The ends lie 65535 rows apart, more than a signed 16-bit difference can hold, yet rows 0 to
    // 399 must still be drawn.
    gfx_moveto(639, -32768);
    gfx_lineto(639, 32767);
    EXPECT_EQ(gscreen98_dot(639, 0), 4);
    // The column adds 399 dots, not 400, because (639, 399) was already drawn by the row.
    EXPECT_EQ(count(4), 640 + 399);
}

TEST_F(Gfx, ClearTakesTheViewportOrTheScreenOnly)
{
    gfx_mode(GFX_98_640X400);
    gfx_moveto(0, 0);
    gfx_lineto(639, 399);
    gfx_clear(2);
    // The argument 2 clears nothing: the line's end still has colour 15, the one in force after
    // the mode set.
    EXPECT_EQ(gscreen98_dot(639, 399), 15);
    gfx_clear(GFX_CLEAR_VIEWPORT);
    EXPECT_EQ(count(0), GSCREEN98_WIDTH * GSCREEN98_HEIGHT);
}
