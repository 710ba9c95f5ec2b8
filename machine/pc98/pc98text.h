// The PC-9801 text screen: text video memory at A000h (character codes) and
// A200h (attributes), 80 x 25 cells of two bytes.
//
// A code word with high byte 00h is a single-byte character in its low byte.
// A full-width character takes two cells: low byte = first JIS byte - 20h,
// high byte = second JIS byte, with 80h added in the right cell. The
// attribute is the low byte of the cell's word at A200h: bit 0 shown (0:
// secret), bit 1 blink, bit 2 reverse, bit 3 underline, bit 4 vertical line,
// bits 5 to 7 blue, red, green. There is no bit for a highlight.
#pragma once
#include <cstdint>

constexpr uint8_t ATTR98_NORMAL = 0xE1;  // white, shown

// Maps the text memory, fills it as a cleared screen and shows it on the
// monitor: the PC-9801 is the machine's screen until a program asks for
// another.
void pc98text_attach(void);

// JIS to the two cell codes of a full-width character, and back.
inline uint16_t pc98_left(uint8_t j1, uint8_t j2) { return static_cast<uint16_t>(static_cast<uint8_t>(j1 - 0x20) | j2 << 8); }
inline uint16_t pc98_right(uint8_t j1, uint8_t j2) { return static_cast<uint16_t>(pc98_left(j1, j2) | 0x8000); }
