#include "host/terminal.h"

#include "dos/console.h"
#include "host/display.h"

#include <cstdio>
#include <string>

namespace {

bool shows;

// Made on first use and never destroyed: the machine works before the
// program's own start and after its end.
std::string &out_buf(void)
{
    static std::string *s = new std::string;
    return *s;
}

// Colours the terminal's own where the screen has its normal ones.
void colors(const ShownCell &c, std::string &sgr)
{
    bool normal = (c.fg == 0xFFFFFF || c.fg == 0xAAAAAA) && c.bg == 0x000000;
    char b[64];
    if (normal)
        snprintf(b, sizeof b, "\x1b[0%sm", c.underline ? ";4" : "");
    else
        snprintf(b, sizeof b, "\x1b[0;38;2;%u;%u;%u;48;2;%u;%u;%u%sm", c.fg >> 16, c.fg >> 8 & 0xFF, c.fg & 0xFF,
                 c.bg >> 16, c.bg >> 8 & 0xFF, c.bg & 0xFF, c.underline ? ";4" : "");
    sgr = b;
}

void draw(void)
{
    std::string &out = out_buf();
    std::string cur_sgr;
    int at_row = -1, at_col = -1;  // where the terminal's cursor stands, as far as known
    out += "\x1b" "7";
    for (int row = 0; row < SCREEN_ROWS; row++) {
        for (int col = 0; col < SCREEN_COLS; col++) {
            int k = row * SCREEN_COLS + col;
            if (!display_take_touched(k))
                continue;
            ShownCell c = display_cell(row, col);
            int from = col, width = 1;
            uint32_t ucs = c.ucs;
            if (c.half == Half::right) {
                ShownCell l = col > 0 ? display_cell(row, col - 1) : ShownCell{};
                if (l.half == Half::left && l.ucs == c.ucs) {
                    from = col - 1;
                    width = 2;
                } else {
                    ucs = ' ';  // half a character: the terminal has no halves
                }
            } else if (c.half == Half::left) {
                ShownCell r = col + 1 < SCREEN_COLS ? display_cell(row, col + 1) : ShownCell{};
                if (r.half == Half::right && r.ucs == c.ucs) {
                    width = 2;
                    display_take_touched(k + 1);
                    col++;
                } else {
                    ucs = ' ';
                }
            }
            if (at_row != row || at_col != from) {
                char pos[32];
                snprintf(pos, sizeof pos, "\x1b[%d;%dH", row + 1, from + 1);
                out += pos;
            }
            std::string sgr;
            colors(c, sgr);
            if (sgr != cur_sgr) {
                out += sgr;
                cur_sgr = sgr;
            }
            utf8_append(out, ucs);
            at_row = row;
            at_col = from + width;
        }
    }
    out += "\x1b[0m\x1b" "8";
}

}  // namespace

void term_setup(bool shows_screen)
{
    shows = shows_screen;
    out_buf().clear();
}

void term_put(const char *s, size_t n)
{
    out_buf().append(s, n);
}

void term_char(uint32_t ucs)
{
    utf8_append(out_buf(), ucs);
}

void term_sync(void)
{
    if (shows && display_any_touched())
        draw();
    term_flush();
}

bool term_flush(void)
{
    if (out_buf().empty())
        return true;
    std::string w;
    w.swap(out_buf());
    return console_send(w.data(), w.size()) >= 0;
}
