#include "conout.h"

#include "codes.h"
#include "display.h"
#include "terminal.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

enum class State { text, lead, esc, csi };

// Plain data: the console works before the program's own start.
constexpr size_t SEQ_MAX = 32;  // longer is no sequence of this console

int row, col;
TextAttr attr;
State state = State::text;
uint8_t lead;
char seq[SEQ_MAX + 1];  // the bytes of the escape sequence so far, ESC included
size_t seq_len;
bool to_term;

void line_feed(void)
{
    if (++row == SCREEN_ROWS) {
        display_scroll(attr);
        row = SCREEN_ROWS - 1;
    }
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

void sequence(void)
{
    char final = seq[seq_len - 1];
    const char *p = seq + 2;  // the parameters, after ESC [
    size_t plen = seq_len - 3;
    if (final == 'J' && plen == 1 && p[0] == '2') {
        display_clear(attr);
        row = col = 0;
        if (to_term)
            term_put("\x1b[2J\x1b[H", 7);
        return;
    }
    if ((final == 'H' || final == 'f') && strspn(p, "0123456789;") >= plen) {
        int v[2] = {0, 0};
        int n = params(p, plen, v, 2);
        int l = v[0], c = n > 1 ? v[1] : 0;
        l = l < 1 ? 1 : l > SCREEN_ROWS ? SCREEN_ROWS : l;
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
    state = State::text;
    seq_len = 0;
}
