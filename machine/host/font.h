// The monitor's font: GNU Unifont's 8 x 16 and 16 x 16 glyphs, its Japanese
// shapes where there are any and the plain font's for the rest, from the .hex
// files of the Debian package unifont.
#pragma once
#include <cstdint>

struct FontGlyph {
    int width = 0;        // 8 or 16; 0: the font has no glyph
    uint16_t rows[16]{};  // bit 15 the leftmost dot
};

// The glyph of the character ucs.
FontGlyph font_glyph(uint32_t ucs);

// Some font file could be read.
bool font_found(void);

// The plain font's file, for a note where none was found.
extern const char *const FONT_FILE;
