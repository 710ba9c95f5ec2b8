// The vendor graphics library, on the PC-9801's graphics screen: set a video mode, set the colour, move to a point, draw a
// line to a point from the current position, clear the viewport, and go back
// to the mode found at start.
//
// It draws into the graphics memory (gscreen98.h). Its mode 84 shows the
// 640x400 dots in 16 colours, the colour codes of the PC-9801 (1 blue,
// 2 red, 3 magenta, 4 green, 5 cyan, 6 yellow, 7 white, 8 to 15 grey and
// the darker shades); the viewport is the whole screen.
#pragma once
#include <cstdint>

constexpr int16_t GFX_STARTUP_MODE = -1;   // the mode in force before the first mode set
constexpr int16_t GFX_98_640X400 = 84;     // 640x400 dots, 16 colours
constexpr int16_t GFX_CLEAR_SCREEN = 0;
constexpr int16_t GFX_CLEAR_VIEWPORT = 1;

struct gfx_point {
    int16_t x, y;
};

// Enters mode; returns 1, or 0 for a mode this library does not have (the
// screen stays as it was).
int16_t gfx_mode(int16_t mode);
// The colour of the lines from now on (its low 4 bits); returns the one
// before.
int16_t gfx_color(int16_t color);
// The current position to x, y; returns the one before.
gfx_point gfx_moveto(int16_t x, int16_t y);
// A line in the current colour from the current position to x, y, both ends
// included, dots off the screen left out; x, y becomes the current position.
// Returns 1, or 0 outside a graphics mode (nothing drawn).
int16_t gfx_lineto(int16_t x, int16_t y);
// The screen or the viewport (the same here) to colour 0; any other area is
// left alone.
void gfx_clear(int16_t area);

// The library at the start mode, nothing drawn by it (board.h).
void gfx_attach(void);
