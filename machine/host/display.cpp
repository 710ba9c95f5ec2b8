#include "host/display.h"

#include "host/pictures.h"

namespace {

const TextScreen *text;
const GraphicsScreen *graphics;
bool touched[SCREEN_CELLS];
bool any_touched;
int shown_rows = SCREEN_ROWS;

}  // namespace

void display_text_screen(const TextScreen *s)
{
    if (s != text) {
        text = s;
        display_touch(0, SCREEN_CELLS);
    }
}

void display_graphics_screen(const GraphicsScreen *g)
{
    graphics = g;
    pictures_graphics(g != nullptr);
}

const TextScreen *display_text(void)
{
    return text;
}

const GraphicsScreen *display_graphics(void)
{
    return graphics;
}

void display_put(int row, int col, const uint8_t *code, int len, TextAttr attr)
{
    if (text && row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS)
        text->put(row, col, code, len, attr);
}

void display_clear(TextAttr attr)
{
    if (text)
        text->clear(attr);
}

void display_scroll(int rows, TextAttr attr)
{
    if (text && rows > 0 && rows <= SCREEN_ROWS)
        text->scroll(rows, attr);
}

ShownCell display_cell(int row, int col)
{
    if (!text || row < 0 || row >= shown_rows || col < 0 || col >= SCREEN_COLS)
        return ShownCell{};
    return text->cell(row, col);
}

void display_rows(int rows)
{
    if (rows > 0 && rows <= SCREEN_ROWS)
        shown_rows = rows;
}

void display_touch(int first, int count)
{
    for (int k = first < 0 ? 0 : first; k < first + count && k < SCREEN_CELLS; k++) {
        touched[k] = true;
        any_touched = true;
    }
}

bool display_take_touched(int k)
{
    bool t = touched[k];
    touched[k] = false;
    return t;
}

bool display_any_touched(void)
{
    if (!any_touched)
        return false;
    for (bool t : touched)
        if (t)
            return true;
    any_touched = false;
    return false;
}

void display_untouch(void)
{
    for (bool &t : touched)
        t = false;
    any_touched = false;
}

void utf8_append(std::string &out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string display_text_lines(void)
{
    std::string out;
    // The cells in reading order: the right half that follows its left half
    // (also in column 0 of the next row) is the same character again.
    ShownCell prev;
    for (int row = 0; row < SCREEN_ROWS; row++) {
        for (int col = 0; col < SCREEN_COLS; col++) {
            ShownCell c = display_cell(row, col);
            bool second = c.half == Half::right && prev.half == Half::left && prev.ucs == c.ucs;
            if (!second)
                utf8_append(out, c.ucs);
            prev = second ? ShownCell{} : c;
        }
        out += '\n';
    }
    return out;
}

void display_reset(void)
{
    text = nullptr;
    graphics = nullptr;
    shown_rows = SCREEN_ROWS;
    for (bool &t : touched)
        t = false;
    any_touched = false;
}
