/*
 * Decodes a PNG held in memory through libpng's simplified API and packs its pixels into 0xRRGGBB
 * words that tests can compare as integers.
 */
#include "screens.h"

#include <cstring>
#include <png.h>

bool read_png(const std::string &bytes, Picture &pic)
{
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return false;
    // Chosen between the two calls, so libpng converts to three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buf.data(), 0, nullptr))
        return false;
    pic.width = static_cast<int>(image.width);
    pic.height = static_cast<int>(image.height);
    pic.rgb.resize(static_cast<size_t>(pic.width) * pic.height);
    for (size_t i = 0; i < pic.rgb.size(); i++)
        pic.rgb[i] = static_cast<uint32_t>(buf[3 * i] << 16 | buf[3 * i + 1] << 8 | buf[3 * i + 2]);
    return true;
}
