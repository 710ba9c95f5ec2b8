// vgadraw: its four screens and the waits, as MACHINE_SCREENS shows them.
#include <gtest/gtest.h>

#include <functional>

#include "progtest.h"
#include "screens.h"

namespace {

// The colours of mode 12h as the BIOS sets its palette.
constexpr uint32_t COLOR[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

using Expect = std::function<int(int x, int y)>;  // colour number of a pixel

// Colour bands 1 to 15, 30 rows each, pixels 320 to 629.
int bands(int x, int y)
{
    return x >= 320 && x <= 629 && y < 450 ? y / 30 + 1 : 0;
}

// White border, a 10-pixel frame in colour 1, colour 2 inside.
int rectangles(int x, int y)
{
    if (x >= 20 && x <= 619 && y >= 20 && y <= 458)
        return 2;
    if (x >= 10 && x <= 629 && y >= 10 && y <= 468)
        return 1;
    return 15;
}

// Black lines one pixel wide at x = 50, 70, ... 590, rows 50 to 430.
int lines(int x, int y)
{
    if (x >= 50 && x <= 590 && x % 20 == 10 && y >= 50 && y <= 430)
        return 0;
    return rectangles(x, y);
}

// Lines every 20 pixels, colour (position / 20) mod 16, the rows over the columns.
int grid(int x, int y)
{
    if (y % 20 == 0)
        return y / 20 % 16;
    if (x % 20 == 0)
        return x / 20 % 16;
    return 0;
}

std::string shot(const progtest::Result &r, int n, const char *ext)
{
    char name[32];
    snprintf(name, sizeof name, "screens/%03d.%s", n, ext);
    auto f = r.files.find(name);
    return f == r.files.end() ? std::string() : f->second;
}

void expect_screen(const progtest::Result &r, int n, const Expect &want, const char *what)
{
    SCOPED_TRACE(std::string("screen ") + std::to_string(n) + ": " + what);
    Picture pic;
    ASSERT_TRUE(read_png(shot(r, n, "png"), pic));
    ASSERT_EQ(pic.width, 640);
    ASSERT_EQ(pic.height, 480);
    int wrong = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (pic.at(x, y) != COLOR[want(x, y)] && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pic.at(x, y)
                              << ", not " << COLOR[want(x, y)];
    EXPECT_EQ(wrong, 0);
}

// The end: text mode, an empty text screen.
void expect_text_end(const progtest::Result &r, int n)
{
    SCOPED_TRACE("screen " + std::to_string(n) + ": text mode");
    Picture pic;
    ASSERT_TRUE(read_png(shot(r, n, "png"), pic));
    EXPECT_EQ(pic.width, 640);
    EXPECT_EQ(pic.height, 400);
    for (uint32_t c : pic.rgb)
        ASSERT_EQ(c, 0x000000u);
    std::string blank;
    for (int row = 0; row < 25; row++)
        blank += std::string(80, ' ') + "\n";
    EXPECT_EQ(shot(r, n, "txt"), blank);
}

progtest::Result run(const std::string &input)
{
    progtest::Run run;
    run.program = "vgadraw";
    run.input = input;
    run.env["MACHINE_SCREENS"] = "screens";
    return progtest::run(run);
}

}  // namespace

TEST(Vgadraw, FourScreensOneAtEachWaitThenTextMode)
{
    progtest::Result r = run("\n\n\n\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
    expect_screen(r, 1, bands, "bands");
    expect_screen(r, 2, rectangles, "rectangles");
    expect_screen(r, 3, lines, "lines");
    expect_screen(r, 4, grid, "grid");
    expect_text_end(r, 5);
    EXPECT_EQ(shot(r, 6, "png"), "");
}

// Each wait takes one character: what is left of a line lets the next waits
// pass without waiting for the user, and each of them still shows its
// screen, as the person saw each one until its key.
TEST(Vgadraw, CharactersLeftOnALineSatisfyTheNextWaits)
{
    for (const char *input : {"a\nb\n", "xyz\n", "abc\n"}) {
        SCOPED_TRACE(input);
        progtest::Result r = run(input);
        EXPECT_EQ(r.status, 0);
        expect_screen(r, 1, bands, "bands");
        expect_screen(r, 2, rectangles, "rectangles");
        expect_screen(r, 3, lines, "lines");
        expect_screen(r, 4, grid, "grid");
        expect_text_end(r, 5);
        EXPECT_EQ(shot(r, 6, "png"), "");
    }
}

// At the end of the input no wait holds the program up: it still shows
// every screen and ends in text mode.
TEST(Vgadraw, EndOfInputRunsThrough)
{
    progtest::Result r = run("");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
    expect_screen(r, 4, grid, "grid");
    expect_text_end(r, 5);
}
