// The binding: a parameter block in a work segment of its own, written one
// field at a time and never cleared, and the BIOS's vectors installed by the
// program itself from the ROM's entry table.
#include "liobind.h"

#include <cstdio>
#include <cstdlib>

#include "lioblock.h"
#include "neardata.h"

// The extra 16 bytes pay for rounding up to a paragraph: lio_init skips 1 to 16 bytes of the
// block, so 5120 (1400h) are left whatever offset near_malloc returns.
constexpr uint16_t LIO_WORK_SIZE = 0x1410;   // 5120 bytes from a 16-byte boundary on
// Scratch area handed to the BIOS by lio_paint and lio_tile, as offsets in the work segment. 06A0h
// to 0FF0h is 2384 bytes, inside the 5120 that the segment is sure to have; a larger end must stay
// below 1400h.
constexpr uint16_t PAINT_WORK_START = 0x06A0;
constexpr uint16_t PAINT_WORK_END = 0x0FF0;

// Zero until lio_init has run. A field set before that would be written from 0000:0000 on, where
// the interrupt vectors lie.
uint16_t lio_work_segment;
uint16_t lio_data_segment;
// One register set shared by all calls. lio_call sets only BX in it, so the other input registers
// go in as they were last left.
REGS lio_inregs;
REGS lio_outregs;
SREGS lio_segregs;
uint16_t lio_iret_stub;

// Must run once before any other lio_ function. The order matters: the segments are set first
// because lio_call loads DS from them, and the vectors are in place before the first interrupt is
// raised.
void lio_init(void)
{
    static const uint8_t iret = 0xCF;
    uint16_t block = near_malloc(LIO_WORK_SIZE);
    if (block == 0) {
        printf("メモリ確保ができません\n");
        exit(1);
    }
    // DS has to be saved now, since lio_call puts the work segment into lio_segregs.ds.
    segread(&lio_segregs);
    lio_data_segment = lio_segregs.ds;
    // Rounds up to the next paragraph, even from an aligned offset: block 1234h gives DS + 124h,
    // which is offset 1240h, and so does block 1230h.
    lio_work_segment = static_cast<uint16_t>(lio_data_segment + block / 16 + 1);

    // Vectors A0h to AFh from the first word of each ROM entry; each word of
    // a vector by a far copy of its own, offset first.
    for (uint16_t i = 0; i < 16; i++) {
        // A vector takes 4 bytes, so interrupt A0h has its offset word at 0280h and its segment
        // word at 0282h.
        auto vec = static_cast<uint16_t>(4 * (LIO_INT_GINIT + i));
        movedata(LIO_ROM_SEGMENT, static_cast<uint16_t>(LIO_ENTRY_TABLE + 4 * i), 0x0000, vec, 2);
        *far_ptr<uint16_t>(0x0000, static_cast<uint16_t>(vec + 2)) = LIO_ROM_SEGMENT;
    }

    // Interrupt C5h returns at once, to a CFh of the program's own.
    lio_iret_stub = near_static(&iret, 1);
    *far_ptr<uint16_t>(0x0000, 0x0314) = lio_iret_stub;
    *far_ptr<uint16_t>(0x0000, 0x0316) = lio_data_segment;

    // The first call through the new vectors; it needs both the work segment and the table above.
    lio_call(LIO_INT_GINIT);
}

// Raises interrupt n with DS:BX at the start of the parameter block, so the fields must be written
// beforehand. Returns AX as a signed number; the full result stays in lio_outregs until the next
// call.
int16_t lio_call(int16_t n)
{
    lio_inregs.x.bx = 0;
    // Set again for every call, so nothing depends on what an earlier interrupt left in
    // lio_segregs.
    lio_segregs.ds = lio_work_segment;
    int86x(n, &lio_inregs, &lio_outregs, &lio_segregs);
    return static_cast<int16_t>(lio_outregs.x.ax);
}

// Keeps the low 8 bits only: -1 is stored as FFh and 256 as 0.
void lio_set_byte(uint16_t off, int16_t value)
{
    *far_ptr<uint8_t>(lio_work_segment, off) = static_cast<uint8_t>(value);
}

// Keeps the bit pattern, so an offset such as 9000h survives the callers' cast to int16_t.
void lio_set_word(uint16_t off, int16_t value)
{
    *far_ptr<uint16_t>(lio_work_segment, off) = static_cast<uint16_t>(value);
}

void lio_screen(int16_t mode, int16_t sw, int16_t active, int16_t display)
{
    lio_set_byte(LIO_SCREEN_MODE, mode);
    lio_set_byte(LIO_SCREEN_SWITCH, sw);
    lio_set_byte(LIO_SCREEN_ACTIVE, active);
    lio_set_byte(LIO_SCREEN_DISPLAY, display);
    lio_call(LIO_INT_SCREEN);
    // Replaces any view set earlier with the full screen: 200 lines for modes 0 and 1, 400 for
    // every other value, taken from the argument and not from the BIOS's answer.
    lio_view(0, 0, 639, mode == 0 || mode == 1 ? 199 : 399, 255, 255);
}

void lio_view(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t area, int16_t border)
{
    lio_set_word(LIO_VIEW_X1, x1);
    lio_set_word(LIO_VIEW_Y1, y1);
    lio_set_word(LIO_VIEW_X2, x2);
    lio_set_word(LIO_VIEW_Y2, y2);
    lio_set_byte(LIO_VIEW_AREA, area);
    lio_set_byte(LIO_VIEW_BORDER, border);
    lio_call(LIO_INT_VIEW);
}

void lio_gcolor(int16_t background, int16_t border, int16_t foreground, int16_t palette_mode)
{
    lio_set_byte(LIO_COLOR_BACKGROUND, background);
    lio_set_byte(LIO_COLOR_BORDER, border);
    lio_set_byte(LIO_COLOR_FOREGROUND, foreground);
    lio_set_byte(LIO_COLOR_PALETTE, palette_mode);
    lio_call(LIO_INT_COLOR);
}

void lio_palette(int16_t palette, int16_t colour)
{
    lio_set_byte(LIO_PALETTE_NUMBER, palette);
    lio_set_byte(LIO_PALETTE_CODE, colour);
    lio_call(LIO_INT_PALETTE);
}

// Takes no parameters, so the block is left as it stands.
int16_t lio_cls(void)
{
    return lio_call(LIO_INT_CLS);
}

void lio_pset(int16_t x, int16_t y, int16_t colour)
{
    lio_set_word(LIO_PSET_X, x);
    lio_set_word(LIO_PSET_Y, y);
    lio_set_byte(LIO_PSET_COLOUR, colour);
    lio_call(LIO_INT_PSET);
}

void lio_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t kind, int16_t sw,
              int16_t style, int16_t tile_length, uint16_t tile)
{
    lio_set_word(LIO_LINE_X1, x1);
    lio_set_word(LIO_LINE_Y1, y1);
    lio_set_word(LIO_LINE_X2, x2);
    lio_set_word(LIO_LINE_Y2, y2);
    lio_set_byte(LIO_LINE_COLOUR, colour);
    lio_set_byte(LIO_LINE_KIND, kind);
    lio_set_byte(LIO_LINE_SWITCH, sw);
    lio_set_word(LIO_LINE_STYLE, style);
    lio_set_byte(LIO_LINE_TILE_LENGTH, tile_length);
    lio_set_word(LIO_LINE_TILE_OFFSET, static_cast<int16_t>(tile));
    // The tile needs its segment spelled out, because DS holds the work segment during the
    // interrupt.
    lio_set_word(LIO_LINE_TILE_SEGMENT, static_cast<int16_t>(lio_data_segment));
    lio_call(LIO_INT_LINE);
}

void lio_circle(int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t colour, int16_t flags, int16_t sx,
                int16_t sy, int16_t ex, int16_t ey, int16_t fill, uint16_t tile)
{
    lio_set_word(LIO_CIRCLE_CX, cx);
    lio_set_word(LIO_CIRCLE_CY, cy);
    lio_set_word(LIO_CIRCLE_RX, rx);
    lio_set_word(LIO_CIRCLE_RY, ry);
    lio_set_byte(LIO_CIRCLE_COLOUR, colour);
    lio_set_byte(LIO_CIRCLE_FLAGS, flags);
    lio_set_word(LIO_CIRCLE_SX, sx);
    lio_set_word(LIO_CIRCLE_SY, sy);
    lio_set_word(LIO_CIRCLE_EX, ex);
    lio_set_word(LIO_CIRCLE_EY, ey);
    lio_set_byte(LIO_CIRCLE_FILL, fill);
    lio_set_word(LIO_CIRCLE_TILE_OFFSET, static_cast<int16_t>(tile));
    lio_set_word(LIO_CIRCLE_TILE_SEGMENT, static_cast<int16_t>(lio_data_segment));
    lio_call(LIO_INT_CIRCLE);
}

void lio_paint(int16_t x, int16_t y, int16_t paint, int16_t border)
{
    lio_set_word(LIO_PAINT_X, x);
    lio_set_word(LIO_PAINT_Y, y);
    lio_set_byte(LIO_PAINT_COLOUR, paint);
    lio_set_byte(LIO_PAINT_BORDER, border);
    // These bounds are rewritten on every call, as the block is never cleared and other calls may
    // have used the same bytes.
    lio_set_word(LIO_PAINT_WORK_END, PAINT_WORK_END);
    lio_set_word(LIO_PAINT_WORK_START, PAINT_WORK_START);
    lio_call(LIO_INT_PAINT);
}

void lio_tile(int16_t x, int16_t y, int16_t border, int16_t tile_length, uint16_t tile)
{
    lio_set_word(LIO_TILE_X, x);
    lio_set_word(LIO_TILE_Y, y);
    lio_set_byte(LIO_TILE_LENGTH, tile_length);
    lio_set_word(LIO_TILE_OFFSET, static_cast<int16_t>(tile));
    lio_set_word(LIO_TILE_SEGMENT, static_cast<int16_t>(lio_data_segment));
    lio_set_byte(LIO_TILE_BORDER, border);
    lio_set_word(LIO_TILE_WORK_END, PAINT_WORK_END);
    lio_set_word(LIO_TILE_WORK_START, PAINT_WORK_START);
    lio_call(LIO_INT_TILE);
}

void lio_get(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t buffer, int16_t size)
{
    lio_set_word(LIO_GET_X1, x1);
    lio_set_word(LIO_GET_Y1, y1);
    lio_set_word(LIO_GET_X2, x2);
    lio_set_word(LIO_GET_Y2, y2);
    lio_set_word(LIO_GET_BUFFER_OFFSET, static_cast<int16_t>(buffer));
    // Buffer offsets count from the program's own DS, not from the work segment.
    lio_set_word(LIO_GET_BUFFER_SEGMENT, static_cast<int16_t>(lio_data_segment));
    lio_set_word(LIO_GET_BUFFER_SIZE, size);
    lio_call(LIO_INT_GET);
}

void lio_put(int16_t x, int16_t y, uint16_t buffer, int16_t size, int16_t mode, int16_t colour_switch,
             int16_t foreground, int16_t background)
{
    lio_set_word(LIO_PUT_X, x);
    lio_set_word(LIO_PUT_Y, y);
    lio_set_word(LIO_PUT_BUFFER_OFFSET, static_cast<int16_t>(buffer));
    lio_set_word(LIO_PUT_BUFFER_SEGMENT, static_cast<int16_t>(lio_data_segment));
    lio_set_word(LIO_PUT_BUFFER_SIZE, size);
    lio_set_byte(LIO_PUT_MODE, mode);
    lio_set_byte(LIO_PUT_SWITCH, colour_switch);
    lio_set_byte(LIO_PUT_FOREGROUND, foreground);
    lio_set_byte(LIO_PUT_BACKGROUND, background);
    lio_call(LIO_INT_PUT);
}

void lio_putkanji(int16_t x, int16_t y, uint16_t code, int16_t mode, int16_t colour_switch, int16_t foreground,
                  int16_t background)
{
    lio_set_word(LIO_KANJI_X, x);
    lio_set_word(LIO_KANJI_Y, y);
    // The caller passes Shift-JIS with the first byte high; the BIOS gets the JIS code.
    lio_set_word(LIO_KANJI_CODE, static_cast<int16_t>(sjis_word_to_jis(code)));
    lio_set_byte(LIO_KANJI_MODE, mode);
    lio_set_byte(LIO_KANJI_SWITCH, colour_switch);
    lio_set_byte(LIO_KANJI_FOREGROUND, foreground);
    lio_set_byte(LIO_KANJI_BACKGROUND, background);
    lio_call(LIO_INT_KANJI);
}

void lio_roll(int16_t first, int16_t second, int16_t flag)
{
    lio_set_word(LIO_ROLL_UP, first);
    lio_set_word(LIO_ROLL_LEFT, second);
    lio_set_byte(LIO_ROLL_FLAG, flag);
    lio_call(LIO_INT_ROLL);
}

int16_t lio_point(int16_t x, int16_t y)
{
    lio_set_word(LIO_POINT_X, x);
    lio_set_word(LIO_POINT_Y, y);
    lio_call(LIO_INT_POINT);
    // Only AL is returned, not the whole word that lio_call gives back.
    return lio_outregs.h.al;
}

// Byte arithmetic modulo 256, as the 8-bit registers did it.
uint16_t sjis_word_to_jis(uint16_t code)
{
    // Example: 8ABFh. 8Ah - 71h = 19h, doubled plus 1 is 33h; BFh drops to BEh, which is at least
    // 9Eh, so it becomes 41h and the row 34h: 3441h.
    auto hi = static_cast<uint8_t>(code >> 8);
    auto lo = static_cast<uint8_t>(code);
    // First bytes jump from 9Fh to E0h; the two bases join the ranges, so 9Fh gives rows 5Dh and
    // 5Eh and E0h goes on at 5Fh.
    hi = static_cast<uint8_t>(hi <= 0x9F ? hi - 0x71 : hi - 0xB1);
    hi = static_cast<uint8_t>(2 * hi + 1);
    // Second bytes skip 7Fh, so those above move down one: 7Eh ends as 5Fh and 80h as 60h.
    if (lo > 0x7F)
        lo = static_cast<uint8_t>(lo - 1);
    // Each first byte covers two rows. Original second bytes from 9Fh up belong to the even one,
    // where 9Fh becomes 21h.
    if (lo >= 0x9E) {
        lo = static_cast<uint8_t>(lo - 0x7D);
        hi = static_cast<uint8_t>(hi + 1);
    } else {
        lo = static_cast<uint8_t>(lo - 0x1F);
    }
    // No code is rejected: 0041h, not a double-byte character, wraps round to 1F22h.
    return static_cast<uint16_t>(hi << 8 | lo);
}
