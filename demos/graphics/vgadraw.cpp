// vgadraw: draws four screens on the VGA's 640x480 16-colour mode by writing
// video memory directly, the colour and the pixel mask set in the Graphics
// Controller; waits for the user after each, then returns to text mode.
#include <cstdint>
#include <cstdio>

#include "dos.h"
#include "conio.h"

static const far_ptr<uint8_t> vram = MK_FP(0xA000, 0);

// Write mode 0 with Set/Reset at 0: planes whose colour bit is 0 are forced
// to 0, the others take the byte written.
static void vga_set_color(int16_t c)
{
    outp(0x3CE, 1);
    outp(0x3CF, ~c & 0xFF);
}

static void vga_bit_mask(int16_t m)
{
    outp(0x3CE, 8);
    outp(0x3CF, m & 0xFF);
}

// The offset of the byte holding pixel x of row y: the product in 32 bits,
// of which the screen sees the low 16.
static uint16_t vga_offset(int16_t x, int16_t y)
{
    return static_cast<uint16_t>(static_cast<int32_t>(y) * 80 + x / 8);
}

// The read loads the latches, so the pixels outside the mask keep their colour.
static void vga_paint(uint16_t off, int16_t mask)
{
    vram[off] = static_cast<uint8_t>(vram[off] | mask);
}

static void vga_hline(int16_t c, int16_t x1, int16_t x2, int16_t y)
{
    int16_t left = static_cast<int16_t>(0xFF >> (x1 % 8));
    int16_t right = static_cast<int16_t>((0x7F80 >> (x2 % 8)) & 0xFF);
    uint16_t first = vga_offset(x1, y);
    uint16_t last = vga_offset(x2, y);

    vga_set_color(c);
    if (first == last) {
        // Both ends in one byte: the pixels common to both masks.
        vga_bit_mask(left & right);
        vga_paint(first, left & right);
        return;
    }
    vga_bit_mask(left);
    vga_paint(first, left);
    vga_bit_mask(0xFF);
    for (uint16_t off = static_cast<uint16_t>(first + 1); off != last; off++)
        vram[off] = 0xFF;
    vga_bit_mask(right);
    vga_paint(last, right);
}

static void vga_vline(int16_t c, int16_t x, int16_t y1, int16_t y2)
{
    int16_t mask = static_cast<int16_t>(0x80 >> (x % 8));

    vga_set_color(c);
    vga_bit_mask(mask);
    if (y2 < y1)
        return;
    uint16_t off = vga_offset(x, y1);
    for (int32_t n = static_cast<int32_t>(y2) - y1 + 1; n > 0; n--) {
        vga_paint(off, mask);
        off = static_cast<uint16_t>(off + 80);
    }
}

static void vga_band(int16_t c, int16_t x1, int16_t x2, int16_t y)
{
    for (int16_t r = y; r < y + 30; r++)
        vga_hline(c, x1, x2, r);
}

static void vga_fill(int16_t c)
{
    vga_bit_mask(0xFF);
    vga_set_color(c);
    for (uint16_t off = 0; off < 38400; off++)
        vram[off] = 0xFF;
}

static void set_mode(uint16_t ax)
{
    union REGS r;
    r.x.ax = ax;
    int86(0x10, &r, &r);
}

int main(void)
{
    int16_t k, x, y;

    set_mode(0x0012);
    for (k = 0; k < 15; k++)
        vga_band(static_cast<int16_t>(k + 1), 320, 629, static_cast<int16_t>(30 * k));
    getchar();

    vga_fill(15);
    for (y = 10; y <= 468; y++)
        vga_hline(1, 10, 629, y);
    for (y = 20; y <= 458; y++)
        vga_hline(2, 20, 619, y);
    getchar();

    for (x = 50; x <= 590; x += 20)
        vga_vline(0, x, 50, 430);
    getchar();

    set_mode(0x0003);
    set_mode(0x0012);
    for (x = 0; x <= 620; x += 20)
        vga_vline(static_cast<int16_t>((x / 20) % 16), x, 0, 479);
    for (y = 0; y <= 460; y += 20)
        vga_hline(static_cast<int16_t>((y / 20) % 16), 0, 639, y);
    getchar();

    set_mode(0x0003);
    return 0;
}
