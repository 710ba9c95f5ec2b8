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

struct Font {
    std::string text[N_FILES];
    size_t tried = 0;  // files read or found missing
    bool found = false;
    std::unordered_map<uint32_t, Rows> glyphs;
};

// The whole of a file; false when it cannot be read.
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

// Reads the next file into the index; false when every file has been tried.
bool read_next(Font &f)
{
    if (f.tried == N_FILES)
        return false;
    std::string &text = f.text[f.tried];
    if (!slurp(FILES[f.tried++], text))
        return true;
    f.found = true;
    for (size_t at = 0; at < text.size();) {
        size_t eol = text.find('\n', at);
        if (eol == std::string::npos)
            eol = text.size();
        uint32_t code;
        Rows rows;
        if (parse_line(text.data() + at, text.data() + eol, code, rows))
            f.glyphs.try_emplace(code, rows);
        at = eol + 1;
    }
    return true;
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
    for (;;) {
        auto g = f.glyphs.find(ucs);
        if (g != f.glyphs.end())
            return glyph(g->second);
        if (!read_next(f))
            return FontGlyph{};
    }
}

bool font_found(void)
{
    Font &f = font();
    while (!f.found && read_next(f)) {
    }
    return f.found;
}
