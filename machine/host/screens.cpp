/*
 * Paints the monitor's state into a pixel array and writes it out, as text and as PNG, under the
 * next number of a directory. screens_setup has to run first, since the directory it stores is
 * also the switch for whether shots are taken. From there screens_shot writes the text and calls
 * screens_png, which loads libpng and then has screens_compose paint graphics and text. Without
 * the font or libpng the picture is given up, but the text file is still written.
 */
#include "host/screens.h"

#include "host/display.h"
#include "host/dynlib.h"
#include "host/font.h"
#include "host/note.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <png.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Plain data, or made on first use and never destroyed: screens are taken
// after the program's own end.
char dir[4096];

// libpng, loaded when the first screen is written.
Dynlib png_so{"libpng16.so.16"};
// Filled by png_loaded; it may be called only after that has returned true.
decltype(&::png_image_write_to_file) write_png;

bool png_loaded(void)
{
    // Taken before dynlib_once sets tried, so the note below comes at the first failure and not at
    // every later screen.
    bool first = !png_so.tried;
    const DynlibSymbol symbols[] = {dynlib_symbol("png_image_write_to_file", write_png)};
    if (dynlib_once(png_so, symbols, 1))
        return true;
    if (first)
        machine_note("the screens cannot be written as PNG files: %s cannot be loaded", png_so.soname);
    return false;
}

// The 8 columns of a cell that a glyph gives it.
uint8_t columns(const FontGlyph &g, Half half, int r)
{
    uint16_t v = g.rows[r];
    if (g.width == 8) {
        if (half == Half::none)
            return static_cast<uint8_t>(v >> 8);
        // A narrow glyph in two cells: stretched to twice its width.
        uint8_t four = static_cast<uint8_t>(half == Half::left ? v >> 12 : v >> 8 & 0x0F), out = 0;
        // Each of the 4 dots becomes two: 1010 gives 0xC0 for the first and 0x0C for the third,
        // together 0xCC.
        for (int x = 0; x < 4; x++)
            if (four & 8 >> x)
                out = static_cast<uint8_t>(out | 0xC0 >> 2 * x);
        return out;
    }
    if (half == Half::left)
        return static_cast<uint8_t>(v >> 8);
    if (half == Half::right)
        return static_cast<uint8_t>(v);
    // A wide glyph in a single cell: squeezed to half its width.
    uint8_t out = 0;
    for (int x = 0; x < 8; x++)
        if (v >> (15 - 2 * x) & 3)
            out = static_cast<uint8_t>(out | 0x80 >> x);
    return out;
}

// One more than the highest number among the names that are digits followed by .txt or .png: with
// 007.txt and 012.png it is 13. Gaps are not filled, and a directory that cannot be opened or
// holds no such name gives 1.
int next_number(void)
{
    int last = 0;
    if (DIR *d = opendir(dir)) {
        while (dirent *e = readdir(d)) {
            char *end;
            long n = strtol(e->d_name, &end, 10);
            if (end != e->d_name && (strcmp(end, ".txt") == 0 || strcmp(end, ".png") == 0) && n > last && n < 1000000)
                last = static_cast<int>(n);
        }
        closedir(d);
    }
    return last + 1;
}

bool write_file(const std::string &path, const std::string &data)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < data.size()) {
        ssize_t w = write(fd, data.data() + done, data.size() - done);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        done += static_cast<size_t>(w);
    }
    // The result of close counts too, since some file systems report a failed write only there.
    return close(fd) == 0 && done == data.size();
}

}  // namespace

void screens_setup(void)
{
    const char *v = getenv("MACHINE_SCREENS");
    // Emptied first, so that an unset or refused name leaves the screens off.
    dir[0] = '\0';
    if (!v || !*v)
        return;
    if (strlen(v) >= sizeof dir - 16) {
        machine_note("MACHINE_SCREENS: the name is too long");
        return;
    }
    strcpy(dir, v);
    // A directory that is already there is no failure. mkdir makes the last part of the path only.
    if (mkdir(dir, 0777) != 0 && errno != EEXIST)
        machine_note("MACHINE_SCREENS: cannot make %s: %s", dir, strerror(errno));
}

bool screens_on(void)
{
    return dir[0] != '\0';
}

bool screens_compose(ScreenPicture &pic)
{
    if (!font_found()) {
        static bool noted;
        if (!noted)
            machine_note("no font at %s (Debian package unifont): screens are written without their pictures",
                         FONT_FILE);
        noted = true;
        return false;
    }
    ShownCell cells[SCREEN_CELLS];
    for (int k = 0; k < SCREEN_CELLS; k++)
        cells[k] = display_cell(k / SCREEN_COLS, k % SCREEN_COLS);

    const GraphicsScreen *g = display_graphics();
    int width = g ? g->width : SCREEN_COLS * 8;
    int height = g ? g->height : SCREEN_ROWS * 16;
    // A graphics screen smaller than the text screen keeps its place at the top left, with black
    // around it. The minimum also keeps every cell painted below inside the array, as set checks
    // no bounds.
    if (width < SCREEN_COLS * 8)
        width = SCREEN_COLS * 8;
    if (height < SCREEN_ROWS * 16)
        height = SCREEN_ROWS * 16;
    pic.width = width;
    pic.height = height;
    pic.rgb.assign(static_cast<size_t>(width) * height, 0);
    auto set = [&](int x, int y, uint32_t c) { pic.rgb[static_cast<size_t>(y) * width + x] = c; };
    if (g)
        for (int y = 0; y < g->height; y++)
            for (int x = 0; x < g->width; x++)
                set(x, y, g->pixel(x, y));
    if (display_text()) {
        for (int k = 0; k < SCREEN_CELLS; k++) {
            const ShownCell &c = cells[k];
            FontGlyph gl = font_glyph(c.ucs);
            // With 80 columns, cell 81 is column 1 of row 1 and starts at x 8, y 16.
            int x0 = k % SCREEN_COLS * 8, y0 = k / SCREEN_COLS * 16;
            for (int r = 0; r < 16; r++) {
                // A character without a glyph still gets its background, underline and vertical
                // line.
                uint8_t bits = gl.width ? columns(gl, c.half, r) : 0;
                if (c.underline && r == 15)
                    bits = 0xFF;
                if (c.vline)
                    bits |= 0x80;
                for (int x = 0; x < 8; x++) {
                    if (bits & (0x80 >> x))
                        set(x0 + x, y0 + r, c.fg);
                    else if (!g || c.bg != 0x000000)  // black lets the graphics show through
                        set(x0 + x, y0 + r, c.bg);
                }
            }
        }
    }
    return true;
}

bool screens_png(const std::string &path)
{
    // Asked before composing, so that no picture is painted that could not be written.
    if (!png_loaded())
        return false;
    ScreenPicture pic;
    if (!screens_compose(pic))
        return false;
    std::vector<uint8_t> rgb(pic.rgb.size() * 3);
    // libpng takes the colours as bytes in the order red, green, blue: 0x123456 becomes 0x12,
    // 0x34, 0x56.
    for (size_t i = 0; i < pic.rgb.size(); i++) {
        rgb[3 * i] = static_cast<uint8_t>(pic.rgb[i] >> 16);
        rgb[3 * i + 1] = static_cast<uint8_t>(pic.rgb[i] >> 8);
        rgb[3 * i + 2] = static_cast<uint8_t>(pic.rgb[i]);
    }
    png_image image;
    // libpng wants the structure zeroed, its opaque pointer null, before the fields are set.
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pic.width);
    image.height = static_cast<png_uint_32>(pic.height);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;  // a screen at every wait: speed before size
    // The row stride is given in components, three a pixel, with no padding between rows.
    if (!write_png(&image, path.c_str(), 0, rgb.data(), pic.width * 3, nullptr)) {
        machine_note("cannot write %s: %s", path.c_str(), image.message);
        return false;
    }
    return true;
}

void screens_shot(void)
{
    if (!dir[0])
        return;
    char name[32];
    // Three digits at least: 13 gives /013, 1000 gives /1000.
    snprintf(name, sizeof name, "/%03d", next_number());
    std::string base = std::string(dir) + name;
    if (!write_file(base + ".txt", display_text_lines()))
        machine_note("cannot write %s.txt: %s", base.c_str(), strerror(errno));
    // The two files share a number, and either of them is enough for next_number to pass it next
    // time.
    screens_png(base + ".png");
}
