// Reading the terminal's bytes back as a person's terminal would show them:
// the sixel images in them, decoded by libsixel.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sixel.h>
#include <string>
#include <vector>

namespace sixelscan {

struct Image {
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;  // 0xRRGGBB, row by row
    uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// The sixel images (device control strings ESC P ... q ... ESC \) in the
// terminal's bytes, in order, as they stand.
inline std::vector<std::string> images(const std::string &tty)
{
    std::vector<std::string> out;
    for (size_t at = tty.find("\x1bP"); at != std::string::npos; at = tty.find("\x1bP", at + 2)) {
        size_t end = tty.find("\x1b\\", at);
        if (end == std::string::npos)
            break;
        out.push_back(tty.substr(at, end + 2 - at));
        at = end;
    }
    return out;
}

// One image decoded; false when libsixel cannot read it.
inline bool decode(const std::string &sixel, Image &img)
{
    unsigned char *pixels = nullptr, *palette = nullptr;
    int ncolors = 0;
    std::string copy = sixel;
    SIXELSTATUS st = sixel_decode_raw(reinterpret_cast<unsigned char *>(copy.data()), static_cast<int>(copy.size()),
                                      &pixels, &img.width, &img.height, &palette, &ncolors, nullptr);
    bool ok = SIXEL_SUCCEEDED(st) && pixels && palette;
    if (ok) {
        img.rgb.resize(static_cast<size_t>(img.width) * img.height);
        for (size_t i = 0; i < img.rgb.size(); i++) {
            int k = pixels[i] < ncolors ? pixels[i] : 0;
            img.rgb[i] = static_cast<uint32_t>(palette[3 * k] << 16 | palette[3 * k + 1] << 8 | palette[3 * k + 2]);
        }
    }
    free(pixels);
    free(palette);
    return ok;
}

// Sixel colours are percentages: a channel comes back within 255/200,
// rounded.
inline bool near(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16}) {
        int d = static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        if (d < -2 || d > 2)
            return false;
    }
    return true;
}

// Whether the image shows the picture: the same size, each colour of the
// picture always one and the same colour of the image, and near it. "" when
// it does, else the first difference.
inline std::string differs(const Image &img, int width, int height, const std::vector<uint32_t> &rgb)
{
    char b[160];
    if (img.width != width || img.height != height) {
        snprintf(b, sizeof b, "image %dx%d, picture %dx%d", img.width, img.height, width, height);
        return b;
    }
    std::map<uint32_t, uint32_t> as;
    for (size_t i = 0; i < rgb.size(); i++) {
        auto [it, fresh] = as.try_emplace(rgb[i], img.rgb[i]);
        if (it->second != img.rgb[i] || !near(rgb[i], img.rgb[i])) {
            snprintf(b, sizeof b, "at %zu,%zu: picture %06X, image %06X (elsewhere %06X)", i % width, i / width,
                     rgb[i], img.rgb[i], it->second);
            return b;
        }
    }
    return "";
}

}  // namespace sixelscan
