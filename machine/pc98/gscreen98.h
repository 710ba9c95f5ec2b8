// The PC-9801 graphics screen: 640 x 400 dots of graphics memory in four
// planes, and the display that shows them under the text.
//
// A dot is 4 bits, one in each plane: bit 0 blue, bit 1 red, bit 2 green,
// bit 3 intensity. Colour codes are the machine's: in 8-colour (digital) mode
// bit 0 blue, bit 1 red, bit 2 green (0 black, 1 blue, 2 red, 3 magenta,
// 4 green, 5 cyan, 6 yellow, 7 white); in 16-colour mode codes 8 to 15 are
// grey and the dark shades of 1 to 7. The palette maps a dot's value to the
// colour code shown.
//
// In 200-line display the memory holds two pages of 200 lines, page 0 in
// lines 0 to 199 and page 1 in lines 200 to 399; the page shown fills the
// monitor's 400 lines, each line twice.
#pragma once
#include <cstdint>
#include <cstdlib>

constexpr int GSCREEN98_WIDTH = 640;
constexpr int GSCREEN98_HEIGHT = 400;

// How the display shows the graphics memory.
struct Gscreen98Display {
    bool shown = true;       // false: the graphics are off, the monitor shows black under the text
    int lines = 400;         // 400, or 200 (two pages)
    int page = 0;            // the page shown in 200-line display: 0 or 1
    bool mono = false;       // monochrome: a dot lights white where a plane shown has its bit set
    uint8_t planes = 0x0F;   // the planes shown
    bool analog = false;     // 16 colours (else 8)
    uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};

// The graphics memory, a byte per dot (its low 4 bits). Outside the screen a
// read gives 0 and a write is dropped.
uint8_t gscreen98_dot(int x, int y);
void gscreen98_set_dot(int x, int y, uint8_t v);

// The dots of the line from (x1, y1) to (x2, y2), both ends included, from
// the first end on, each handed to dot(x, y): Bresenham's rule, in int so
// that no step overflows.
template <class F> void gscreen98_line(int x1, int y1, int x2, int y2, F dot)
{
    int dx = abs(x2 - x1), dy = -abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        dot(x1, y1);
        if (x1 == x2 && y1 == y2)
            return;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

// The display settings, for the graphics BIOS to change.
Gscreen98Display &gscreen98_display(void);

// The colour the monitor shows at x, y (0 to 639, 0 to 399), as 0xRRGGBB.
uint32_t gscreen98_rgb(int x, int y);

// The colour code as 0xRRGGBB (16-colour codes when analog).
uint32_t gscreen98_code_rgb(uint8_t code, bool analog);

// From now on the monitor shows this screen under the text.
void gscreen98_show(void);

// Memory cleared, display as at power-on (400 lines, 8 colours, shown).
void gscreen98_reset(void);
