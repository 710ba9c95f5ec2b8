/*
 * Gives DOS/V programs a text buffer at B8000h whose changes appear only on request. A program
 * gets the buffer's address from INT 10h function FEh, writes there, then calls function FFh,
 * which copies the named cells into shown, the array that cell() draws from. The TextScreen
 * functions write buffer and shown together through set_cell, so their text needs no such call.
 */
#include "pcat/dosv.h"

#include "host/codes.h"
#include "host/display.h"
#include "core/interrupt.h"
#include "core/memory.h"

namespace {

constexpr uint32_t BUFFER = static_cast<uint32_t>(SEG_COLORTEXT) << 4;  // B8000h

// The PC's sixteen text colours.
constexpr uint32_t COLORS[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

struct Cell {
    uint8_t ch, attr;
};

Cell shown[SCREEN_CELLS];  // what the screen shows

// Red, colour 1, becomes 4; reversed it moves to the background as 40h. Secret text takes the
// background's colour, so the character is there but can't be seen. Underline and vertical line
// have no bit here.
uint8_t attr_byte(TextAttr a)
{
    // ANSI colour bits (red 1, green 2, blue 4) to the PC's (blue 1, green 2, red 4).
    uint8_t c = static_cast<uint8_t>((a.color & 1 ? 4 : 0) | (a.color & 2) | (a.color & 4 ? 1 : 0));
    uint8_t fg = a.reverse ? 0 : c, bg = a.reverse ? c : 0;
    if (a.secret)
        fg = bg;
    return static_cast<uint8_t>(fg | bg << 4 | (a.blink ? 0x80 : 0));
}

void set_cell(int k, uint8_t ch, uint8_t attr)
{
    shown[k] = Cell{ch, attr};
    uint8_t *ram = mem_raw();
    ram[BUFFER + 2 * k] = ch;
    ram[BUFFER + 2 * k + 1] = attr;
}

ShownCell cell(int row, int col)
{
    const Cell *r = shown + row * SCREEN_COLS;
    // Double-byte characters pair up from the start of the row.
    ShownCell c;
    // A byte's role depends on those before it, so the walk can't start at col. If bytes 0 and 1
    // pair, column 1 is a right half; for column 2 the walk skips both and starts afresh there.
    // The last column never pairs with the next row.
    for (int x = 0; x <= col; x++) {
        uint32_t pair = x + 1 < SCREEN_COLS ? code_pair(r[x].ch, r[x + 1].ch) : 0;
        if (pair && x + 1 == col) {
            c.ucs = pair;
            c.half = Half::right;
            break;
        }
        if (pair && x == col) {
            c.ucs = pair;
            c.half = Half::left;
            break;
        }
        if (pair) {
            x++;
            continue;
        }
        if (x == col) {
            uint32_t u = code_single(r[x].ch);
            c.ucs = u ? u : ' ';
        }
    }
    uint8_t a = r[col].attr;
    c.fg = COLORS[a & 0x0F];
    // The mask drops bit 7, which attr_byte uses for blink.
    c.bg = COLORS[a >> 4 & 0x07];
    return c;
}

void put(int row, int col, const uint8_t *code, int len, TextAttr attr)
{
    int k = row * SCREEN_COLS + col;
    uint8_t a = attr_byte(attr);
    set_cell(k, code[0], a);
    if (len == 2 && k + 1 < SCREEN_CELLS)
        set_cell(k + 1, code[1], a);
}

void clear(TextAttr attr)
{
    for (int k = 0; k < SCREEN_CELLS; k++)
        set_cell(k, ' ', attr_byte(attr));
}

void scroll(int rows, TextAttr attr)
{
    // Going upwards, each cell is read before it is overwritten. The source is shown, not the
    // buffer, so program text not yet shown is lost from the rows written here.
    for (int k = 0; k < (rows - 1) * SCREEN_COLS; k++)
        set_cell(k, shown[k + SCREEN_COLS].ch, shown[k + SCREEN_COLS].attr);
    for (int k = (rows - 1) * SCREEN_COLS; k < rows * SCREEN_COLS; k++)
        set_cell(k, ' ', attr_byte(attr));
}

const TextScreen screen = {cell, put, clear, scroll};

void get_buffer(Cpu &cpu)
{
    display_text_screen(&screen);
    cpu.es = SEG_COLORTEXT;
    cpu.di = 0x0000;
}

void show_span(Cpu &cpu)
{
    display_text_screen(&screen);
    // Cells outside the buffer are none of the screen's.
    uint32_t at = mem_linear(cpu.es, cpu.di);
    if (at < BUFFER || at >= BUFFER + 2 * SCREEN_CELLS)
        return;
    // ES:DI names the first cell and CX counts cells, not bytes. DI = 0F9Eh with CX = 5 gives
    // cells 1999 to 2004, cut to the one cell left on the screen.
    uint32_t first = (at - BUFFER) / 2;
    uint32_t end = first + cpu.cx;
    if (end > SCREEN_CELLS)
        end = SCREEN_CELLS;
    const uint8_t *ram = mem_raw();
    for (uint32_t k = first; k < end; k++)
        shown[k] = Cell{ram[BUFFER + 2 * k], ram[BUFFER + 2 * k + 1]};
    display_touch(static_cast<int>(first), static_cast<int>(end - first));
}

}  // namespace

void dosv_attach(void)
{
    for (int k = 0; k < SCREEN_CELLS; k++)
        set_cell(k, ' ', ATTRV_NORMAL);
    // In text mode the PC/AT's screen is DOS/V's.
    display_text_screen(&screen);
    int_service(0x10, 0xFE, get_buffer, "DOS/V");
    int_service(0x10, 0xFF, show_span, "DOS/V");
}
