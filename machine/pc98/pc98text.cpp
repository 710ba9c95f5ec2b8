/*
 * Keeps the PC-9801 text screen in the machine's own memory with no second copy: cell() works out
 * what to draw from the two planes each time it is asked. Text arrives by two ways. A program's
 * writes pass through on_write, which stores the byte and reports the cell to the display, while
 * the functions of the TextScreen table store straight into ram and report nothing.
 * pc98text_attach has to run first, because it sets the ram pointer that both ways use.
 */
#include "pc98/pc98text.h"

#include "host/codes.h"
#include "host/display.h"
#include "core/memory.h"

#include <cstring>

namespace {

constexpr uint32_t CODES = static_cast<uint32_t>(SEG_TEXT98) << 4;  // A0000h
constexpr uint32_t ATTRS = static_cast<uint32_t>(SEG_ATTR98) << 4;  // A2000h
constexpr uint32_t PLANE = 0x2000;                                   // 4096 cells a plane

// The eight colours, by the attribute's bits 5 to 7 (blue, red, green).
constexpr uint32_t COLORS[8] = {0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00, 0xFFFFFF};

// The character generator's graphic characters of the single-byte codes
// 80h to 9Fh and E0h to F7h.
constexpr uint32_t GRAPHIC_80[32] = {
    0x2581, 0x2582, 0x2583, 0x2584, 0x2585, 0x2586, 0x2587, 0x2588, 0x258F, 0x258E, 0x258D,
    0x258C, 0x258B, 0x258A, 0x2589, 0x253C, 0x2534, 0x252C, 0x2524, 0x251C, 0x2594, 0x2500,
    0x2502, 0x2595, 0x250C, 0x2510, 0x2514, 0x2518, 0x256D, 0x256E, 0x2570, 0x256F};
constexpr uint32_t GRAPHIC_E0[24] = {
    0x2550, 0x255E, 0x256A, 0x2561, 0x25E2, 0x25E3, 0x25E5, 0x25E4, 0x2660, 0x2665, 0x2666, 0x2663,
    0x25CF, 0x25CB, 0x2571, 0x2572, 0x2573, 0x5186, 0x5E74, 0x6708, 0x65E5, 0x6642, 0x5206, 0x79D2};

uint8_t *ram;

// The modulus folds both planes onto one cell number: A0052h and A2052h both give 52h / 2 = 41,
// row 0, column 41. Cells from SCREEN_CELLS up are stored but lie off the screen, so they touch
// nothing.
void on_write(uint32_t addr, uint8_t v)
{
    ram[addr] = v;
    uint32_t k = ((addr - CODES) % PLANE) / 2;
    bool attr_pad = addr >= ATTRS && (addr & 1);  // the attribute is the even byte
    if (k < SCREEN_CELLS && !attr_pad)
        display_touch(static_cast<int>(k), 1);
}

uint32_t single(uint8_t b)
{
    if (uint32_t c = code_single(b))
        return c;
    if (b >= 0x80 && b <= 0x9F)
        return GRAPHIC_80[b - 0x80];
    if (b >= 0xE0 && b <= 0xF7)
        return GRAPHIC_E0[b - 0xE0];
    return ' ';
}

// Colour 3, red and green, becomes 40h + 80h = C0h, and C1h with the shown bit; cell() turns it
// back with C1h >> 5 = 6, yellow. Bit 0 is set when the text is not secret.
uint8_t attr_byte(TextAttr a)
{
    uint8_t v = static_cast<uint8_t>((a.color & 1 ? 0x40 : 0) | (a.color & 2 ? 0x80 : 0) | (a.color & 4 ? 0x20 : 0));
    return static_cast<uint8_t>(v | (a.secret ? 0 : 1) | (a.blink ? 2 : 0) | (a.reverse ? 4 : 0) | (a.underline ? 8 : 0) |
                                (a.vline ? 0x10 : 0));
}

void set_cell(int k, uint16_t code, uint8_t attr)
{
    ram[CODES + 2 * k] = static_cast<uint8_t>(code);
    ram[CODES + 2 * k + 1] = static_cast<uint8_t>(code >> 8);
    ram[ATTRS + 2 * k] = attr;
}

ShownCell cell(int row, int col)
{
    int k = row * SCREEN_COLS + col;
    uint8_t lo = ram[CODES + 2 * k], hi = ram[CODES + 2 * k + 1], a = ram[ATTRS + 2 * k];
    ShownCell c;
    if (hi == 0) {
        c.ucs = single(lo);
    } else {
        // Undoes pc98_left and pc98_right: bytes 10h and A1h become 30h and 21h, JIS 3021h, and
        // the 80h bit marks the right half.
        uint32_t u = code_jis(static_cast<uint8_t>(lo + 0x20), hi & 0x7F);
        c.ucs = u ? u : 0x3013;  // the geta mark for a code with no character
        c.half = hi & 0x80 ? Half::right : Half::left;
    }
    uint32_t color = COLORS[a >> 5 & 7];
    c.fg = a & 4 ? 0x000000 : color;
    c.bg = a & 4 ? color : 0x000000;
    c.underline = a & 8;
    c.vline = a & 0x10;
    // The background stays, so a reversed secret cell still shows as a block of its colour.
    if (!(a & 1)) {  // secret: nothing of it shows
        c.ucs = ' ';
        c.half = Half::none;
        c.underline = false;
        c.vline = false;
    }
    return c;
}

// The JIS code of a Shift-JIS character, as the console driver writes it
// into text memory; the geta mark where it has none.
void to_jis(const uint8_t *code, uint8_t *j1, uint8_t *j2)
{
    uint16_t jis = code_to_jis(code[0], code[1]);
    if (jis == 0)
        jis = 0x222E;
    *j1 = static_cast<uint8_t>(jis >> 8);
    *j2 = static_cast<uint8_t>(jis);
}

void put(int row, int col, const uint8_t *code, int len, TextAttr attr)
{
    int k = row * SCREEN_COLS + col;
    uint8_t a = attr_byte(attr);
    if (len == 1) {
        set_cell(k, code[0], a);
        return;
    }
    uint8_t j1, j2;
    to_jis(code, &j1, &j2);
    set_cell(k, pc98_left(j1, j2), a);
    // In the last cell of the screen only the left half is stored, as no cell follows it.
    if (k + 1 < SCREEN_CELLS)
        set_cell(k + 1, pc98_right(j1, j2), a);
}

void clear(TextAttr attr)
{
    for (int k = 0; k < SCREEN_CELLS; k++)
        set_cell(k, 0x0020, attr_byte(attr));
}

void scroll(int rows, TextAttr attr)
{
    // Needs rows of at least 1. For 25 rows, 24 * 80 * 2 = 3840 bytes move in each plane; source
    // and target overlap, hence memmove.
    size_t moved = 2 * static_cast<size_t>((rows - 1) * SCREEN_COLS);
    memmove(ram + CODES, ram + CODES + 2 * SCREEN_COLS, moved);
    memmove(ram + ATTRS, ram + ATTRS + 2 * SCREEN_COLS, moved);
    for (int k = (rows - 1) * SCREEN_COLS; k < rows * SCREEN_COLS; k++)
        set_cell(k, 0x0020, attr_byte(attr));
}

const TextScreen screen = {cell, put, clear, scroll};

}  // namespace

void pc98text_attach(void)
{
    ram = mem_raw();
    // Fills the whole of both planes, including the cells past the visible ones that clear()
    // leaves alone.
    for (uint32_t k = 0; k < PLANE / 2; k++) {
        ram[CODES + 2 * k] = 0x20;
        ram[CODES + 2 * k + 1] = 0x00;
        ram[ATTRS + 2 * k] = ATTR98_NORMAL;
    }
    mem_map(CODES, 2 * PLANE, nullptr, on_write, "PC-9801 text memory");
    display_text_screen(&screen);
}
