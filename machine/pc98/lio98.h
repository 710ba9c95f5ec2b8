// The PC-9801 graphics BIOS of the machine: the ROM at segment F990h that
// answers interrupts A0h to AFh, drawing on the graphics screen (gscreen98.h).
//
// The ROM begins with an entry table: at F990h:0006h + 4i lies the 4-byte
// entry of interrupt A0h + i, its first word the offset of the routine in the
// ROM's segment (the second word is 0). The machine does not point the
// vectors there; a program installs them from the table, as on the real
// machine.
//
// Every routine takes its parameter block at DS:BX, laid out as the binding
// writes it (the offsets below are decimal; w a 16-bit word, low byte first,
// b a byte), and returns AX = 0 with the carry clear, or an error code in AX
// with the carry set, having changed nothing:
//   LIO_ILLEGAL  a value the service cannot take
//   LIO_NO_ROOM  a paint whose work area filled up (what it reached is painted)
// A colour byte of FFh stands for the foreground colour, and a byte of FFh
// for a setting leaves that setting as it is, unless a service says
// otherwise. Coordinates are dots on the active page, x to the right and y
// downwards from (0, 0); every figure is clipped to the view.
//
//   A0h  initialise: mode 3, graphics shown, active page 0, view the whole
//        screen, background 0, border 0, foreground 7, 8 colours, each
//        palette showing its own colour code. From here on the monitor shows
//        the graphics screen.
//   A1h  screen: 0 b mode, 1 b switch, 2 b active, 3 b display. Modes:
//        0 640x200 in colour, 1 640x200 monochrome, 2 640x400 monochrome,
//        3 640x400 in colour; the 200-line modes have pages 0 and 1. Switch
//        0 shows the graphics, 1 hides them. In colour modes active is the
//        page drawn on and display a mask of pages (bit 0 page 0, bit 1
//        page 1; the lower page shown when both are set, none when no page
//        of the mode is set). In monochrome modes active is the plane drawn
//        on (0 to 3) and display the mask of planes shown. A new mode makes
//        the view the whole page; the graphics memory is left as it is.
//   A2h  view: 0 w x1, 2 w y1, 4 w x2, 6 w y2, 8 b area colour, 9 b border
//        colour. The rectangle (corners in any order, cut to the page)
//        becomes the view; an area colour fills it, a border colour draws a
//        frame one dot outside it; FFh draws neither. A rectangle wholly off
//        the page is refused.
//   A3h  colours: 1 b background, 2 b border, 3 b foreground, 4 b palette
//        mode (0 8 colours, 1 16 colours).
//   A4h  palette: 0 b palette number, 1 b colour code; palette number FFh
//        gives every palette its own code again.
//   A5h  clear: the view filled with the background colour.
//   A6h  point set: 0 w x, 2 w y, 4 b colour.
//   A7h  line: 0 w x1, 2 w y1, 4 w x2, 6 w y2, 8 b colour, 9 b kind
//        (0 line, 1 box, 2 filled box), 10 b switch (0 solid; 1 for a line
//        or a box the style: a 16-bit pattern, bit 15 first, a dot drawn
//        for each bit set; 2 for a filled box the tile), 11 w style,
//        13 b tile length, 14 w tile offset, 16 w tile segment.
//   A8h  circle: 0 w cx, 2 w cy, 4 w rx, 6 w ry, 8 b colour, 9 b flags,
//        10 w sx, 12 w sy, 14 w ex, 16 w ey, 18 b fill, 19 w tile offset,
//        21 w tile segment. Flags: 01h only the arc from the direction of
//        (sx, sy) counterclockwise to that of (ex, ey), as seen from the
//        centre; 20h filled with the colour in the fill byte; 40h filled
//        with the tile whose length is the fill byte. A filled arc is a
//        sector.
//   A9h  paint: 0 w x, 2 w y, 4 b paint colour, 5 b border colour (FFh: the
//        paint colour), 6 w end, 8 w start of the work area in DS.
//   AAh  tile paint: 0 w x, 2 w y, 5 b tile length, 6 w tile offset, 8 w tile
//        segment, 10 b border colour, 16 w end, 18 w start of the work area.
//        Both paints fill the dots reached from (x, y) without crossing the
//        border colour, keeping the spans still to be painted in the work
//        area, 4 bytes each.
//   ABh  get: 0 w x1, 2 w y1, 4 w x2, 6 w y2, 8 w buffer offset, 10 w buffer
//        segment, 12 w buffer size. The rectangle (inside the page) is
//        stored as w width, w height, then row by row each plane's dots,
//        8 to a byte, leftmost in bit 7; the planes are blue, red, green
//        (and intensity in 16 colours; only the active plane in
//        monochrome). It must fit the size.
//   ACh  put: 0 w x, 2 w y, 4 w buffer offset, 6 w buffer segment, 8 w size,
//        10 b mode (0 pset, 1 preset, 2 or, 3 and, 4 xor), 11 b colour
//        switch (1: the image's dots in the foreground colour, the others
//        in the background colour), 12 b foreground, 13 b background.
//   ADh  kanji: 0 w x, 2 w y, 4 w JIS code (cell byte at 4, row byte at 5),
//        6 b mode, 7 b colour switch (0: the foreground and background of
//        A3h), 8 b foreground, 9 b background. The 16 x 16 character is put
//        as an image of one plane would be, its dots in the foreground.
//   AEh  roll: 0 w lines up (negative: down), 2 w dots to the left
//        (negative: right), 4 b flag (0: what leaves one edge comes back at
//        the other; else the dots rolled in are the background colour). The
//        whole active page rolls.
//   AFh  point: 0 w x, 2 w y; AL = the colour of the dot (in monochrome 0
//        or 1), FFh outside the view; AH = 0.
#pragma once
#include <cstdint>

constexpr uint16_t SEG_LIO = 0xF990;
constexpr uint16_t LIO_ILLEGAL = 0x0005;
constexpr uint16_t LIO_NO_ROOM = 0x0007;

// Places the ROM: its entry table and its routines.
void lio98_attach(void);
