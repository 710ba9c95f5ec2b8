// Sixel graphics at the terminal: whether it shows them, and a picture as
// one sixel image (encoded by libsixel, loaded at the first picture).
#pragma once
#include <cstdint>
#include <string>

// Asks the terminal on fd for its primary device attributes (ESC [ c) and
// waits at most wait_ms for the answer; true when it lists sixel graphics
// (attribute 4). Meanwhile the terminal neither echoes nor edits lines, and
// afterwards it is as it was. The answer is read off; whatever else came in
// meanwhile (keys typed) is appended to typed, in order.
bool sixel_ask(int fd, int wait_ms, std::string &typed);

// Whether a primary device attributes answer (ESC [ ? ... c) lists sixel
// graphics: a VT220 or later (class 62 and up) naming attribute 4.
bool sixel_listed(const std::string &answer);

// What draws the picture (width x height pixels, 0xRRGGBB row by row) as one
// sixel image at the terminal's top left, the cursor put back where it was;
// "" when it cannot be encoded, or libsixel cannot be loaded.
std::string sixel_picture(int width, int height, const uint32_t *rgb);

// Loads libsixel at the first call; whether it is there. The answer is kept.
bool sixel_loaded(void);

// Tests: the library loaded from now on is soname (one that is not there
// stands for a host without libsixel), tried afresh at the next use.
void sixel_library(const char *soname);
