/*
 * Emulates planar video memory and the registers that steer access to it. The ports select a
 * register by index and then set it in st; window_read loads the latches that window_write later
 * merges with the processor's byte, so the order of a program's reads and writes matters.
 * vga_set_mode loads the register tables and maps or unmaps the window. The display fetches
 * colours through screen_pixel, which decodes the planes directly and leaves the latches alone.
 */
#include "pcat/vga.h"

#include "host/display.h"
#include "core/interrupt.h"
#include "core/memory.h"
#include "core/reboot.h"
#include "host/note.h"
#include "core/ports.h"

#include <array>
#include <cstring>

namespace {

constexpr uint32_t WINDOW_BASE = static_cast<uint32_t>(VGA_SEG) << 4;  // memory map 1: A0000h-AFFFFh
constexpr uint32_t WINDOW_SIZE = 0x10000;

// The register tables the BIOS loads for each mode.
using GcRegisters = std::array<uint8_t, GC_REGISTERS>;
constexpr GcRegisters GC_MODE12 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
constexpr GcRegisters GC_MODE03 = {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x0E, 0x00, 0xFF};

constexpr uint32_t PALETTE[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The video memory, cleared apart from the rest (core/reboot.h).
uint8_t planes[4][VGA_PLANE_BYTES];

// The rest of the hardware, as at power-on: mode 03h as the BIOS sets it.
struct State {
    uint8_t latch[4] = {};
    GcRegisters gc = GC_MODE03;
    uint8_t gc_index = 0;
    uint8_t seq_map_mask = 0x0F;
    uint8_t seq_index = 0;
    uint8_t mode = 0x03;
    bool mapped = false;  // the planes answer at A000h
    // Each is set along with its note, so a loop over video memory reports once until vga_attach
    // renews the State.
    bool noted_write_mode = false, noted_read_mode = false;
};

// Constant-initialised: it holds these defaults before any constructor runs.
constinit State st;

uint32_t screen_pixel(int x, int y)
{
    return vga_rgb(vga_pixel(x, y));
}

const GraphicsScreen screen{VGA_WIDTH, VGA_HEIGHT, screen_pixel};

uint8_t window_read(uint32_t addr)
{
    // The window is exactly as large as a plane, so a 16-bit offset cannot run past either.
    uint16_t off = static_cast<uint16_t>(addr - WINDOW_BASE);
    for (int p = 0; p < 4; p++)
        st.latch[p] = planes[p][off];
    if ((st.gc[GC_MODE] & 0x08) && !st.noted_read_mode) {
        st.noted_read_mode = true;
        machine_note("VGA read mode 1 is not modelled; reads use read mode 0");
    }
    return st.latch[st.gc[GC_READ_MAP] & 3];
}

uint8_t rotate_right(uint8_t v, int n)
{
    return n ? static_cast<uint8_t>(v >> n | v << (8 - n)) : v;
}

// With Enable Set/Reset 0Fh, Set/Reset 05h, function 0 and Bit Mask 80h, planes 0 and 2 get FFh
// and the others 00h; only bit 7 of each is taken, so the leftmost pixel becomes colour 5 and the
// other seven come from the latches.
void window_write(uint32_t addr, uint8_t v)
{
    uint16_t off = static_cast<uint16_t>(addr - WINDOW_BASE);
    if ((st.gc[GC_MODE] & 3) && !st.noted_write_mode) {
        st.noted_write_mode = true;
        machine_note("VGA write mode %d is not modelled; writes use write mode 0", st.gc[GC_MODE] & 3);
    }
    uint8_t data = rotate_right(v, st.gc[GC_DATA_ROTATE] & 7);
    uint8_t mask = st.gc[GC_BIT_MASK];
    for (int p = 0; p < 4; p++) {
        uint8_t d = data;
        if (st.gc[GC_ENABLE_SET_RESET] >> p & 1)
            d = (st.gc[GC_SET_RESET] >> p & 1) ? 0xFF : 0x00;
        switch (st.gc[GC_DATA_ROTATE] >> 3 & 3) {
        case 1: d &= st.latch[p]; break;
        case 2: d |= st.latch[p]; break;
        case 3: d ^= st.latch[p]; break;
        default: break;
        }
        // The kept bits come from the latches, not from the plane, so without a read of this
        // address first they are those of the last address read.
        d = static_cast<uint8_t>((d & mask) | (st.latch[p] & ~mask));
        if (st.seq_map_mask >> p & 1)
            planes[p][off] = d;
        display_changed();
    }
}

uint8_t gc_in(uint16_t port)
{
    if (port == VGA_GC_INDEX)
        return st.gc_index;
    // The index keeps four bits, so 9 to 15 can be selected; they have no entry in gc and read
    // FFh.
    return st.gc_index < GC_REGISTERS ? st.gc[st.gc_index] : 0xFF;
}

void gc_out(uint16_t port, uint8_t v)
{
    if (port == VGA_GC_INDEX)
        st.gc_index = v & 0x0F;
    else if (st.gc_index < GC_REGISTERS)
        st.gc[st.gc_index] = v;
}

// Of the Sequencer only the Map Mask is modelled.
uint8_t seq_in(uint16_t port)
{
    if (port == VGA_SEQ_INDEX)
        return st.seq_index;
    return st.seq_index == SEQ_MAP_MASK ? st.seq_map_mask : 0xFF;
}

void seq_out(uint16_t port, uint8_t v)
{
    if (port == VGA_SEQ_INDEX)
        st.seq_index = v & 0x07;
    else if (st.seq_index == SEQ_MAP_MASK)
        st.seq_map_mask = v & 0x0F;
}

void bios_set_mode(Cpu &cpu)
{
    vga_set_mode(reg_lo(cpu.ax));
}

void load_registers(const GcRegisters &table)
{
    st.gc = table;
    st.seq_map_mask = 0x0F;
}

}  // namespace

void vga_attach(void)
{
    clear_at_reboot<planes>();
    st = State{};
    port_map(VGA_GC_INDEX, gc_in, gc_out, "VGA");
    port_map(VGA_GC_DATA, gc_in, gc_out, "VGA");
    port_map(VGA_SEQ_INDEX, seq_in, seq_out, "VGA");
    port_map(VGA_SEQ_DATA, seq_in, seq_out, "VGA");
    int_service(0x10, 0x00, bios_set_mode, "VGA BIOS");
}

void vga_set_mode(uint8_t al)
{
    uint8_t m = al & 0x7F;
    bool keep = al & 0x80;
    // Tested before anything changes, so any other mode leaves memory, registers and screen as
    // they were.
    if (m != 0x12 && m != 0x03)
        return;
    if (!keep)
        memset(planes, 0, sizeof planes);
    st.mode = m;
    if (m == 0x12) {
        load_registers(GC_MODE12);
        mem_map(WINDOW_BASE, WINDOW_SIZE, window_read, window_write, "VGA");
        st.mapped = true;
        display_graphics_screen(&screen);
        // The graphics mode shows no text: what the terminal showed goes.
        if (!keep)
            display_clear(TextAttr{});
        display_changed();
    } else {
        load_registers(GC_MODE03);
        // Only mode 12h maps the window, so setting 03h twice must not unmap it again.
        if (st.mapped)
            mem_unmap(WINDOW_BASE, WINDOW_SIZE, "VGA");
        st.mapped = false;
        // Another graphics screen may be showing by now; only this one is taken down.
        if (display_graphics() == &screen)
            display_graphics_screen(nullptr);
        // The text mode's screen comes up blank.
        if (!keep)
            display_clear(TextAttr{});
    }
}

uint8_t vga_mode(void)
{
    return st.mode;
}

uint8_t vga_plane(int plane, uint16_t off)
{
    return planes[plane & 3][off];
}

uint8_t vga_latch(int plane)
{
    return st.latch[plane & 3];
}

uint8_t vga_gc(uint8_t index)
{
    return index < GC_REGISTERS ? st.gc[index] : 0xFF;
}

uint8_t vga_map_mask(void)
{
    return st.seq_map_mask;
}

// Pixel (10, 2) is byte 2 * 80 + 1 = 161, bit 5; set in planes 0 and 3 it gives 1 + 8 = 9. Points
// off the screen give 0.
int vga_pixel(int x, int y)
{
    if (x < 0 || x >= VGA_WIDTH || y < 0 || y >= VGA_HEIGHT)
        return 0;
    uint16_t off = static_cast<uint16_t>(y * (VGA_WIDTH / 8) + x / 8);
    int bit = 7 - x % 8;
    int c = 0;
    for (int p = 0; p < 4; p++)
        c |= (planes[p][off] >> bit & 1) << p;
    return c;
}

uint32_t vga_rgb(int color)
{
    return PALETTE[color & 15];
}
