// The VGA model: mode sets, the latches, Set/Reset, Enable Set/Reset, Bit
// Mask, Map Mask, rotation and the function select of write mode 0.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/board.h"
#include "host/display.h"
#include "dos.h"
#include "conio.h"
#include "core/memory.h"
#include "core/ports.h"
#include "pcat/vga.h"

namespace {

// Drives the VGA as a program does, with BIOS mode sets, port writes and bytes at A000h, and reads
// the planes, latches and pixels back from the model. Every test starts in mode 12h with cleared
// planes. Registers and latches keep their values from one access to the next, so order matters: a
// read loads the latches, and a later write mixes them in as the Bit Mask and the function select
// tell it.
constexpr uint32_t A000 = 0xA0000;

struct Vga : ::testing::Test {
    void SetUp() override
    {
        machine_boot(Board::pcat);
        bios_mode(0x12);
    }

    static void bios_mode(uint8_t al)
    {
        REGS r;
        r.h.ah = 0x00;
        r.h.al = al;
        int86(0x10, &r, &r);
    }
    // The index goes out first, since the data port reaches whichever register was selected last.
    static void gc(uint8_t index, uint8_t v)
    {
        outp(VGA_GC_INDEX, index);
        outp(VGA_GC_DATA, v);
    }
    static void map_mask(uint8_t v)
    {
        outp(VGA_SEQ_INDEX, SEQ_MAP_MASK);
        outp(VGA_SEQ_DATA, v);
    }
    // Plane p of byte off set to v[p], through the Map Mask, the other
    // registers as the mode set leaves them.
    static void fill(uint16_t off, const uint8_t (&v)[4])
    {
        // With these three values each plane takes the written byte as it is, and nothing of the
        // latches gets in. No read is done here, so a test that needs the new bytes in the latches
        // must read them itself.
        gc(GC_ENABLE_SET_RESET, 0x00);
        gc(GC_DATA_ROTATE, 0x00);
        gc(GC_BIT_MASK, 0xFF);
        for (int p = 0; p < 4; p++) {
            map_mask(static_cast<uint8_t>(1 << p));
            mem_write8(A000 + off, v[p]);
        }
        // The loop ends with only plane 3 enabled; without this, later writes would miss planes 0
        // to 2.
        map_mask(0x0F);
    }
    static void expect_planes(uint16_t off, uint8_t p0, uint8_t p1, uint8_t p2, uint8_t p3)
    {
        EXPECT_EQ(vga_plane(0, off), p0) << "plane 0 at " << off;
        EXPECT_EQ(vga_plane(1, off), p1) << "plane 1 at " << off;
        EXPECT_EQ(vga_plane(2, off), p2) << "plane 2 at " << off;
        EXPECT_EQ(vga_plane(3, off), p3) << "plane 3 at " << off;
    }
};

}  // namespace

TEST_F(Vga, PowerOnIsTextModeWithNothingAtA000)
{
    // Booted again because the fixture has already set mode 12h.
    machine_boot(Board::pcat);
    EXPECT_EQ(vga_mode(), 0x03);
    EXPECT_EQ(vga_gc(GC_MISC), 0x0E);
    EXPECT_EQ(display_graphics(), nullptr);
    mem_write8(A000 + 5, 0x77);
    EXPECT_EQ(vga_plane(0, 5), 0x00);
}

TEST_F(Vga, Mode12hLoadsTheBiosRegistersAndClearsThePlanes)
{
    gc(GC_SET_RESET, 0x0A);
    gc(GC_ENABLE_SET_RESET, 0x0F);
    gc(GC_DATA_ROTATE, 0x1B);
    gc(GC_BIT_MASK, 0x3C);
    map_mask(0x0A);
    mem_write8(A000 + 0x95FF, 0xFF);
    // Set/Reset gives plane 1 FFh, XOR with a latch of 0 keeps it, and the Bit Mask lets 3Ch
    // through. Offset 95FFh is 480 * 80 - 1, the last byte of the screen.
    ASSERT_EQ(vga_plane(1, 0x95FF), 0x3C);

    bios_mode(0x12);
    const uint8_t expected[GC_REGISTERS] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
    for (uint8_t i = 0; i < GC_REGISTERS; i++)
        EXPECT_EQ(vga_gc(i), expected[i]) << "register " << int(i);
    EXPECT_EQ(vga_map_mask(), 0x0F);
    for (int p = 0; p < 4; p++)
        EXPECT_EQ(vga_plane(p, 0x95FF), 0x00);

    const GraphicsScreen *g = display_graphics();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->width, 640);
    EXPECT_EQ(g->height, 480);
    // The planes, not the plain memory under them.
    uint8_t under = mem_raw()[A000];
    mem_write8(A000, 0xFF);
    EXPECT_EQ(mem_raw()[A000], under);
    EXPECT_EQ(mem_read8(A000), 0xFF);
    EXPECT_EQ(g->pixel(0, 0), 0xFFFFFFu);
}

TEST_F(Vga, ModeBit7KeepsVideoMemory)
{
    mem_write8(A000 + 100, 0x81);
    bios_mode(0x92);
    EXPECT_EQ(vga_plane(3, 100), 0x81);
    bios_mode(0x12);
    EXPECT_EQ(vga_plane(3, 100), 0x00);
}

TEST_F(Vga, Mode03hLeavesGraphicsAndA000)
{
    bios_mode(0x03);
    EXPECT_EQ(vga_mode(), 0x03);
    EXPECT_EQ(vga_gc(GC_MODE), 0x10);
    EXPECT_EQ(vga_gc(GC_MISC), 0x0E);
    EXPECT_EQ(display_graphics(), nullptr);
    mem_write8(A000 + 7, 0x42);
    EXPECT_EQ(vga_plane(0, 7), 0x00);

    // Then 12h again: an empty graphics screen.
    bios_mode(0x12);
    EXPECT_NE(display_graphics(), nullptr);
    EXPECT_EQ(vga_pixel(56, 0), 0);
}

TEST_F(Vga, OtherModesAreLeftUnset)
{
    mem_write8(A000, 0xF0);
    bios_mode(0x13);
    EXPECT_EQ(vga_mode(), 0x12);
    // A mode set that took effect would have cleared this byte.
    EXPECT_EQ(vga_plane(0, 0), 0xF0);
}

TEST_F(Vga, RegistersReadBackThroughTheirPorts)
{
    gc(GC_BIT_MASK, 0x5A);
    EXPECT_EQ(inp(VGA_GC_INDEX), GC_BIT_MASK);
    EXPECT_EQ(inp(VGA_GC_DATA), 0x5A);
    outp(VGA_GC_INDEX, GC_MISC);
    EXPECT_EQ(inp(VGA_GC_DATA), 0x05);
    map_mask(0x03);
    EXPECT_EQ(inp(VGA_SEQ_DATA), 0x03);
}

TEST_F(Vga, AReadLoadsAllFourLatchesAndReturnsTheSelectedPlane)
{
    fill(40, {0x11, 0x22, 0x44, 0x88});
    for (uint8_t p = 0; p < 4; p++) {
        gc(GC_READ_MAP, p);
        // Each plane holds a different byte, so the value read tells which plane it came from.
        EXPECT_EQ(mem_read8(A000 + 40), 0x11 << p);
    }
    EXPECT_EQ(vga_latch(0), 0x11);
    EXPECT_EQ(vga_latch(1), 0x22);
    EXPECT_EQ(vga_latch(2), 0x44);
    EXPECT_EQ(vga_latch(3), 0x88);
}

TEST_F(Vga, MapMaskChoosesThePlanesWritten)
{
    map_mask(0x0A);
    mem_write8(A000 + 3, 0xC3);
    expect_planes(3, 0x00, 0xC3, 0x00, 0xC3);
}

TEST_F(Vga, EnableSetResetTakesSetResetForItsPlanesOnly)
{
    gc(GC_ENABLE_SET_RESET, 0x03);
    gc(GC_SET_RESET, 0x01);
    mem_write8(A000 + 9, 0xA5);
    // Planes 0 and 1 take their Set/Reset bit spread over the whole byte, FFh and 00h; planes 2
    // and 3 take the written A5h.
    expect_planes(9, 0xFF, 0x00, 0xA5, 0xA5);
}

// The way the drawing programs paint: Enable Set/Reset = the colour's
// complement with Set/Reset 0, then a write of FFh.
TEST_F(Vga, ComplementInEnableSetResetPaintsEveryColour)
{
    for (int c = 0; c < 16; c++) {
        uint16_t off = static_cast<uint16_t>(c * 80);
        // The 5Ah pattern mixes set and clear bits, so a plane left unwritten would show as wrong
        // pixels. The call also turns Enable Set/Reset off again after the previous colour.
        fill(off, {0x5A, 0x5A, 0x5A, 0x5A});
        // For colour 5 the low four bits are Ah: planes 1 and 3 take Set/Reset's 0, planes 0 and 2
        // take the written FFh, which makes 5.
        gc(GC_ENABLE_SET_RESET, static_cast<uint8_t>(~c));
        mem_write8(A000 + off, 0xFF);
        for (int x = 0; x < 8; x++)
            EXPECT_EQ(vga_pixel(x, c), c) << "colour " << c << " pixel " << x;
    }
}

TEST_F(Vga, BitMaskKeepsTheLatchedPixels)
{
    fill(20, {0xF0, 0x0F, 0xFF, 0x00});
    (void)mem_read8(A000 + 20);
    gc(GC_BIT_MASK, 0x18);
    gc(GC_ENABLE_SET_RESET, 0x0F);
    gc(GC_SET_RESET, 0x05);
    mem_write8(A000 + 20, 0x00);
    // Bits 3 and 4 come from Set/Reset, the rest from the latches. Plane 0: F0h without 18h is
    // E0h, plus 18h is F8h. Plane 1: 0Fh without 18h is 07h.
    expect_planes(20, 0xF8, 0x07, 0xFF, 0x00);
}

// The latches are those of the last read anywhere, not of the byte written.
TEST_F(Vga, AWriteWithoutAReadTakesTheLatchesOfTheLastRead)
{
    fill(0, {0xFF, 0x00, 0xFF, 0x00});
    fill(1, {0x00, 0xFF, 0x00, 0xFF});
    (void)mem_read8(A000 + 0);
    gc(GC_BIT_MASK, 0x0F);
    mem_write8(A000 + 1, 0x00);
    // The high half comes from the latches of byte 0; byte 1's own planes, 00h and FFh in turn,
    // leave no trace.
    expect_planes(1, 0xF0, 0x00, 0xF0, 0x00);
}

TEST_F(Vga, DataRotateAndFunctionSelect)
{
    // Bits 0 to 2 of the register give the rotation and bits 3 and 4 the function. The written
    // byte is rotated before it meets the latch: in the last case 12h becomes 21h, and 21h XOR 0Fh
    // is 2Eh.
    struct Case {
        uint8_t rotate;  // register 3
        uint8_t latched, written, result;
    } cases[] = {
        {0x00, 0xF0, 0x3C, 0x3C},  // copy
        {0x08, 0xF0, 0x3C, 0x30},  // AND
        {0x10, 0xF0, 0x3C, 0xFC},  // OR
        {0x18, 0xF0, 0x3C, 0xCC},  // XOR
        {0x01, 0x00, 0x81, 0xC0},  // rotated right by one
        {0x1C, 0x0F, 0x12, 0x2E},  // rotated by four, then XOR
    };
    for (const Case &c : cases) {
        fill(60, {c.latched, c.latched, c.latched, c.latched});
        (void)mem_read8(A000 + 60);
        // Set after the fill, which puts this register back to 0, and after the read that loads
        // the latches.
        gc(GC_DATA_ROTATE, c.rotate);
        mem_write8(A000 + 60, c.written);
        EXPECT_EQ(vga_plane(2, 60), c.result) << "register 3 = " << int(c.rotate);
    }
}

TEST_F(Vga, PixelsAreEightToAByteLeftmostInBit7)
{
    gc(GC_ENABLE_SET_RESET, static_cast<uint8_t>(~9));
    gc(GC_BIT_MASK, 0x20);
    // Pixel 50 is 6 * 8 + 2, so it lies in byte 6 of its row at bit 7 - 2 = 5, the mask 20h.
    uint16_t off = 479 * 80 + 6;
    mem_write8(A000 + off, 0xFF);
    EXPECT_EQ(vga_pixel(50, 479), 9);
    EXPECT_EQ(vga_pixel(49, 479), 0);
    EXPECT_EQ(vga_pixel(51, 479), 0);
    EXPECT_EQ(display_graphics()->pixel(50, 479), vga_rgb(9));
    EXPECT_EQ(vga_rgb(9), 0x5555FFu);
}
