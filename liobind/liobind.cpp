// The binding: a parameter block in a work segment of its own, written one
// field at a time and never cleared, and the BIOS's vectors installed by the
// program itself from the ROM's entry table.
#include "liobind.h"

#include <cstdio>
#include <cstdlib>

#include "neardata.h"

constexpr uint16_t LIO_ROM = 0xF990;
// The extra 16 bytes pay for the alignment in lio_init: 1410h is 5136, and at most 16 bytes are
// skipped before the work segment starts.
constexpr uint16_t LIO_WORK_SIZE = 0x1410;   // 5120 bytes from a 16-byte boundary on
// Offsets in the work segment of the area that lio_paint and lio_tile lend to the BIOS. It lies
// above the parameter block and inside the 5120 bytes: 0FF0h - 06A0h = 950h, or 2384 bytes.
constexpr uint16_t PAINT_WORK_START = 0x06A0;
constexpr uint16_t PAINT_WORK_END = 0x0FF0;

// It is 0 until lio_init runs, and the setters would then write over the interrupt vectors at
// segment 0, so lio_init comes before any drawing call.
uint16_t lio_work_segment;
uint16_t lio_data_segment;
REGS lio_inregs;
REGS lio_outregs;
SREGS lio_segregs;
uint16_t lio_iret_stub;

void lio_init(void)
{
    static const uint8_t iret = 0xCF;
    uint16_t block = near_malloc(LIO_WORK_SIZE);
    if (block == 0) {
        printf("メモリ確保ができません\n");
        exit(1);
    }
    segread(&lio_segregs);
    lio_data_segment = lio_segregs.ds;
    // Dividing by 16 and adding 1 moves up to the next paragraph, even from an aligned block:
    // offset 1234h gives DS + 124h, 12 bytes further on, and 1230h gives the same segment, 16
    // bytes on.
    lio_work_segment = static_cast<uint16_t>(lio_data_segment + block / 16 + 1);

    // Vectors A0h to AFh from the first word of each ROM entry; each word of
    // a vector by a far copy of its own, offset first.
    for (uint16_t i = 0; i < 16; i++) {
        // A vector takes four bytes, so A0h lies at 0280h. For i = 10 the offset word goes from
        // F990:002E to 0000:02A8, which is vector AAh.
        auto vec = static_cast<uint16_t>(0x0280 + 4 * i);
        movedata(LIO_ROM, static_cast<uint16_t>(0x0006 + 4 * i), 0x0000, vec, 2);
        *far_ptr<uint16_t>(0x0000, static_cast<uint16_t>(vec + 2)) = LIO_ROM;
    }

    // Interrupt C5h returns at once, to a CFh of the program's own.
    lio_iret_stub = near_static(&iret, 1);
    *far_ptr<uint16_t>(0x0000, 0x0314) = lio_iret_stub;
    *far_ptr<uint16_t>(0x0000, 0x0316) = lio_data_segment;

    // This call goes through the vectors just written and needs the work segment as its DS, so it
    // comes last.
    lio_call(0xA0);
}

int16_t lio_call(int16_t n)
{
    // BX = 0 with DS on the work segment makes DS:BX the parameter block. DS is set for each call,
    // as segread left the program's own DS in lio_segregs.
    lio_inregs.x.bx = 0;
    lio_segregs.ds = lio_work_segment;
    int86x(n, &lio_inregs, &lio_outregs, &lio_segregs);
    return static_cast<int16_t>(lio_outregs.x.ax);
}

void lio_set_byte(uint16_t off, int16_t value)
{
    *far_ptr<uint8_t>(lio_work_segment, off) = static_cast<uint8_t>(value);
}

void lio_set_word(uint16_t off, int16_t value)
{
    *far_ptr<uint16_t>(lio_work_segment, off) = static_cast<uint16_t>(value);
}

void lio_screen(int16_t mode, int16_t sw, int16_t active, int16_t display)
{
    lio_set_byte(0, mode);
    lio_set_byte(1, sw);
    lio_set_byte(2, active);
    lio_set_byte(3, display);
    lio_call(0xA1);
    // Modes 0 and 1 get 200 lines, any other value 400. This reuses the parameter block and
    // replaces an earlier view, so a caller sets its own view after lio_screen.
    lio_view(0, 0, 639, mode == 0 || mode == 1 ? 199 : 399, 255, 255);
}

void lio_view(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t area, int16_t border)
{
    lio_set_word(0, x1);
    lio_set_word(2, y1);
    lio_set_word(4, x2);
    lio_set_word(6, y2);
    lio_set_byte(8, area);
    lio_set_byte(9, border);
    lio_call(0xA2);
}

void lio_gcolor(int16_t background, int16_t border, int16_t foreground, int16_t palette_mode)
{
    lio_set_byte(1, background);
    lio_set_byte(2, border);
    lio_set_byte(3, foreground);
    lio_set_byte(4, palette_mode);
    lio_call(0xA3);
}

void lio_palette(int16_t palette, int16_t colour)
{
    lio_set_byte(0, palette);
    lio_set_byte(1, colour);
    lio_call(0xA4);
}

int16_t lio_cls(void)
{
    return lio_call(0xA5);
}

void lio_pset(int16_t x, int16_t y, int16_t colour)
{
    lio_set_word(0, x);
    lio_set_word(2, y);
    lio_set_byte(4, colour);
    lio_call(0xA6);
}

void lio_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t kind, int16_t sw,
              int16_t style, int16_t tile_length, uint16_t tile)
{
    lio_set_word(0, x1);
    lio_set_word(2, y1);
    lio_set_word(4, x2);
    lio_set_word(6, y2);
    lio_set_byte(8, colour);
    lio_set_byte(9, kind);
    lio_set_byte(10, sw);
    // The fields are packed, so this word lies at an odd offset, right after the one-byte switch
    // at 10.
    lio_set_word(11, style);
    lio_set_byte(13, tile_length);
    lio_set_word(14, static_cast<int16_t>(tile));
    // The BIOS runs with DS on the work segment, so the tile's near address needs the program's
    // data segment beside it.
    lio_set_word(16, static_cast<int16_t>(lio_data_segment));
    lio_call(0xA7);
}

void lio_circle(int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t colour, int16_t flags, int16_t sx,
                int16_t sy, int16_t ex, int16_t ey, int16_t fill, uint16_t tile)
{
    lio_set_word(0, cx);
    lio_set_word(2, cy);
    lio_set_word(4, rx);
    lio_set_word(6, ry);
    lio_set_byte(8, colour);
    lio_set_byte(9, flags);
    lio_set_word(10, sx);
    lio_set_word(12, sy);
    lio_set_word(14, ex);
    lio_set_word(16, ey);
    lio_set_byte(18, fill);
    lio_set_word(19, static_cast<int16_t>(tile));
    lio_set_word(21, static_cast<int16_t>(lio_data_segment));
    lio_call(0xA8);
}

void lio_paint(int16_t x, int16_t y, int16_t paint, int16_t border)
{
    lio_set_word(0, x);
    lio_set_word(2, y);
    lio_set_byte(4, paint);
    lio_set_byte(5, border);
    // The end of the work area goes in at the lower offset, its start after it.
    lio_set_word(6, PAINT_WORK_END);
    lio_set_word(8, PAINT_WORK_START);
    lio_call(0xA9);
}

void lio_tile(int16_t x, int16_t y, int16_t border, int16_t tile_length, uint16_t tile)
{
    lio_set_word(0, x);
    lio_set_word(2, y);
    lio_set_byte(5, tile_length);
    lio_set_word(6, static_cast<int16_t>(tile));
    lio_set_word(8, static_cast<int16_t>(lio_data_segment));
    lio_set_byte(10, border);
    lio_set_word(16, PAINT_WORK_END);
    lio_set_word(18, PAINT_WORK_START);
    lio_call(0xAA);
}

void lio_get(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t buffer, int16_t size)
{
    lio_set_word(0, x1);
    lio_set_word(2, y1);
    lio_set_word(4, x2);
    lio_set_word(6, y2);
    lio_set_word(8, static_cast<int16_t>(buffer));
    lio_set_word(10, static_cast<int16_t>(lio_data_segment));
    lio_set_word(12, size);
    lio_call(0xAB);
}

void lio_put(int16_t x, int16_t y, uint16_t buffer, int16_t size, int16_t mode, int16_t colour_switch,
             int16_t foreground, int16_t background)
{
    lio_set_word(0, x);
    lio_set_word(2, y);
    lio_set_word(4, static_cast<int16_t>(buffer));
    lio_set_word(6, static_cast<int16_t>(lio_data_segment));
    lio_set_word(8, size);
    lio_set_byte(10, mode);
    lio_set_byte(11, colour_switch);
    lio_set_byte(12, foreground);
    lio_set_byte(13, background);
    lio_call(0xAC);
}

void lio_putkanji(int16_t x, int16_t y, uint16_t code, int16_t mode, int16_t colour_switch, int16_t foreground,
                  int16_t background)
{
    lio_set_word(0, x);
    lio_set_word(2, y);
    lio_set_word(4, static_cast<int16_t>(sjis_word_to_jis(code)));
    lio_set_byte(6, mode);
    lio_set_byte(7, colour_switch);
    lio_set_byte(8, foreground);
    lio_set_byte(9, background);
    lio_call(0xAD);
}

void lio_roll(int16_t first, int16_t second, int16_t flag)
{
    lio_set_word(0, first);
    lio_set_word(2, second);
    lio_set_byte(4, flag);
    lio_call(0xAE);
}

int16_t lio_point(int16_t x, int16_t y)
{
    lio_set_word(0, x);
    lio_set_word(2, y);
    lio_call(0xAF);
    // AL alone is the answer, without AH, so FFh reaches the caller as 255 and not as -1.
    return lio_outregs.h.al;
}

// Byte arithmetic modulo 256, as the 8-bit registers did it.
uint16_t sjis_word_to_jis(uint16_t code)
{
    auto hi = static_cast<uint8_t>(code >> 8);
    auto lo = static_cast<uint8_t>(code);
    // First bytes come in two ranges, up to 9Fh and from E0h on. The two constants close the gap:
    // 9Fh gives 2Eh and E0h gives 2Fh.
    hi = static_cast<uint8_t>(hi <= 0x9F ? hi - 0x71 : hi - 0xB1);
    hi = static_cast<uint8_t>(2 * hi + 1);
    // Second bytes skip 7Fh, so those above it move down by one: 7Eh ends as 5Fh and 80h as 60h.
    if (lo > 0x7F)
        lo = static_cast<uint8_t>(lo - 1);
    // One first byte covers two JIS rows, and second bytes from 9Fh on belong to the second row.
    // 889Fh gives 2Fh and 9Eh here, then 3021h; 8140h takes the other branch and gives 2121h.
    if (lo >= 0x9E) {
        lo = static_cast<uint8_t>(lo - 0x7D);
        hi = static_cast<uint8_t>(hi + 1);
    } else {
        lo = static_cast<uint8_t>(lo - 0x1F);
    }
    return static_cast<uint16_t>(hi << 8 | lo);
}
