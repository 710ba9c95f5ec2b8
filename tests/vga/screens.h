// The screens a program left under MACHINE_SCREENS, read back for tests.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// A PNG file's bytes as a picture; false when they are not a PNG.
bool read_png(const std::string &bytes, Picture &pic);
