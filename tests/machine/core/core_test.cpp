// The machine's core: memory and its far addresses, the vector table and the
// software-interrupt calls with their register sets, the I/O ports.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/board.h"
#include "core/interrupt.h"
#include "dos.h"
#include "conio.h"
#include "core/memory.h"
#include "core/ports.h"

namespace {

struct Core : ::testing::Test {
    void SetUp() override { machine_boot(Board::pc98); }
};

// A routine that leaves traces of what it got.
Cpu seen;
int calls;
void spy(Cpu &cpu)
{
    seen = cpu;
    calls++;
    cpu.ax = static_cast<uint16_t>(cpu.ax + 1);
    cpu.bx = 0xBEEF;
    cpu.es = 0x1234;
    cpu.flags |= FLAG_CF;
}

}  // namespace

TEST_F(Core, LinearAddressesWrapAtOneMebibyte)
{
    EXPECT_EQ(mem_linear(0x1234, 0x5678), 0x179B8u);
    EXPECT_EQ(mem_linear(0xFFFF, 0x000F), 0xFFFFFu);
    EXPECT_EQ(mem_linear(0xFFFF, 0x0010), 0x00000u);
    EXPECT_EQ(mem_linear(0xFFFF, 0xFFFF), 0x0FFEFu);
    mem_write8(0xFFFFF, 0x11);
    mem_write16(0xFFFFF, 0xAABB);  // its high byte goes to address 0
    EXPECT_EQ(mem_raw()[0xFFFFF], 0xBB);
    EXPECT_EQ(mem_raw()[0], 0xAA);
}

TEST_F(Core, FarPointersMoveTheirOffsetOnly)
{
    far_ptr<uint8_t> p = MK_FP(0x2000, 0xFFFF);
    *p = 0x5A;
    ++p;
    EXPECT_EQ(FP_SEG(p), 0x2000);
    EXPECT_EQ(FP_OFF(p), 0x0000);
    *p = 0xA5;
    EXPECT_EQ(mem_raw()[0x2FFFF], 0x5A);
    EXPECT_EQ(mem_raw()[0x20000], 0xA5);
    EXPECT_EQ(mem_raw()[0x30000], 0x00);  // not the next linear byte

    // Words: low byte first; index steps by the element's size; a word at
    // offset FFFFh goes on at offset 0 of its segment.
    far_ptr<uint16_t> w = MK_FP(0x3000, 0x0010);
    w[2] = 0x1234;
    EXPECT_EQ(mem_raw()[0x30014], 0x34);
    EXPECT_EQ(mem_raw()[0x30015], 0x12);
    EXPECT_EQ(static_cast<uint16_t>(w[2]), 0x1234);
    far_ptr<uint16_t> edge = MK_FP(0x3000, 0xFFFF);
    *edge = 0xCAFE;
    EXPECT_EQ(mem_raw()[0x3FFFF], 0xFE);
    EXPECT_EQ(mem_raw()[0x30000], 0xCA);
    EXPECT_EQ(FP_OFF(w - 0x10), 0xFFF0);
    EXPECT_EQ((w + 3) - w, 3);

    w[0] = 0x00F0;
    w[0] |= 0x0F;
    w[1] = w[0];
    EXPECT_EQ(static_cast<uint16_t>(w[1]), 0x00FF);
}

TEST_F(Core, MovedataCopiesFirstByteFirstWithinSegments)
{
    for (int i = 0; i < 4; i++)
        mem_raw()[0x40000 + i] = static_cast<uint8_t>(i + 1);
    movedata(0x4000, 0x0000, 0x5000, 0xFFFE, 4);
    EXPECT_EQ(mem_raw()[0x5FFFE], 1);
    EXPECT_EQ(mem_raw()[0x5FFFF], 2);
    EXPECT_EQ(mem_raw()[0x50000], 3);
    EXPECT_EQ(mem_raw()[0x50001], 4);
    // An overlapping copy one byte up spreads the first byte, as REP MOVSB does.
    movedata(0x4000, 0x0000, 0x4000, 0x0001, 3);
    EXPECT_EQ(mem_raw()[0x40003], 1);
}

namespace {
uint8_t device[0x1000];
uint8_t dev_read(uint32_t a) { return static_cast<uint8_t>(device[a & 0xFFF] ^ 0xFF); }
void dev_write(uint32_t a, uint8_t v) { device[a & 0xFFF] = v; }
}  // namespace

TEST_F(Core, MappedRangesReachTheirDevice)
{
    mem_map(0xC0000, 0x1000, dev_read, dev_write);
    far_ptr<uint8_t> p = MK_FP(0xC000, 0x0123);
    *p = 0x0F;
    EXPECT_EQ(device[0x123], 0x0F);
    EXPECT_EQ(mem_raw()[0xC0123], 0x00);  // the plain memory under it is untouched
    EXPECT_EQ(static_cast<uint8_t>(*p), 0xF0);
    EXPECT_EQ(mem_read8(0xC1000), 0x00);  // the next page is plain memory
    mem_unmap(0xC0000, 0x1000);
    *p = 0x77;
    EXPECT_EQ(mem_raw()[0xC0123], 0x77);
}

TEST_F(Core, RegisterHalvesShareTheirWord)
{
    REGS r{};
    r.h.ah = 0x12;
    r.h.al = 0x34;
    r.h.dl = 0x56;
    EXPECT_EQ(r.x.ax, 0x1234);
    EXPECT_EQ(r.x.dx, 0x0056);
    r.x.cx = 0xABCD;
    EXPECT_EQ(r.h.ch, 0xAB);
    EXPECT_EQ(r.h.cl, 0xCD);
}

TEST_F(Core, ServiceFunctionsAreFoundThroughTheVectorTable)
{
    calls = 0;
    int_service(0x60, 0x02, spy);
    uint16_t seg, off;
    int_get_vector(0x60, &seg, &off);
    EXPECT_EQ(seg, SEG_ROM);
    // The vector lies in memory, where a program finds it.
    EXPECT_EQ(mem_read16(0x60 * 4), off);
    EXPECT_EQ(mem_read16(0x60 * 4 + 2), seg);

    REGS r{};
    r.x.ax = 0x0207;
    r.x.cx = 3;
    int result = int86(0x60, &r, &r);  // in and out the same set
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.ax, 0x0207);
    EXPECT_EQ(seen.cx, 3);
    EXPECT_EQ(seen.ds, SEG_PROGRAM);
    EXPECT_EQ(result, 0x0208);
    EXPECT_EQ(r.x.ax, 0x0208);
    EXPECT_EQ(r.x.bx, 0xBEEF);
    EXPECT_EQ(r.x.cx, 3);
    EXPECT_EQ(r.x.cflag, 1);

    // An AH without a function changes nothing.
    REGS in{}, out{};
    in.x.ax = 0x0300;
    in.x.bx = 9;
    int86(0x60, &in, &out);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(out.x.ax, 0x0300);
    EXPECT_EQ(out.x.bx, 9);
    EXPECT_EQ(out.x.cflag, 0);
}

TEST_F(Core, SegmentRegistersGoInAndComeBack)
{
    int_service(0x61, 0x00, spy);
    REGS in{}, out{};
    SREGS s;
    segread(&s);
    EXPECT_EQ(s.ds, SEG_PROGRAM);
    s.ds = 0x4321;
    s.es = 0xB800;
    int86x(0x61, &in, &out, &s);
    EXPECT_EQ(seen.ds, 0x4321);
    EXPECT_EQ(seen.es, 0xB800);
    EXPECT_EQ(s.es, 0x1234);
    EXPECT_EQ(s.ds, 0x4321);
    // AX comes back as the compilers' 16-bit int: FFFFh is -1.
    in.x.ax = 0x00FE;
    EXPECT_EQ(int86x(0x61, &in, &out, &s), 0x00FF);
    int_service(0x61, 0xFF, spy);
    in.x.ax = 0xFFFE;
    EXPECT_EQ(int86x(0x61, &in, &out, &s), -1);
}

TEST_F(Core, ProgramsInstallTheirOwnVectors)
{
    calls = 0;
    int_service(0x21, 0x30, spy);
    // A routine at an address of the program's choosing takes over interrupt
    // 21h once the program points the vector there itself.
    rom_routine(0xF990, 0x0100, spy);
    far_ptr<uint16_t> ivt = MK_FP(0x0000, 0x21 * 4);
    ivt[0] = 0x0100;
    ivt[1] = 0xF990;
    REGS r{};
    r.x.ax = 0x5500;
    intdos(&r, &r);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.ax, 0x5500);  // reached although AH 55h is no function of 21h

    // A vector at a one-byte IRET in the program's data returns at once,
    // every register and the carry as they were.
    mem_write8(mem_linear(SEG_PROGRAM, 0x0042), OP_IRET);
    int_set_vector(0xC5, SEG_PROGRAM, 0x0042);
    REGS in{}, out{};
    in.x.ax = 0x1111;
    in.x.bx = 0x2222;
    in.x.cx = 0x3333;
    in.x.dx = 0x4444;
    in.x.si = 0x5555;
    in.x.di = 0x6666;
    int86(0xC5, &in, &out);
    EXPECT_EQ(out.x.ax, 0x1111);
    EXPECT_EQ(out.x.bx, 0x2222);
    EXPECT_EQ(out.x.cx, 0x3333);
    EXPECT_EQ(out.x.dx, 0x4444);
    EXPECT_EQ(out.x.si, 0x5555);
    EXPECT_EQ(out.x.di, 0x6666);
    EXPECT_EQ(out.x.cflag, 0);
    EXPECT_EQ(calls, 1);

    // Program code the machine cannot run (here a NOP) is left as a return
    // with nothing changed, and a note.
    mem_write8(mem_linear(SEG_PROGRAM, 0x0050), 0x90);
    int_set_vector(0xC6, SEG_PROGRAM, 0x0050);
    testing::internal::CaptureStderr();
    int86(0xC6, &in, &out);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("int C6h"), std::string::npos);
    EXPECT_EQ(out.x.ax, 0x1111);
    EXPECT_EQ(out.x.di, 0x6666);

    // An interrupt nobody answers returns through the ROM's IRET.
    in.x.ax = 0x0101;
    int86(0x7F, &in, &out);
    EXPECT_EQ(out.x.ax, 0x0101);
}

TEST_F(Core, PortsReachTheirDevice)
{
    static uint8_t latch;
    port_map(0xFFF0, [](uint16_t) -> uint8_t { return latch; }, [](uint16_t, uint8_t v) { latch = v; });
    EXPECT_EQ(outp(0xFFF0, 0x1A5), 0x1A5);
    EXPECT_EQ(latch, 0xA5);
    EXPECT_EQ(inp(0xFFF0), 0xA5);
    EXPECT_EQ(inp(0xFFF1), 0xFF);  // nobody there
}
