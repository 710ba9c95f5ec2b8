#include "dos/conout.h"

#include "host/codes.h"
#include "host/display.h"
#include "host/terminal.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

enum class State { text, lead, esc, csi };

// Plain data: the console works before the program's own start.
constexpr size_t SEQ_MAX = 32;  // longer is no sequence of this console

int row, col;
TextAttr attr;
int lines = SCREEN_ROWS;  // 25, or 20 in the 20-line mode
bool fkey_line;           // the function-key line in the screen's last line
State state = State::text;
uint8_t lead;
char seq[SEQ_MAX + 1];  // the bytes of the escape sequence so far, ESC included
size_t seq_len;
bool to_term;

// The lines that text goes in: all but the function-key line.
int text_rows(void)
{
    return fkey_line ? lines - 1 : lines;
}

void line_feed(void)
{
    if (++row == text_rows()) {
        display_scroll(text_rows(), attr);
        row = text_rows() - 1;
    }
}

// The ten keys' labels in reverse, in two groups of five, on the screen's
// last line; or that line blank.
void draw_fkey_line(int at, bool shown)
{
    TextAttr normal, label;
    label.reverse = true;
    for (int c = 0; c < SCREEN_COLS; c++)
        display_put(at, c, reinterpret_cast<const uint8_t *>(" "), 1, normal);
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
    int old_lines = lines;
    if (fkey_line)
        draw_fkey_line(lines - 1, false);
    while (row >= (new_fkey ? new_lines - 1 : new_lines)) {
        display_scroll(old_lines, attr);
        row--;
    }
    lines = new_lines;
    fkey_line = new_fkey;
    display_rows(lines);
    if (fkey_line)
        draw_fkey_line(lines - 1, true);
}

void wrap_if_full(void)
{
    if (col >= SCREEN_COLS) {
        col = 0;
        line_feed();
    }
}

void put_single(uint8_t b)
{
    display_put(row, col, &b, 1, attr);
    if (to_term) {
        uint32_t u = code_single(b);
        term_char(u ? u : '?');
    }
    col++;
    wrap_if_full();
}

void put_pair(uint8_t b1, uint8_t b2)
{
    if (col == SCREEN_COLS - 1) {
        col = 0;
        line_feed();
    }
    uint8_t code[2] = {b1, b2};
    display_put(row, col, code, 2, attr);
    if (to_term) {
        uint32_t u = code_pair(b1, b2);
        term_char(u ? u : 0x3013);
    }
    col += 2;
    wrap_if_full();
}

void control(uint8_t b)
{
    switch (b) {
    case '\r':
        col = 0;
        break;
    case '\n':
        line_feed();
        break;
    case '\b':
        if (col > 0)
            col--;
        break;
    case '\t':
        // Blanks up to the next column that is a multiple of 8.
        do
            put_single(' ');
        while (col % 8 != 0);
        return;
    case '\a':
        break;
    case 0x1E:  // the console's cursor home
        row = col = 0;
        if (to_term)
            term_put("\x1b[H", 3);
        return;
    default:
        return;  // shown as nothing
    }
    if (to_term)
        term_put(reinterpret_cast<const char *>(&b), 1);
}

// The numbers of a sequence's parameters, "" as 0.
int params(const char *p, size_t len, int *v, int max)
{
    int n = 0;
    v[0] = 0;
    for (size_t i = 0; i < len; i++) {
        char c = p[i];
        if (c == ';') {
            if (++n == max)
                return n;
            v[n] = 0;
        } else if (c >= '0' && c <= '9' && v[n] < 1000) {
            v[n] = v[n] * 10 + (c - '0');
        }
    }
    return n + 1;
}

// The attribute as the terminal's own sequence: the screen's normal white
// as the terminal's normal colour.
void term_attr(void)
{
    char out[32] = "\x1b[0";
    if (attr.highlight)
        strcat(out, ";1");
    if (attr.underline)
        strcat(out, ";4");
    if (attr.blink)
        strcat(out, ";5");
    if (attr.reverse)
        strcat(out, ";7");
    if (attr.secret)
        strcat(out, ";8");
    if (attr.color != 7) {
        char c[4] = {';', '3', static_cast<char>('0' + attr.color), '\0'};
        strcat(out, c);
    }
    strcat(out, "m");
    term_put(out, strlen(out));
}

// ESC [ ... m: each number an attribute, 0 back to normal; 30 to 37 the
// colour; 40 to 47 the colour reversed, as the PC-9801 shows a background.
void attributes(const char *p, size_t plen)
{
    int v[16];
    int n = params(p, plen, v, 16);
    for (int i = 0; i < n; i++) {
        switch (v[i]) {
        case 0: attr = TextAttr{}; break;
        case 1: attr.highlight = true; break;
        case 2: attr.vline = true; break;
        case 4: attr.underline = true; break;
        case 5: attr.blink = true; break;
        case 7: attr.reverse = true; break;
        case 8: attr.secret = true; break;
        default:
            if (v[i] >= 30 && v[i] <= 37) {
                attr.color = static_cast<uint8_t>(v[i] - 30);
            } else if (v[i] >= 40 && v[i] <= 47) {
                attr.color = static_cast<uint8_t>(v[i] - 40);
                attr.reverse = true;
            }
            break;
        }
    }
    if (to_term)
        term_attr();
}

// ESC [ > n h and ESC [ > n l: the PC-9801's own settings.
void setting(char n, bool h)
{
    switch (n) {
    case '1':  // h: the function-key line hidden; l: shown
        set_layout(lines, !h);
        break;
    case '3':  // h: 20 lines; l: 25 lines
        set_layout(h ? 20 : SCREEN_ROWS, fkey_line);
        break;
    case '5':  // h: the cursor hidden; l: shown
        if (to_term)
            term_put(h ? "\x1b[?25l" : "\x1b[?25h", 6);
        break;
    }
}

void sequence(void)
{
    char final = seq[seq_len - 1];
    const char *p = seq + 2;  // the parameters, after ESC [
    size_t plen = seq_len - 3;
    if (final == 'J' && plen == 1 && p[0] == '2') {
        display_clear(attr);
        row = col = 0;
        if (fkey_line)
            draw_fkey_line(lines - 1, true);
        if (to_term)
            term_put("\x1b[2J\x1b[H", 7);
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
        int l = v[0], c = n > 1 ? v[1] : 0;
        l = l < 1 ? 1 : l > text_rows() ? text_rows() : l;
        c = c < 1 ? 1 : c > SCREEN_COLS ? SCREEN_COLS : c;
        row = l - 1;
        col = c - 1;
        if (to_term) {
            char out[32];
            int len = snprintf(out, sizeof out, "\x1b[%d;%dH", l, c);
            term_put(out, static_cast<size_t>(len));
        }
        return;
    }
    // A sequence this console does not carry out: the terminal may.
    if (to_term)
        term_put(seq, seq_len);
}

void byte(uint8_t b)
{
    switch (state) {
    case State::text:
        if (b == 0x1B) {
            seq[0] = '\x1b';
            seq_len = 1;
            state = State::esc;
        } else if (code_lead(b)) {
            lead = b;
            state = State::lead;
        } else if (b < 0x20 || b == 0x7F) {
            control(b);
        } else {
            put_single(b);
        }
        break;
    case State::lead:
        // The byte after a first byte is its second byte, whatever it is.
        state = State::text;
        put_pair(lead, b);
        break;
    case State::esc:
        seq[seq_len++] = static_cast<char>(b);
        if (b == '[') {
            state = State::csi;
        } else {
            state = State::text;
            if (to_term)
                term_put(seq, seq_len);
        }
        break;
    case State::csi:
        seq[seq_len++] = static_cast<char>(b);
        seq[seq_len] = '\0';
        if (b >= 0x40 && b <= 0x7E) {
            state = State::text;
            sequence();
        } else if (b < 0x20 || seq_len == SEQ_MAX) {
            // Not a sequence after all: its bytes are dropped.
            state = State::text;
        }
        break;
    }
}

}  // namespace

void conout_write(const char *buf, size_t n, bool terminal)
{
    to_term = terminal;
    for (size_t i = 0; i < n; i++)
        byte(static_cast<uint8_t>(buf[i]));
}

void conout_cursor(int *r, int *c)
{
    *r = row;
    *c = col;
}

void conout_reset(void)
{
    row = col = 0;
    attr = TextAttr{};
    lines = SCREEN_ROWS;
    fkey_line = false;
    state = State::text;
    seq_len = 0;
}
