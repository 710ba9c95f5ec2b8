// liobind: the programs' way to the PC-9801 graphics BIOS, interrupts A0h to
// AFh with a parameter block at DS:BX, laid out as lioblock.h gives it.
//
// Arguments are 16-bit integers, passed to the BIOS unchanged. A tile or a
// buffer is a near address: the offset of the bytes in the program's data
// segment (neardata.h).
#pragma once
#include <cstdint>

#include "dos.h"

extern uint16_t lio_work_segment;  // offset 0 of it is the parameter block
extern uint16_t lio_data_segment;  // the program's DS
extern REGS lio_inregs;
extern REGS lio_outregs;
extern SREGS lio_segregs;
extern uint16_t lio_iret_stub;     // near address of the CFh that vector C5h points at

void lio_init(void);
int16_t lio_call(int16_t n);
void lio_set_byte(uint16_t off, int16_t value);
void lio_set_word(uint16_t off, int16_t value);

void lio_screen(int16_t mode, int16_t sw, int16_t active, int16_t display);
void lio_view(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t area, int16_t border);
void lio_gcolor(int16_t background, int16_t border, int16_t foreground, int16_t palette_mode);
void lio_palette(int16_t palette, int16_t colour);
int16_t lio_cls(void);
void lio_pset(int16_t x, int16_t y, int16_t colour);
void lio_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour, int16_t kind, int16_t sw,
              int16_t style, int16_t tile_length, uint16_t tile);
void lio_circle(int16_t cx, int16_t cy, int16_t rx, int16_t ry, int16_t colour, int16_t flags, int16_t sx,
                int16_t sy, int16_t ex, int16_t ey, int16_t fill, uint16_t tile);
void lio_paint(int16_t x, int16_t y, int16_t paint, int16_t border);
void lio_tile(int16_t x, int16_t y, int16_t border, int16_t tile_length, uint16_t tile);
void lio_get(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t buffer, int16_t size);
void lio_put(int16_t x, int16_t y, uint16_t buffer, int16_t size, int16_t mode, int16_t colour_switch,
             int16_t foreground, int16_t background);
void lio_putkanji(int16_t x, int16_t y, uint16_t code, int16_t mode, int16_t colour_switch, int16_t foreground,
                  int16_t background);
void lio_roll(int16_t first, int16_t second, int16_t flag);
int16_t lio_point(int16_t x, int16_t y);

uint16_t sjis_word_to_jis(uint16_t code);
