#include "dos/conout.h"

#include "host/codes.h"
#include "host/display.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

enum class State { text, lead, esc, csi };

constexpr size_t SEQ_MAX = 32;  // longer is no sequence of this console

// The interpreter's state, reset by assignment at power-on. Plain data: the
// console works before the program's own start.
struct Conout {
    int row = 0, col = 0;
    TextAttr attr;
    int lines = SCREEN_ROWS;  // 25, or 20 in the 20-line mode
    bool fkey_line = false;   // the function-key line in the screen's last line
    State state = State::text;
    uint8_t lead = 0;
    char seq[SEQ_MAX + 1] = {};  // the bytes of the escape sequence so far, ESC included
    size_t seq_len = 0;
    bool pc98 = true;         // the PC-9801's own settings are carried out
};

Conout c;

// The lines that text goes in: all but the function-key line.
int text_rows(void)
{
    return c.fkey_line ? c.lines - 1 : c.lines;
}

void line_feed(void)
{
    if (++c.row == text_rows()) {
        display_scroll(text_rows(), c.attr);
        c.row = text_rows() - 1;
    }
}

// The ten keys' labels in reverse, in two groups of five, on the screen's
// last line; or that line blank.
void draw_fkey_line(int at, bool shown)
{
    TextAttr normal, label;
    label.reverse = true;
    for (int x = 0; x < SCREEN_COLS; x++)
        display_put(at, x, reinterpret_cast<const uint8_t *>(" "), 1, normal);
    if (!shown)
        return;
    for (int k = 0; k < 10; k++) {
        char text[8];
        snprintf(text, sizeof text, "f%-5d", k + 1);
        int from = 4 + 7 * k + (k >= 5 ? 4 : 0);
        for (int i = 0; i < 6; i++)
            display_put(at, from + i, reinterpret_cast<const uint8_t *>(text + i), 1, label);
    }
}

// The screen's lines or its function-key line change: the text scrolls up
// as far as it must for the cursor to stay in the lines that text goes in.
void set_layout(int new_lines, bool new_fkey)
{
    int old_lines = c.lines;
    if (c.fkey_line)
        draw_fkey_line(c.lines - 1, false);
    while (c.row >= (new_fkey ? new_lines - 1 : new_lines)) {
        display_scroll(old_lines, c.attr);
        c.row--;
    }
    c.lines = new_lines;
    c.fkey_line = new_fkey;
    display_rows(c.lines);
    if (c.fkey_line)
        draw_fkey_line(c.lines - 1, true);
}

void wrap_if_full(void)
{
    if (c.col >= SCREEN_COLS) {
        c.col = 0;
        line_feed();
    }
}

void put_single(uint8_t b)
{
    display_put(c.row, c.col, &b, 1, c.attr);
    c.col++;
    wrap_if_full();
}

void put_pair(uint8_t b1, uint8_t b2)
{
    if (c.col == SCREEN_COLS - 1) {
        c.col = 0;
        line_feed();
    }
    uint8_t code[2] = {b1, b2};
    display_put(c.row, c.col, code, 2, c.attr);
    c.col += 2;
    wrap_if_full();
}

void control(uint8_t b)
{
    switch (b) {
    case '\r':
        c.col = 0;
        break;
    case '\n':
        line_feed();
        break;
    case '\b':
        if (c.col > 0)
            c.col--;
        break;
    case '\t':
        // Blanks up to the next column that is a multiple of 8.
        do
            put_single(' ');
        while (c.col % 8 != 0);
        break;
    case '\a':
        display_bell();
        break;
    case 0x1E:  // the console's cursor home
        c.row = c.col = 0;
        break;
    default:
        break;  // shown as nothing
    }
}

// The numbers of a sequence's parameters, "" as 0.
int params(const char *p, size_t len, int *v, int max)
{
    int n = 0;
    v[0] = 0;
    for (size_t i = 0; i < len; i++) {
        char ch = p[i];
        if (ch == ';') {
            if (++n == max)
                return n;
            v[n] = 0;
        } else if (ch >= '0' && ch <= '9' && v[n] < 1000) {
            v[n] = v[n] * 10 + (ch - '0');
        }
    }
    return n + 1;
}

// ESC [ ... m: each number an attribute, 0 back to normal; 30 to 37 the
// colour; 40 to 47 the colour reversed, as the PC-9801 shows a background.
void attributes(const char *p, size_t plen)
{
    int v[16];
    int n = params(p, plen, v, 16);
    for (int i = 0; i < n; i++) {
        switch (v[i]) {
        case 0: c.attr = TextAttr{}; break;
        case 1: c.attr.highlight = true; break;
        case 2: c.attr.vline = true; break;
        case 4: c.attr.underline = true; break;
        case 5: c.attr.blink = true; break;
        case 7: c.attr.reverse = true; break;
        case 8: c.attr.secret = true; break;
        default:
            if (v[i] >= 30 && v[i] <= 37) {
                c.attr.color = static_cast<uint8_t>(v[i] - 30);
            } else if (v[i] >= 40 && v[i] <= 47) {
                c.attr.color = static_cast<uint8_t>(v[i] - 40);
                c.attr.reverse = true;
            }
            break;
        }
    }
}

// ESC [ > n h and ESC [ > n l: the PC-9801's own settings.
void setting(char n, bool h)
{
    if (!c.pc98)
        return;
    switch (n) {
    case '1':  // h: the function-key line hidden; l: shown
        set_layout(c.lines, !h);
        break;
    case '3':  // h: 20 lines; l: 25 lines
        set_layout(h ? 20 : SCREEN_ROWS, c.fkey_line);
        break;
    case '5':  // h: the cursor hidden; l: shown
        display_cursor_shown(!h);
        break;
    }
}

void sequence(void)
{
    char final = c.seq[c.seq_len - 1];
    const char *p = c.seq + 2;  // the parameters, after ESC [
    size_t plen = c.seq_len - 3;
    if (final == 'J' && plen == 1 && p[0] == '2') {
        display_clear(c.attr);
        c.row = c.col = 0;
        if (c.fkey_line)
            draw_fkey_line(c.lines - 1, true);
        return;
    }
    if (final == 'm' && strspn(p, "0123456789;") >= plen) {
        attributes(p, plen);
        return;
    }
    if ((final == 'h' || final == 'l') && plen == 2 && p[0] == '>') {
        setting(p[1], final == 'h');
        return;
    }
    if ((final == 'H' || final == 'f') && strspn(p, "0123456789;") >= plen) {
        int v[2] = {0, 0};
        int n = params(p, plen, v, 2);
        int l = v[0], x = n > 1 ? v[1] : 0;
        l = l < 1 ? 1 : l > text_rows() ? text_rows() : l;
        x = x < 1 ? 1 : x > SCREEN_COLS ? SCREEN_COLS : x;
        c.row = l - 1;
        c.col = x - 1;
        return;
    }
    // A sequence this console does not carry out shows nothing.
}

// Bytes that cannot follow a first byte as its second.
bool no_second(uint8_t b)
{
    return b < 0x40 || b == 0x7F || b >= 0xFD;
}

void byte(uint8_t b)
{
    switch (c.state) {
    case State::lead:
        c.state = State::text;
        if (!no_second(b)) {
            put_pair(c.lead, b);
            break;
        }
        // A first byte alone: one cell that stands for no character, and
        // the byte after it stands for itself.
        put_single('?');
        [[fallthrough]];
    case State::text:
        if (b == 0x1B) {
            c.seq[0] = '\x1b';
            c.seq_len = 1;
            c.state = State::esc;
        } else if (code_lead(b)) {
            c.lead = b;
            c.state = State::lead;
        } else if (b < 0x20 || b == 0x7F) {
            control(b);
        } else {
            put_single(b);
        }
        break;
    case State::esc:
        c.seq[c.seq_len++] = static_cast<char>(b);
        c.state = b == '[' ? State::csi : State::text;
        break;
    case State::csi:
        c.seq[c.seq_len++] = static_cast<char>(b);
        c.seq[c.seq_len] = '\0';
        if (b >= 0x40 && b <= 0x7E) {
            c.state = State::text;
            sequence();
        } else if (b < 0x20 || c.seq_len == SEQ_MAX) {
            // Not a sequence after all: its bytes are dropped.
            c.state = State::text;
        }
        break;
    }
}

}  // namespace

void conout_write(const char *buf, size_t n)
{
    for (size_t i = 0; i < n; i++)
        byte(static_cast<uint8_t>(buf[i]));
    display_cursor(c.row, c.col);
}

void conout_echo(const char *buf, size_t n)
{
    display_echo(true);
    conout_write(buf, n);
    display_echo(false);
}

void conout_cursor(int *r, int *col)
{
    *r = c.row;
    *col = c.col;
}

size_t conout_state_size(void)
{
    return sizeof(Conout);
}

void conout_state_get(void *out)
{
    memcpy(out, &c, sizeof c);
}

void conout_state_set(const void *in)
{
    bool pc98 = c.pc98;
    memcpy(&c, in, sizeof c);
    c.pc98 = pc98;
    display_rows(c.lines);
    display_cursor(c.row, c.col);
}

void conout_attach(bool pc98)
{
    c = Conout{};
    c.pc98 = pc98;
    display_cursor(0, 0);
    display_cursor_shown(true);
}
