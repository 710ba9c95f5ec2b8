// The boards: each computer carries its own devices and no other's, and a
// mode set gives back what it took.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "conio.h"
#include "core/board.h"
#include "core/interrupt.h"
#include "core/memory.h"
#include "core/ports.h"
#include "dos.h"
#include "dos/conout.h"
#include "host/display.h"
#include "pc98/gscreen98.h"
#include "pcat/vga.h"

namespace {

std::string owner(const char *o)
{
    return o ? o : "-";
}

struct Wiring {
    Board board;
    const char *at_a0000;   // who answers at A0000h
    const char *int10_00;   // interrupt 10h, AH = 00h (mode set)
    const char *int10_fe;   // interrupt 10h, AH = FEh (DOS/V's buffer)
    const char *int18_17;   // interrupt 18h, AH = 17h (buzzer on)
    const char *port_43;    // the PC/AT's 8253 control word
    const char *port_61;    // the PC/AT's speaker gate
    const char *port_3fdb;  // the PC-9801's buzzer counter
    const char *port_3ce;   // the VGA's Graphics Controller
};

TEST(Boards, EachCarriesItsOwnDevicesOnly)
{
    const Wiring table[] = {
        {Board::pc98, "PC-9801 text memory", "-", "-", "PC-9801 CRT BIOS", "-", "-", "PC-9801 8253", "-"},
        {Board::pcat, "-", "VGA BIOS", "DOS/V", "-", "8253", "speaker gate", "-", "VGA"},
        {Board::win, "-", "-", "-", "-", "-", "-", "-", "-"},
    };
    for (const Wiring &w : table) {
        SCOPED_TRACE(static_cast<int>(w.board));
        machine_boot(w.board);
        EXPECT_EQ(machine_board(), w.board);
        EXPECT_EQ(owner(mem_owner(0xA0000)), w.at_a0000);
        EXPECT_EQ(owner(int_service_owner(0x10, 0x00)), w.int10_00);
        EXPECT_EQ(owner(int_service_owner(0x10, 0xFE)), w.int10_fe);
        EXPECT_EQ(owner(int_service_owner(0x18, 0x17)), w.int18_17);
        EXPECT_EQ(owner(port_owner(0x43)), w.port_43);
        EXPECT_EQ(owner(port_owner(0x61)), w.port_61);
        EXPECT_EQ(owner(port_owner(0x3FDB)), w.port_3fdb);
        EXPECT_EQ(owner(port_owner(0x3CE)), w.port_3ce);
    }
}

TEST(Boards, AnUnmappedWindowGivesBackWhatLayUnder)
{
    machine_boot(Board::pcat);
    static uint8_t seen;
    mem_map(0xC0000, 0x1000, nullptr, [](uint32_t, uint8_t v) { seen = v; }, "under");
    mem_map(0xC0000, 0x1000, [](uint32_t) -> uint8_t { return 0x5A; }, nullptr, "over");
    EXPECT_EQ(owner(mem_owner(0xC0000)), "over");
    EXPECT_EQ(mem_read8(0xC0000), 0x5A);
    mem_unmap(0xC0000, 0x1000, "over");
    EXPECT_EQ(owner(mem_owner(0xC0000)), "under");
    mem_write8(0xC0000, 0x33);
    EXPECT_EQ(seen, 0x33);
    // Unmapping what does not lie on top takes nothing away.
    mem_unmap(0xC0000, 0x1000, "over");
    EXPECT_EQ(owner(mem_owner(0xC0000)), "under");
}

// After VGA mode 12h and back to 03h the PC/AT's text screen, its video
// buffer and interrupt 10h work as before the mode set.
TEST(Boards, TextModeAfterAGraphicsModeWorksAsBefore)
{
    unsetenv("MACHINE_SCREENS");
    auto int10 = [](uint8_t ah, uint8_t al, uint16_t es, uint16_t di, uint16_t cx) {
        REGS r = {};
        SREGS s = {};
        r.h.ah = ah;
        r.h.al = al;
        r.x.di = di;
        r.x.cx = cx;
        s.es = es;
        int86x(0x10, &r, &r, &s);
        return s;
    };
    auto use_text = [&](char c) {
        SREGS s = int10(0xFE, 0, 0xB800, 0, 0);
        EXPECT_EQ(s.es, 0xB800);
        far_ptr<uint8_t> vbuf = MK_FP(s.es, 0);
        vbuf[0] = static_cast<uint8_t>(c);
        vbuf[1] = 0x07;
        int10(0xFF, 0, 0xB800, 0, 1);
        EXPECT_EQ(display_cell(0, 0).ucs, static_cast<uint32_t>(c));
        conout_write("\x1b[2;3HQ", 7);
        EXPECT_EQ(display_cell(1, 2).ucs, static_cast<uint32_t>('Q'));
        EXPECT_EQ(mem_raw()[0xB8000 + 2 * (80 + 2)], 'Q');
    };
    machine_boot(Board::pcat);
    use_text('a');
    const char *before = mem_owner(0xA0000);
    int10(0x00, 0x12, 0, 0, 0);
    EXPECT_EQ(owner(mem_owner(0xA0000)), "VGA");
    EXPECT_NE(display_graphics(), nullptr);
    int10(0x00, 0x03, 0, 0, 0);
    EXPECT_EQ(mem_owner(0xA0000), before);
    EXPECT_EQ(display_graphics(), nullptr);
    use_text('b');
    EXPECT_EQ(owner(int_service_owner(0x10, 0x00)), "VGA BIOS");
    EXPECT_EQ(owner(int_service_owner(0x10, 0xFF)), "DOS/V");
    // Plain memory at A000h again.
    mem_write8(0xA0000, 0x77);
    EXPECT_EQ(mem_read8(0xA0000), 0x77);
}

}  // namespace

// A new boot finds the machine as new, whatever the run before it left in
// memory, on the ports and interrupts, and in video memory.
TEST(Boards, ABootForgetsTheRunBefore)
{
    unsetenv("MACHINE_SCREENS");
    for (int round = 0; round < 2; round++)
        for (Board b : {Board::pc98, Board::pcat}) {
            SCOPED_TRACE(static_cast<int>(b));
            machine_boot(b);
            EXPECT_EQ(mem_read8(0x20000), 0);
            EXPECT_EQ(owner(port_owner(0x1234)), "-");
            EXPECT_EQ(owner(int_service_owner(0x60, 0x01)), "-");
            if (b == Board::pc98)
                EXPECT_EQ(gscreen98_dot(3, 4), 0);
            else {
                // The VGA as the BIOS leaves it at power-on.
                EXPECT_EQ(vga_mode(), 0x03);
                EXPECT_EQ(owner(mem_owner(0xA0000)), "-");
                EXPECT_EQ(vga_gc(GC_MODE), 0x10);
                EXPECT_EQ(vga_gc(GC_BIT_MASK), 0xFF);
                EXPECT_EQ(vga_map_mask(), 0x0F);
                for (int p = 0; p < 4; p++) {
                    EXPECT_EQ(vga_plane(p, 0), 0) << p;
                    EXPECT_EQ(vga_latch(p), 0) << p;
                }
            }
            mem_write8(0x20000, 0x5A);
            port_map(0x1234, nullptr, nullptr, "left over");
            int_service(0x60, 0x01, [](Cpu &) {}, "left over");
            if (b == Board::pc98) {
                gscreen98_set_dot(3, 4, 7);
            } else {
                vga_set_mode(0x12);
                port_out(VGA_SEQ_INDEX, SEQ_MAP_MASK);
                port_out(VGA_SEQ_DATA, 0x0F);
                mem_write8(0xA0000, 0xFF);
                EXPECT_EQ(mem_read8(0xA0000), 0xFF);  // and the latches hold it
                port_out(VGA_SEQ_DATA, 0x03);
                port_out(VGA_GC_INDEX, GC_BIT_MASK);
                port_out(VGA_GC_DATA, 0x0F);
            }
        }
}
