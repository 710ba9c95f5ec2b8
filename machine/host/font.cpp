// The files are read with open and read, as every file the machine reads for
// itself: the C library seam (dos/seam.cpp) turns fopen into the programs'
// DOS streams.
#include "host/font.h"

#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <unordered_map>

const char *const FONT_FILE = "/usr/share/unifont/unifont.hex";

namespace {

// The Japanese shapes first: the first file that holds a code gives its
// glyph, so a file is read only for a code that those before it lack.
const char *const FILES[] = {"/usr/share/unifont/unifont_jp.hex", FONT_FILE};
constexpr size_t N_FILES = std::size(FILES);

// A glyph's rows in a file's text: 16 rows in hexadecimal, 2 digits a row
// for 8 dots, 4 for 16.
struct Rows {
    const char *digits;
    int width;
};

// A font file, read as far as the codes looked up: the files are in code
// order, so the plain characters of most screens lie in their first lines.
struct FontFile {
    int fd = -1;
    bool opened = false, done = false;
    bool ordered = true;   // the codes so far ascending: a code passed is not in it
    uint32_t last = 0;     // the last code read
    std::string rest;      // the start of a line not yet whole
    std::unordered_map<uint32_t, FontGlyph> glyphs;
};

struct Font {
    FontFile files[N_FILES];
    bool found = false;
};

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

// A line of a .hex file: the code in hexadecimal, a colon and the glyph's
// rows. False for a line that is no glyph's.
bool parse_line(const char *line, const char *eol, uint32_t &code, Rows &rows)
{
    const char *p = line;
    code = 0;
    for (; p < eol && p - line < 8 && hexval(*p) >= 0; p++)
        code = code << 4 | static_cast<uint32_t>(hexval(*p));
    if (p == line || p == eol || *p != ':')
        return false;
    rows.digits = ++p;
    if (eol > p && eol[-1] == '\r')
        eol--;
    if (eol - p != 32 && eol - p != 64)
        return false;
    rows.width = static_cast<int>(eol - p) / 4;
    for (; p < eol; p++)
        if (hexval(*p) < 0)
            return false;
    return true;
}

FontGlyph glyph(const Rows &rows)
{
    FontGlyph g;
    g.width = rows.width;
    int per_row = g.width / 4;
    for (int r = 0; r < 16; r++) {
        unsigned v = 0;
        for (int i = 0; i < per_row; i++)
            v = v << 4 | static_cast<unsigned>(hexval(rows.digits[r * per_row + i]));
        g.rows[r] = static_cast<uint16_t>(g.width == 8 ? v << 8 : v);
    }
    return g;
}

// Reads the next piece of file i into its index; false at its end.
bool read_more(Font &font, size_t i)
{
    FontFile &f = font.files[i];
    if (f.done)
        return false;
    if (!f.opened) {
        f.opened = true;
        f.fd = open(FILES[i], O_RDONLY | O_CLOEXEC);
        if (f.fd < 0) {
            f.done = true;
            return false;
        }
        font.found = true;
    }
    char buf[65536];
    ssize_t r;
    while ((r = read(f.fd, buf, sizeof buf)) < 0 && errno == EINTR) {
    }
    if (r <= 0) {
        f.rest += '\n';  // the last line, if it has no end
        r = 0;
        f.done = true;
        close(f.fd);
        f.fd = -1;
    }
    f.rest.append(buf, static_cast<size_t>(r));
    size_t at = 0;
    for (size_t eol; (eol = f.rest.find('\n', at)) != std::string::npos; at = eol + 1) {
        uint32_t code;
        Rows rows;
        if (!parse_line(f.rest.data() + at, f.rest.data() + eol, code, rows))
            continue;
        if (code < f.last)
            f.ordered = false;
        f.last = code;
        f.glyphs.try_emplace(code, glyph(rows));
    }
    f.rest.erase(0, at);
    return !f.done;
}

// Made at the first use and never destroyed: screens are taken after the
// program's own end.
Font &font(void)
{
    static Font *f = new Font;
    return *f;
}

}  // namespace

FontGlyph font_glyph(uint32_t ucs)
{
    Font &f = font();
    for (size_t i = 0; i < N_FILES; i++) {
        FontFile &file = f.files[i];
        for (;;) {
            auto g = file.glyphs.find(ucs);
            if (g != file.glyphs.end())
                return g->second;
            if (file.done || (file.ordered && file.opened && file.last > ucs))
                break;  // not in this file
            read_more(f, i);
        }
    }
    return FontGlyph{};
}

bool font_found(void)
{
    Font &f = font();
    for (size_t i = 0; i < N_FILES && !f.found; i++)
        read_more(f, i);
    return f.found;
}
