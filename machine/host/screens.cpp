#include "host/screens.h"

#include "host/display.h"
#include "host/note.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <png.h>
#include <set>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

// Plain data, or made on first use and never destroyed: screens are taken
// after the program's own end.
char dir[4096];

// Japanese glyph shapes first; the plain font for the rest.
const char *const FONTS[] = {"/usr/share/unifont/unifont_jp.hex", "/usr/share/unifont/unifont.hex"};

struct Glyph {
    int width = 0;        // 8 or 16; 0: no glyph
    uint16_t rows[16]{};  // bit 15 the leftmost pixel
};

// Looked up so far (width 0: none).
std::unordered_map<uint32_t, Glyph> &glyphs(void)
{
    static auto *m = new std::unordered_map<uint32_t, Glyph>;
    return *m;
}
bool font_missing;

int hexval(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The whole of a file, read past the program's streams; false when it
// cannot be read.
bool slurp(const char *path, std::string &out)
{
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[65536];
    ssize_t r;
    out.clear();
    while ((r = read(fd, buf, sizeof buf)) > 0 || (r < 0 && errno == EINTR))
        if (r > 0)
            out.append(buf, static_cast<size_t>(r));
    close(fd);
    return r == 0;
}

// Reads the glyphs of the characters in want from the font files: lines of
// the code in hexadecimal, a colon and the glyph's rows in hexadecimal.
void load(std::set<uint32_t> want)
{
    bool any_font = false;
    std::string text;
    for (const char *path : FONTS) {
        if (want.empty())
            break;
        if (!slurp(path, text))
            continue;
        any_font = true;
        for (size_t at = 0; at < text.size() && !want.empty();) {
            size_t eol = text.find('\n', at);
            if (eol == std::string::npos)
                eol = text.size();
            const char *line = text.c_str() + at;
            size_t colon = text.find(':', at);
            at = eol + 1;
            if (colon == std::string::npos || colon > eol)
                continue;
            uint32_t code = static_cast<uint32_t>(strtoul(line, nullptr, 16));
            if (!want.count(code))
                continue;
            const char *h = text.c_str() + colon + 1;
            size_t len = eol - colon - 1;
            if (len > 0 && h[len - 1] == '\r')
                len--;
            Glyph g;
            if (len == 32 || len == 64) {
                g.width = len == 32 ? 8 : 16;
                int per_row = static_cast<int>(len) / 16;
                for (int r = 0; r < 16; r++) {
                    uint16_t v = 0;
                    for (int i = 0; i < per_row; i++)
                        v = static_cast<uint16_t>(v << 4 | hexval(h[r * per_row + i]));
                    g.rows[r] = static_cast<uint16_t>(g.width == 8 ? v << 8 : v);
                }
                glyphs()[code] = g;
            }
            want.erase(code);
        }
    }
    if (!any_font) {
        font_missing = true;
        machine_note("no font at %s (Debian package unifont): screens are written without their pictures", FONTS[1]);
    }
    for (uint32_t c : want)
        glyphs()[c] = Glyph{};
}

// The 8 columns of a cell that a glyph gives it.
uint8_t columns(const Glyph &g, Half half, int r)
{
    uint16_t v = g.rows[r];
    if (g.width == 8) {
        if (half == Half::none)
            return static_cast<uint8_t>(v >> 8);
        // A narrow glyph in two cells: stretched to twice its width.
        uint8_t four = static_cast<uint8_t>(half == Half::left ? v >> 12 : v >> 8 & 0x0F), out = 0;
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
    return close(fd) == 0 && done == data.size();
}

}  // namespace

void screens_setup(void)
{
    const char *v = getenv("MACHINE_SCREENS");
    dir[0] = '\0';
    if (!v || !*v)
        return;
    if (strlen(v) >= sizeof dir - 16) {
        machine_note("MACHINE_SCREENS: the name is too long");
        return;
    }
    strcpy(dir, v);
    if (mkdir(dir, 0777) != 0 && errno != EEXIST)
        machine_note("MACHINE_SCREENS: cannot make %s: %s", dir, strerror(errno));
}

bool screens_on(void)
{
    return dir[0] != '\0';
}

bool screens_png(const std::string &path)
{
    ShownCell cells[SCREEN_CELLS];
    std::set<uint32_t> want;
    for (int k = 0; k < SCREEN_CELLS; k++) {
        cells[k] = display_cell(k / SCREEN_COLS, k % SCREEN_COLS);
        if (!glyphs().count(cells[k].ucs))
            want.insert(cells[k].ucs);
    }
    if (!want.empty() && !font_missing)
        load(want);
    if (font_missing)
        return false;

    const GraphicsScreen *g = display_graphics();
    int width = g ? g->width : SCREEN_COLS * 8;
    int height = g ? g->height : SCREEN_ROWS * 16;
    if (width < SCREEN_COLS * 8)
        width = SCREEN_COLS * 8;
    if (height < SCREEN_ROWS * 16)
        height = SCREEN_ROWS * 16;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0);
    auto set = [&](int x, int y, uint32_t c) {
        uint8_t *p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
    };
    if (g)
        for (int y = 0; y < g->height; y++)
            for (int x = 0; x < g->width; x++)
                set(x, y, g->pixel(x, y));
    if (display_text()) {
        for (int k = 0; k < SCREEN_CELLS; k++) {
            const ShownCell &c = cells[k];
            const Glyph &gl = glyphs()[c.ucs];
            int x0 = k % SCREEN_COLS * 8, y0 = k / SCREEN_COLS * 16;
            for (int r = 0; r < 16; r++) {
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
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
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
    snprintf(name, sizeof name, "/%03d", next_number());
    std::string base = std::string(dir) + name;
    if (!write_file(base + ".txt", display_text_lines()))
        machine_note("cannot write %s.txt: %s", base.c_str(), strerror(errno));
    screens_png(base + ".png");
}
