/*
 * Keeps the dots of the graphics screen and works out their monitor colours on demand. Drawing
 * changes vram, the graphics BIOS changes the settings in shown, and the pixel function in screen
 * combines both through gscreen98_rgb.
 */
#include "pc98/gscreen98.h"

#include "core/reboot.h"
#include "host/display.h"

namespace {

uint8_t vram[GSCREEN98_HEIGHT][GSCREEN98_WIDTH];
Gscreen98Display shown;

uint32_t pixel(int x, int y)
{
    return gscreen98_rgb(x, y);
}

const GraphicsScreen screen = {GSCREEN98_WIDTH, GSCREEN98_HEIGHT, pixel};

bool inside(int x, int y)
{
    return x >= 0 && x < GSCREEN98_WIDTH && y >= 0 && y < GSCREEN98_HEIGHT;
}

}  // namespace

uint8_t gscreen98_dot(int x, int y)
{
    return inside(x, y) ? vram[y][x] : 0;
}

void gscreen98_set_dot(int x, int y, uint8_t v)
{
    if (inside(x, y)) {
        vram[y][x] = v & 0x0F;
        display_changed();
    }
}

// The change is signalled at the call, before the caller has stored anything, so take the
// reference anew for each round of changes.
Gscreen98Display &gscreen98_display(void)
{
    display_changed();  // taken to be changed
    return shown;
}

uint32_t gscreen98_code_rgb(uint8_t code, bool analog)
{
    // Bits 0, 1, 2 of a code are blue, red and green at full strength; the
    // upper 16-colour codes are grey (8) and half-strength shades.
    if (analog && (code & 0x0F) == 8)
        return 0x808080;
    uint32_t level = analog && (code & 0x08) ? 0x80 : 0xFF;
    uint32_t rgb = 0;
    if (code & 1)
        rgb |= level;
    if (code & 2)
        rgb |= level << 16;
    if (code & 4)
        rgb |= level << 8;
    return rgb;
}

uint32_t gscreen98_rgb(int x, int y)
{
    if (!shown.shown || !inside(x, y))
        return 0x000000;
    // Halving y shows each stored line twice: with page 1 shown, y = 399 reads row 200 + 199 =
    // 399.
    int row = shown.lines == 200 ? shown.page * 200 + y / 2 : y;
    uint8_t v = vram[row][x] & shown.planes;
    if (shown.mono)
        return v ? 0xFFFFFF : 0x000000;
    uint8_t index = shown.analog ? v : v & 0x07;
    return gscreen98_code_rgb(shown.palette[index], shown.analog);
}

void gscreen98_show(void)
{
    display_graphics_screen(&screen);
}

void gscreen98_reset(void)
{
    clear_at_reboot<vram>();
    shown = Gscreen98Display{};
}
