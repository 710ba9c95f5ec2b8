// The PC-9801 graphics BIOS as its documentation gives it: the ROM's entry
// table, the sixteen services on interrupts A0h to AFh, the layout of their
// parameter blocks and their error codes. The binding writes the blocks and
// the machine's BIOS reads them, both by these names.
//
// The ROM lies at segment F990h and begins with an entry table: at
// F990h:0006h + 4i lies the 4-byte entry of interrupt A0h + i, its first word
// the offset of the routine in the ROM's segment (the second word is 0). The
// vectors are not set at power-on; a program installs them from the table.
//
// Every routine takes its parameter block at DS:BX, the offsets below from
// there (w a 16-bit word, low byte first; b a byte), and returns AX = 0 with
// the carry clear, or an error code in AX with the carry set, having changed
// nothing. A colour byte of FFh stands for the foreground colour, and a byte
// of FFh for a setting leaves that setting as it is, unless a service says
// otherwise. Coordinates are dots on the active page, x to the right and y
// downwards from (0, 0); every figure is clipped to the view.
#pragma once
#include <cstdint>

constexpr uint16_t LIO_ROM_SEGMENT = 0xF990;
constexpr uint16_t LIO_ENTRY_TABLE = 0x0006;  // the entry of interrupt A0h + i at 4i from here
constexpr uint8_t LIO_OMITTED = 0xFF;

constexpr uint16_t LIO_ILLEGAL = 0x0005;  // a value the service cannot take
constexpr uint16_t LIO_NO_ROOM = 0x0007;  // a paint whose work area filled up (what it reached is painted)

// A0h initialise: mode 3, graphics shown, active page 0, view the whole
// screen, background 0, border 0, foreground 7, 8 colours, each palette
// showing its own colour code. From here on the monitor shows the graphics
// screen. No parameters.
constexpr uint8_t LIO_INT_GINIT = 0xA0;

// A1h screen. Modes: 0 640x200 in colour, 1 640x200 monochrome, 2 640x400
// monochrome, 3 640x400 in colour; the 200-line modes have pages 0 and 1.
// Switch 0 shows the graphics, 1 hides them. In colour modes active is the
// page drawn on and display a mask of pages (bit 0 page 0, bit 1 page 1; the
// lower page shown when both are set, none when no page of the mode is set).
// In monochrome modes active is the plane drawn on (0 to 3) and display the
// mask of planes shown. A new mode makes the view the whole page; the
// graphics memory is left as it is.
constexpr uint8_t LIO_INT_SCREEN = 0xA1;
enum : uint16_t {
    LIO_SCREEN_MODE = 0,     // b
    LIO_SCREEN_SWITCH = 1,   // b
    LIO_SCREEN_ACTIVE = 2,   // b
    LIO_SCREEN_DISPLAY = 3,  // b
};

// A2h view. The rectangle (corners in any order, cut to the page) becomes the
// view; an area colour fills it, a border colour draws a frame one dot
// outside it; FFh draws neither. A rectangle wholly off the page is refused.
constexpr uint8_t LIO_INT_VIEW = 0xA2;
enum : uint16_t {
    LIO_VIEW_X1 = 0,      // w
    LIO_VIEW_Y1 = 2,      // w
    LIO_VIEW_X2 = 4,      // w
    LIO_VIEW_Y2 = 6,      // w
    LIO_VIEW_AREA = 8,    // b the colour that fills the view
    LIO_VIEW_BORDER = 9,  // b the colour of the frame
};

// A3h colours.
constexpr uint8_t LIO_INT_COLOR = 0xA3;
enum : uint16_t {
    LIO_COLOR_BACKGROUND = 1,  // b
    LIO_COLOR_BORDER = 2,      // b
    LIO_COLOR_FOREGROUND = 3,  // b
    LIO_COLOR_PALETTE = 4,     // b palette mode: 0 8 colours, 1 16 colours
};

// A4h palette: palette number FFh gives every palette its own code again.
constexpr uint8_t LIO_INT_PALETTE = 0xA4;
enum : uint16_t {
    LIO_PALETTE_NUMBER = 0,  // b
    LIO_PALETTE_CODE = 1,    // b the colour code it shows
};

// A5h clear: the view filled with the background colour. No parameters.
constexpr uint8_t LIO_INT_CLS = 0xA5;

// A6h point set.
constexpr uint8_t LIO_INT_PSET = 0xA6;
enum : uint16_t {
    LIO_PSET_X = 0,       // w
    LIO_PSET_Y = 2,       // w
    LIO_PSET_COLOUR = 4,  // b
};

// A7h line. Kind: 0 line, 1 box, 2 filled box. Switch: 0 solid; 1 for a line
// or a box the style, a 16-bit pattern, bit 15 first, a dot drawn for each
// bit set; 2 for a filled box the tile.
constexpr uint8_t LIO_INT_LINE = 0xA7;
enum : uint16_t {
    LIO_LINE_X1 = 0,             // w
    LIO_LINE_Y1 = 2,             // w
    LIO_LINE_X2 = 4,             // w
    LIO_LINE_Y2 = 6,             // w
    LIO_LINE_COLOUR = 8,         // b
    LIO_LINE_KIND = 9,           // b
    LIO_LINE_SWITCH = 10,        // b
    LIO_LINE_STYLE = 11,         // w
    LIO_LINE_TILE_LENGTH = 13,   // b
    LIO_LINE_TILE_OFFSET = 14,   // w
    LIO_LINE_TILE_SEGMENT = 16,  // w
};

// A8h circle, centre (cx, cy), radii rx and ry. A filled arc is a sector.
constexpr uint8_t LIO_INT_CIRCLE = 0xA8;
enum : uint16_t {
    LIO_CIRCLE_CX = 0,             // w
    LIO_CIRCLE_CY = 2,             // w
    LIO_CIRCLE_RX = 4,             // w
    LIO_CIRCLE_RY = 6,             // w
    LIO_CIRCLE_COLOUR = 8,         // b
    LIO_CIRCLE_FLAGS = 9,          // b
    LIO_CIRCLE_SX = 10,            // w
    LIO_CIRCLE_SY = 12,            // w
    LIO_CIRCLE_EX = 14,            // w
    LIO_CIRCLE_EY = 16,            // w
    LIO_CIRCLE_FILL = 18,          // b
    LIO_CIRCLE_TILE_OFFSET = 19,   // w
    LIO_CIRCLE_TILE_SEGMENT = 21,  // w
};
enum : uint8_t {
    LIO_CIRCLE_ARC = 0x01,        // only the arc from the direction of (sx, sy)
                                  // counterclockwise to that of (ex, ey), as
                                  // seen from the centre
    LIO_CIRCLE_FILLED = 0x20,     // filled with the colour in the fill byte
    LIO_CIRCLE_TILED = 0x40,      // filled with the tile whose length is the fill byte
};

// A9h paint and AAh tile paint fill the dots reached from (x, y) without
// crossing the border colour, keeping the spans still to be painted in the
// work area in DS, 4 bytes each.
constexpr uint8_t LIO_INT_PAINT = 0xA9;
enum : uint16_t {
    LIO_PAINT_X = 0,           // w
    LIO_PAINT_Y = 2,           // w
    LIO_PAINT_COLOUR = 4,      // b
    LIO_PAINT_BORDER = 5,      // b FFh: the paint colour
    LIO_PAINT_WORK_END = 6,    // w
    LIO_PAINT_WORK_START = 8,  // w
};
constexpr uint8_t LIO_INT_TILE = 0xAA;
enum : uint16_t {
    LIO_TILE_X = 0,             // w
    LIO_TILE_Y = 2,             // w
    LIO_TILE_LENGTH = 5,        // b
    LIO_TILE_OFFSET = 6,        // w
    LIO_TILE_SEGMENT = 8,       // w
    LIO_TILE_BORDER = 10,       // b
    LIO_TILE_WORK_END = 16,     // w
    LIO_TILE_WORK_START = 18,   // w
};

// ABh get. The rectangle (inside the page) is stored as w width, w height,
// then row by row each plane's dots, 8 to a byte, leftmost in bit 7; the
// planes are blue, red, green (and intensity in 16 colours; only the active
// plane in monochrome). It must fit the size.
constexpr uint8_t LIO_INT_GET = 0xAB;
enum : uint16_t {
    LIO_GET_X1 = 0,               // w
    LIO_GET_Y1 = 2,               // w
    LIO_GET_X2 = 4,               // w
    LIO_GET_Y2 = 6,               // w
    LIO_GET_BUFFER_OFFSET = 8,    // w
    LIO_GET_BUFFER_SEGMENT = 10,  // w
    LIO_GET_BUFFER_SIZE = 12,     // w
};

// ACh put, an image as get stores it. Mode: 0 pset, 1 preset, 2 or, 3 and,
// 4 xor. Colour switch 1: the image's dots in the foreground colour, the
// others in the background colour.
constexpr uint8_t LIO_INT_PUT = 0xAC;
enum : uint16_t {
    LIO_PUT_X = 0,               // w
    LIO_PUT_Y = 2,               // w
    LIO_PUT_BUFFER_OFFSET = 4,   // w
    LIO_PUT_BUFFER_SEGMENT = 6,  // w
    LIO_PUT_BUFFER_SIZE = 8,     // w
    LIO_PUT_MODE = 10,           // b
    LIO_PUT_SWITCH = 11,         // b
    LIO_PUT_FOREGROUND = 12,     // b
    LIO_PUT_BACKGROUND = 13,     // b
};

// ADh kanji: the 16 x 16 character of a JIS code, put as an image of one
// plane would be, its dots in the foreground. Colour switch 0: the
// foreground and background of A3h.
constexpr uint8_t LIO_INT_KANJI = 0xAD;
enum : uint16_t {
    LIO_KANJI_X = 0,           // w
    LIO_KANJI_Y = 2,           // w
    LIO_KANJI_CODE = 4,        // w the cell byte at 4, the row byte at 5
    LIO_KANJI_MODE = 6,        // b as put's
    LIO_KANJI_SWITCH = 7,      // b
    LIO_KANJI_FOREGROUND = 8,  // b
    LIO_KANJI_BACKGROUND = 9,  // b
};

// AEh roll: the whole active page rolls. Flag 0: what leaves one edge comes
// back at the other; else the dots rolled in are the background colour.
constexpr uint8_t LIO_INT_ROLL = 0xAE;
enum : uint16_t {
    LIO_ROLL_UP = 0,    // w lines up (negative: down)
    LIO_ROLL_LEFT = 2,  // w dots to the left (negative: right)
    LIO_ROLL_FLAG = 4,  // b
};

// AFh point: AL = the colour of the dot (in monochrome 0 or 1), FFh outside
// the view; AH = 0.
constexpr uint8_t LIO_INT_POINT = 0xAF;
enum : uint16_t {
    LIO_POINT_X = 0,  // w
    LIO_POINT_Y = 2,  // w
};
