/*
 * Keeps one byte per cell and works out the characters only when a cell is read. winscreen_attach
 * blanks the buffer and hands the monitor a table of functions. The monitor calls them through
 * that table after checking row, col and the scroll's row count, which are not checked again here.
 */
#include "dos/winscreen.h"

#include "host/codes.h"
#include "host/display.h"

#include <cstdint>
#include <cstring>

namespace {

uint8_t cells[SCREEN_CELLS];  // plain data: the run time works before main

ShownCell cell(int row, int col)
{
    const uint8_t *r = cells + row * SCREEN_COLS;
    ShownCell c;
    c.fg = 0xAAAAAA;
    // Double-byte characters pair up from the start of the row.
    for (int x = 0; x <= col; x++) {
        // Pairing has to start at column 0 because a second byte can also be a lead value: in 88h
        // 9Fh 88h 9Fh, column 1 read alone would start a false pair.
        uint32_t pair = x + 1 < SCREEN_COLS ? code_pair(r[x], r[x + 1]) : 0;
        if (pair && (x == col || x + 1 == col)) {
            c.ucs = pair;
            c.half = x == col ? Half::left : Half::right;
            return c;
        }
        if (pair) {
            x++;
            continue;
        }
        if (x == col) {
            uint32_t u = code_single(r[x]);
            c.ucs = u ? u : ' ';
        }
    }
    return c;
}

void put(int row, int col, const uint8_t *code, int len, TextAttr)
{
    int k = row * SCREEN_COLS + col;
    cells[k] = code[0];
    if (len == 2 && k + 1 < SCREEN_CELLS)
        cells[k + 1] = code[1];
}

void clear(TextAttr)
{
    memset(cells, ' ', sizeof cells);
}

void scroll(int rows, TextAttr)
{
    memmove(cells, cells + SCREEN_COLS, static_cast<size_t>((rows - 1) * SCREEN_COLS));
    memset(cells + (rows - 1) * SCREEN_COLS, ' ', SCREEN_COLS);
}

const TextScreen screen = {cell, put, clear, scroll};

}  // namespace

void winscreen_attach(void)
{
    memset(cells, ' ', sizeof cells);
    display_text_screen(&screen);
}
