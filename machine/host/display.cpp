/*
 * Holds the monitor's one shared state and passes the console's operations on to the text screen
 * currently registered. Operations that alter cells mark them as touched and, unless echo is on,
 * raise the changed flag. The terminal's side later takes the marks, scrolls, bells and flag, and
 * taking clears them. Marks tell which cells to draw again, while the flag tells that something
 * new was shown; each is cleared without the other.
 */
#include "host/display.h"

namespace {

// The monitor's state, reset by assignment at power-on.
struct Monitor {
    const TextScreen *text = nullptr;
    const GraphicsScreen *graphics = nullptr;
    unsigned graphics_count = 0;
    bool touched[SCREEN_CELLS] = {};
    bool any_touched = false;
    int shown_rows = SCREEN_ROWS;
    DisplayCursor cursor{0, 0, true};
    int bells = 0;
    int scroll_rows = 0;   // the rows of the scrolls counted in scrolls
    int scrolls = 0;
    bool mixed_scrolls = false;
    bool changed = false;
    bool echo = false;
};

Monitor m;

void touch_all(void)
{
    for (bool &t : m.touched)
        t = true;
    m.any_touched = true;
}

void change(void)
{
    // Echo holds back this flag alone; the cells are still marked, so echoed keys are drawn.
    if (!m.echo)
        m.changed = true;
}

}  // namespace

void display_text_screen(const TextScreen *s)
{
    if (s != m.text) {
        m.text = s;
        // Also when s is null: every cell then reads as a blank, and the marks get the old text
        // drawn over.
        touch_all();
        change();
    }
}

void display_graphics_screen(const GraphicsScreen *g)
{
    if (g != m.graphics) {
        m.graphics = g;
        m.graphics_count++;
        change();
    }
}

unsigned display_graphics_count(void)
{
    return m.graphics_count;
}

const TextScreen *display_text(void)
{
    return m.text;
}

const GraphicsScreen *display_graphics(void)
{
    return m.graphics;
}

void display_put(int row, int col, const uint8_t *code, int len, TextAttr attr)
{
    if (m.text && row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS) {
        m.text->put(row, col, code, len, attr);
        display_touch(row * SCREEN_COLS + col, len);
    }
}

void display_clear(TextAttr attr)
{
    if (m.text) {
        m.text->clear(attr);
        touch_all();
        change();
    }
}

void display_scroll(int rows, TextAttr attr)
{
    if (m.text && rows > 0 && rows <= SCREEN_ROWS) {
        m.text->scroll(rows, attr);
        // The scrolled rows are all marked as well as counted, so a caller that gets 0 from
        // display_take_scrolls can still draw from the marks.
        display_touch(0, rows * SCREEN_COLS);
        if (m.scrolls > 0 && m.scroll_rows != rows)
            m.mixed_scrolls = true;
        // Two scrolls of 25 rows count as 2; one of 25 and then one of 20 sets mixed_scrolls, and
        // the next take returns 0.
        m.scroll_rows = rows;
        m.scrolls++;
    }
}

ShownCell display_cell(int row, int col)
{
    if (!m.text || row < 0 || row >= m.shown_rows || col < 0 || col >= SCREEN_COLS)
        return ShownCell{};
    return m.text->cell(row, col);
}

void display_rows(int rows)
{
    if (rows > 0 && rows <= SCREEN_ROWS && rows != m.shown_rows) {
        m.shown_rows = rows;
        touch_all();
        change();
    }
}

void display_cursor(int row, int col)
{
    m.cursor.row = row;
    m.cursor.col = col;
}

void display_cursor_shown(bool shown)
{
    m.cursor.shown = shown;
}

DisplayCursor display_cursor_at(void)
{
    return m.cursor;
}

void display_bell(void)
{
    m.bells++;
}

int display_take_bells(void)
{
    int n = m.bells;
    m.bells = 0;
    return n;
}

void display_touch(int first, int count)
{
    // Clipped to the screen: first -2 with count 5 marks cells 0 to 2.
    for (int k = first < 0 ? 0 : first; k < first + count && k < SCREEN_CELLS; k++) {
        m.touched[k] = true;
        m.any_touched = true;
    }
    if (count > 0)
        change();
}

bool display_take_touched(int k)
{
    // k is not checked here; the caller keeps it from 0 to SCREEN_CELLS - 1.
    bool t = m.touched[k];
    m.touched[k] = false;
    return t;
}

bool display_any_touched(void)
{
    if (!m.any_touched)
        return false;
    // Taking marks one by one leaves any_touched set, so true is only a hint and needs this scan;
    // false is certain, and a scan that finds nothing restores it.
    for (bool t : m.touched)
        if (t)
            return true;
    m.any_touched = false;
    return false;
}

void display_untouch(void)
{
    for (bool &t : m.touched)
        t = false;
    m.any_touched = false;
    m.scrolls = 0;
    m.mixed_scrolls = false;
}

int display_take_scrolls(int *rows)
{
    int n = m.mixed_scrolls ? 0 : m.scrolls;
    *rows = m.scroll_rows;
    m.scrolls = 0;
    m.mixed_scrolls = false;
    return n;
}

void display_changed(void)
{
    change();
}

bool display_take_changed(void)
{
    bool c = m.changed;
    m.changed = false;
    return c;
}

bool display_is_changed(void)
{
    return m.changed;
}

void display_echo(bool on)
{
    m.echo = on;
}

void utf8_append(std::string &out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+3042 takes this branch and becomes E3h 81h 82h.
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
            // A right half without its matching left just before it is written as a character of
            // its own: left, right, right of one character comes out twice.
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
    // This drops both screens too, so a device has to register again before anything shows, and
    // the graphics count starts again from 0.
    m = Monitor{};
}
