// The DOS/V screen: the video buffer (a character byte and an attribute byte
// a cell, 80 x 25 cells, at B800h:0000h) and the video BIOS functions that
// DOS/V adds to interrupt 10h:
//   AH = FEh  get the video buffer: ES:DI receive its address;
//   AH = FFh  show a span of it: ES:DI the first cell, CX the number of cells.
// What a program writes into the buffer shows when it asks for it with FFh.
// The attribute is the PC's: bits 0 to 3 foreground, 4 to 6 background,
// bit 7 blink.
#pragma once
#include <cstdint>

constexpr uint8_t ATTRV_NORMAL = 0x07;  // light grey on black

// Fills the buffer and the screen as cleared and registers the two BIOS
// functions. The monitor shows the DOS/V screen from the first call of
// either on: the program runs on a DOS/V machine.
void dosv_attach(void);
