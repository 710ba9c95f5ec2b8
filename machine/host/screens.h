// MACHINE_SCREENS=DIR: at every wait for the user and at the program's end,
// the screen as DIR/NNN.txt (the text screen: 25 lines of its 80 cells in
// UTF-8) and DIR/NNN.png (what the monitor shows, text over graphics, in
// GNU Unifont's 8 x 16 and 16 x 16 glyphs). NNN goes on from the last number
// in DIR, from 001 in an empty one.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Reads the setting; DIR is made if it does not exist.
void screens_setup(void);
bool screens_on(void);

// Writes the next screen.
void screens_shot(void);

// What the monitor shows: the graphics screen with the text over it (a black
// text background lets the graphics through), at least 640 x 400, as
// 0xRRGGBB row by row. The PNG and the terminal's pictures are this one.
struct ScreenPicture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
};
// False (and a note, once) when the font cannot be had.
bool screens_compose(ScreenPicture &pic);

// The picture of the screen as PNG into path; false, with a note, when the
// font, libpng (loaded at the first call) or the file cannot be had; the
// font and libpng are noted once.
bool screens_png(const std::string &path);
