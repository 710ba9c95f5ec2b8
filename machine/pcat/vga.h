// The VGA: 256 KiB of video memory in four planes, reached through the
// Graphics Controller (ports 3CEh/3CFh) and the Sequencer's Map Mask
// (3C4h/3C5h), and the video BIOS mode set (interrupt 10h, AH = 00h) for the
// 640x480 16-colour graphics mode 12h and the 80x25 colour text mode 03h.
//
// In mode 12h the planes lie at A000:0000, 80 bytes a row, the leftmost pixel
// of a byte in bit 7; pixel colour bit p is in plane p. A read loads all four
// latches and returns the plane that Read Map Select names; a write goes
// through write mode 0: the processor's byte rotated, planes chosen by
// Enable Set/Reset taking Set/Reset instead, combined with the latches by the
// function select, Bit Mask bits taken from it and the rest from the latches,
// and stored into the planes that Map Mask enables.
//
// The text of mode 03h stays with the machine's text screen; the VGA does not
// decode A000h then. The palette is the one the BIOS sets, fixed.
#pragma once
#include <cstdint>

constexpr uint16_t VGA_SEQ_INDEX = 0x3C4;
constexpr uint16_t VGA_SEQ_DATA = 0x3C5;
constexpr uint16_t VGA_GC_INDEX = 0x3CE;
constexpr uint16_t VGA_GC_DATA = 0x3CF;

// Graphics Controller registers.
enum : uint8_t {
    GC_SET_RESET = 0,
    GC_ENABLE_SET_RESET = 1,
    GC_COLOR_COMPARE = 2,
    GC_DATA_ROTATE = 3,   // bits 0-2 rotate count, bits 3-4 function (0 copy, 1 AND, 2 OR, 3 XOR)
    GC_READ_MAP = 4,
    GC_MODE = 5,          // bits 0-1 write mode, bit 3 read mode
    GC_MISC = 6,
    GC_COLOR_DONT_CARE = 7,
    GC_BIT_MASK = 8,
    GC_REGISTERS = 9,
};
constexpr uint8_t SEQ_MAP_MASK = 2;

constexpr uint16_t VGA_SEG = 0xA000;
constexpr uint32_t VGA_PLANE_BYTES = 0x10000;
constexpr int VGA_WIDTH = 640;
constexpr int VGA_HEIGHT = 480;

// Wires the VGA to its ports and to interrupt 10h, AH = 00h, in mode 03h as
// the BIOS leaves it at power-on, its planes clear.
void vga_attach(void);

// What interrupt 10h, AH = 00h does with AL = mode: 12h and 03h are set (the
// registers as the BIOS programs them, video memory cleared unless bit 7 of
// AL is set); any other mode is left unset.
void vga_set_mode(uint8_t al);
uint8_t vga_mode(void);

// For the monitor and for tests: the contents of the hardware, read without
// touching the latches.
uint8_t vga_plane(int plane, uint16_t off);
uint8_t vga_latch(int plane);
uint8_t vga_gc(uint8_t index);
uint8_t vga_map_mask(void);
// The colour number (0 to 15) of pixel x, y of mode 12h.
int vga_pixel(int x, int y);
// Colour number to 0xRRGGBB as the BIOS palette shows it.
uint32_t vga_rgb(int color);
