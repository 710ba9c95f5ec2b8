// The graphics BIOS binding: its work segment, the vectors it installs, the
// registers of each call and every field of every parameter block.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/board.h"
#include "core/interrupt.h"
#include "liobind.h"
#include "core/memory.h"
#include "neardata.h"

namespace {

// Kept apart from F990h, the segment of the ROM's own entries.
constexpr uint16_t SPY_SEG = 0xE000;
// No byte read from memory can equal -1, so the mark cannot be mistaken for a value.
constexpr int UNTOUCHED = -1;

// What each interrupt raised got: its number, registers and block.
struct Seen {
    int n;
    Cpu cpu;
    std::vector<uint8_t> block;
};
// Global because the handlers are plain functions that receive nothing but the registers.
std::vector<Seen> seen;
uint16_t spy_ax = 0;

// The interrupt number is a template argument since the registers do not tell which interrupt was
// raised.
template <int N> void spy(Cpu &cpu)
{
    std::vector<uint8_t> b(24);
    mem_get(b.data(), mem_linear(cpu.ds, cpu.bx), b.size());
    // Recorded before AX is replaced, so the entry holds the registers as the caller set them. The
    // block is copied as well, because the next call writes over the same memory.
    seen.push_back({N, cpu, b});
    cpu.ax = spy_ax;
}

// Places a spy at E000:00A0 + N for each N, then points interrupt A0h + N at it.
template <int... N> void spy_on(std::integer_sequence<int, N...>)
{
    (rom_routine(SPY_SEG, static_cast<uint16_t>(0xA0 + N), spy<0xA0 + N>), ...);
    (int_set_vector(static_cast<uint8_t>(0xA0 + N), SPY_SEG, static_cast<uint16_t>(0xA0 + N)), ...);
}

struct Bind : ::testing::Test {
    void SetUp() override
    {
        // Each test starts from a fresh boot, which must come first because lio_init takes heap
        // and sets vectors.
        machine_boot(Board::pc98);
        lio_init();
    }

    // From here on every LIO interrupt goes to the spy.
    static void spy_all()
    {
        // Must follow lio_init, which would overwrite the spies' vectors with the ROM's.
        spy_on(std::make_integer_sequence<int, 16>{});
        seen.clear();
        spy_ax = 0;
    }

    static uint8_t block(int at) { return mem_read8(mem_linear(lio_work_segment, static_cast<uint16_t>(at))); }
    // Covers the same 24 bytes that the spy copies.
    static void fill_block(uint8_t v)
    {
        for (int i = 0; i < 24; i++)
            mem_write8(mem_linear(lio_work_segment, static_cast<uint16_t>(i)), v);
    }
};

}  // namespace

// The segment is blk / 16 + 1, so the offset into the block is 16 - blk % 16. A block already on a
// boundary loses a full 16 bytes, and one that starts 2 past a boundary (102h) loses 14.
TEST_F(Bind, WorkSegmentStartsAtTheFirstBoundaryInsideTheHeapBlock)
{
    struct Case {
        size_t before;  // heap taken before lio_init
        int into;       // bytes of the block before the work segment's offset 0
    };
    for (Case c : {Case{0, 16}, Case{15, 1}, Case{1, 15}, Case{0x102, 14}}) {
        machine_boot(Board::pc98);
        uint16_t first = near_malloc(c.before);
        lio_init();
        uint16_t blk = static_cast<uint16_t>(first + c.before);
        EXPECT_EQ(lio_data_segment, SEG_PROGRAM);
        EXPECT_EQ(lio_work_segment, SEG_PROGRAM + blk / 16 + 1) << c.before;
        uint32_t start = mem_linear(SEG_PROGRAM, blk), zero = mem_linear(lio_work_segment, 0);
        EXPECT_EQ(zero - start, static_cast<uint32_t>(c.into)) << c.before;
        // The block is 1410h = 5136 bytes, 16 more than the 5120 needed, which covers the largest
        // loss at the front.
        EXPECT_GE(start + 0x1410 - zero, 5120u);
        // The next block of the heap lies past all 5136 bytes.
        EXPECT_EQ(near_malloc(1), blk + 0x1410);
    }
}

TEST_F(Bind, InitInstallsTheVectorsFromTheRomAndAnIretForC5)
{
    for (int i = 0; i < 16; i++) {
        uint16_t seg, off;
        int_get_vector(static_cast<uint8_t>(0xA0 + i), &seg, &off);
        EXPECT_EQ(seg, 0xF990);
        // The ROM's table starts at F990:0006 with four bytes an entry, of which the first word is
        // the offset; A3h is read from 6 + 12 = 18.
        EXPECT_EQ(off, mem_read16(mem_linear(0xF990, static_cast<uint16_t>(6 + 4 * i))));
    }
    uint16_t seg, off;
    int_get_vector(0xC5, &seg, &off);
    EXPECT_EQ(seg, lio_data_segment);
    EXPECT_EQ(off, lio_iret_stub);
    // CFh is the IRET instruction.
    EXPECT_EQ(mem_read8(mem_linear(seg, off)), 0xCF);

    // Int C5h returns at once and leaves every register and flag.
    REGS in{}, out{};
    // A different value in each register, so that two exchanged registers would show.
    in.x.ax = 0x1234;
    in.x.bx = 0x5678;
    in.x.cx = 0x9ABC;
    in.x.dx = 0xDEF0;
    in.x.si = 0x1111;
    in.x.di = 0x2222;
    SREGS s{0x3333, 0, 0, 0x4444};
    EXPECT_EQ(static_cast<uint16_t>(int86x(0xC5, &in, &out, &s)), 0x1234);
    EXPECT_EQ(out.x.bx, 0x5678);
    EXPECT_EQ(out.x.cx, 0x9ABC);
    EXPECT_EQ(out.x.dx, 0xDEF0);
    EXPECT_EQ(out.x.si, 0x1111);
    EXPECT_EQ(out.x.di, 0x2222);
    EXPECT_EQ(out.x.cflag, 0);
    EXPECT_EQ(s.es, 0x3333);
    EXPECT_EQ(s.ds, 0x4444);
}

TEST_F(Bind, InitRaisesTheBiosInitialisationThroughTheVectors)
{
    // Vectors already pointing elsewhere are overwritten, not followed: A0h
    // is raised where the ROM's entry table leads.
    machine_boot(Board::pc98);
    // The number 1A0h marks the old vector's handler: had lio_init followed that vector, seen[0].n
    // would be 1A0h and not A0h.
    rom_routine(SPY_SEG, 0x00A0, spy<0x1A0>);
    int_set_vector(0xA0, SPY_SEG, 0x00A0);
    rom_routine(0xF990, mem_read16(mem_linear(0xF990, 0x0006)), spy<0xA0>);
    seen.clear();
    lio_init();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].n, 0xA0);
    EXPECT_EQ(seen[0].cpu.ds, lio_work_segment);
    EXPECT_EQ(seen[0].cpu.bx, 0);
}

TEST_F(Bind, CallRaisesWithTheBlockAtDsBxAndZeroRegisters)
{
    spy_all();
    spy_ax = 0xBEEF;
    // lio_call returns the AX that the handler left. BEEFh has its top bit set, so the result is
    // cut to 16 bits before comparing.
    EXPECT_EQ(static_cast<uint16_t>(lio_call(0xA5)), 0xBEEF);
    ASSERT_EQ(seen.size(), 1u);
    const Cpu &c = seen[0].cpu;
    EXPECT_EQ(c.ds, lio_work_segment);
    EXPECT_EQ(c.bx, 0);
    EXPECT_EQ(c.ax | c.cx | c.dx | c.si | c.di, 0);
    EXPECT_EQ(lio_outregs.x.ax, 0xBEEF);
    EXPECT_EQ(lio_segregs.ds, lio_work_segment);
    EXPECT_EQ(static_cast<uint16_t>(lio_cls()), 0xBEEF);
}

// The word goes to an odd offset, and the EEh around it shows that neighbours are not touched.
// Bytes keep the low eight bits: -1 and 1FFh both give FFh.
TEST_F(Bind, FieldWritersStoreLowByteFirstAtAnyOffset)
{
    fill_block(0xEE);
    lio_set_word(11, 0x1234);
    EXPECT_EQ(block(10), 0xEE);
    EXPECT_EQ(block(11), 0x34);
    EXPECT_EQ(block(12), 0x12);
    EXPECT_EQ(block(13), 0xEE);
    lio_set_byte(8, -1);
    lio_set_byte(4, 200);
    lio_set_byte(0, 0x1FF);
    EXPECT_EQ(block(8), 0xFF);
    EXPECT_EQ(block(4), 0xC8);
    EXPECT_EQ(block(0), 0xFF);
    EXPECT_EQ(block(1), 0xEE);
}

TEST_F(Bind, ScreenFollowsWithTheViewOfItsMode)
{
    spy_all();
    for (auto [mode, y] : {std::pair{0, 199}, {1, 199}, {2, 399}, {3, 399}, {-1, 399}, {4, 399}}) {
        seen.clear();
        lio_screen(static_cast<int16_t>(mode), 0, 0, 1);
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].n, 0xA1);
        EXPECT_EQ(seen[0].block[0], static_cast<uint8_t>(mode));
        EXPECT_EQ(seen[1].n, 0xA2);
        std::vector<uint8_t> view = {0, 0, 0, 0, 0x7F, 0x02, static_cast<uint8_t>(y), static_cast<uint8_t>(y >> 8),
                                     0xFF, 0xFF};
        EXPECT_EQ(std::vector<uint8_t>(seen[1].block.begin(), seen[1].block.begin() + 10), view) << mode;
    }
}

TEST_F(Bind, EveryServiceWritesItsFieldsAndKeepsTheRest)
{
    spy_all();
    // Block fields that hold a pointer take this offset first and lio_data_segment after it, low
    // bytes first.
    uint16_t tile = near_static("\x80\x80", 3);
    struct Case {
        const char *name;
        int n;
        std::function<void()> call;
        std::vector<int> block;  // offsets 0 to 22 at the interrupt; UNTOUCHED: still EEh
    };
    const int U = UNTOUCHED;
    uint8_t dl = static_cast<uint8_t>(lio_data_segment), dh = static_cast<uint8_t>(lio_data_segment >> 8);
    uint8_t tl = static_cast<uint8_t>(tile), th = static_cast<uint8_t>(tile >> 8);
    // Words are stored low byte first, so pset's 600 = 0258h appears as 58 02. putkanji takes a
    // Shift-JIS code and stores the JIS one: 8EE1h becomes 3C63h, written as 63 3C.
    std::vector<Case> cases = {
        {"view", 0xA2, [] { lio_view(100, 50, -2, 0x1234, 2, -1); },
         {100, 0, 50, 0, 0xFE, 0xFF, 0x34, 0x12, 2, 0xFF, U}},
        {"gcolor", 0xA3, [] { lio_gcolor(1, 0, 2, 0x101); }, {U, 1, 0, 2, 1, U}},
        {"palette", 0xA4, [] { lio_palette(3, 2); }, {3, 2, U}},
        {"cls", 0xA5, [] { lio_cls(); }, {U}},
        {"pset", 0xA6, [] { lio_pset(600, 100, 3); }, {0x58, 2, 100, 0, 3, U}},
        {"line", 0xA7, [tile] { lio_line(1, 2, 639, 399, -1, 2, 1, static_cast<int16_t>(0xFF00), 3, tile); },
         {1, 0, 2, 0, 0x7F, 2, 0x8F, 1, 0xFF, 2, 1, 0x00, 0xFF, 3, tl, th, dl, dh, U}},
        {"circle", 0xA8, [tile] { lio_circle(300, 100, 100, 50, 2, 0x20, 1, 2, 3, 4, 5, tile); },
         {0x2C, 1, 100, 0, 100, 0, 50, 0, 2, 0x20, 1, 0, 2, 0, 3, 0, 4, 0, 5, tl, th, dl, dh}},
        {"paint", 0xA9, [] { lio_paint(10, 20, 1, 2); }, {10, 0, 20, 0, 1, 2, 0xF0, 0x0F, 0xA0, 0x06, U}},
        {"tile", 0xAA, [tile] { lio_tile(10, 20, 6, 3, tile); },
         {10, 0, 20, 0, U, 3, tl, th, dl, dh, 6, U, U, U, U, U, 0xF0, 0x0F, 0xA0, 0x06, U}},
        {"get", 0xAB, [tile] { lio_get(300, 10, 320, 30, tile, 200); },
         {0x2C, 1, 10, 0, 0x40, 1, 30, 0, tl, th, dl, dh, 200, 0, U}},
        {"put", 0xAC, [tile] { lio_put(400, 80, tile, 200, 4, 1, 7, 0); },
         {0x90, 1, 80, 0, tl, th, dl, dh, 200, 0, 4, 1, 7, 0, U}},
        {"putkanji", 0xAD, [] { lio_putkanji(300, 10, 0x8EE1, 0, 1, 3, 0); },
         {0x2C, 1, 10, 0, 0x63, 0x3C, 0, 1, 3, 0, U}},
        {"roll", 0xAE, [] { lio_roll(-100, 200, 0); }, {0x9C, 0xFF, 200, 0, 0, U}},
        {"point", 0xAF, [] { lio_point(350, 10); }, {0x5E, 1, 10, 0, U}},
    };
    for (const Case &c : cases) {
        // Refilled before each call, so bytes left by the previous service cannot pass for ones
        // this service wrote.
        fill_block(0xEE);
        seen.clear();
        c.call();
        ASSERT_EQ(seen.size(), 1u) << c.name;
        EXPECT_EQ(seen[0].n, c.n) << c.name;
        // 23 bytes is the longest block, that of circle; past the end of a shorter list the fill
        // must still be there.
        for (size_t i = 0; i < 23; i++) {
            int want = i < c.block.size() ? c.block[i] : U;
            EXPECT_EQ(seen[0].block[i], want == U ? 0xEE : want) << c.name << " offset " << i;
        }
    }
}

// Calls share one block and write their own fields alone. lio_tile skips offsets 4 and 11 to 15,
// so there it still finds the line's 34h from 0234h, the 5678h, the 9 and the tile's offset.
TEST_F(Bind, TileAfterLineFindsTheLinesBytesInItsGaps)
{
    spy_all();
    uint16_t tile = near_static("", 1);
    lio_line(0, 0, 0x0234, 100, 6, 1, 0, 0x5678, 9, tile);
    lio_tile(10, 10, 6, 3, tile);
    const std::vector<uint8_t> &b = seen.back().block;
    EXPECT_EQ(b[4], 0x34);
    EXPECT_EQ(b[11], 0x78);
    EXPECT_EQ(b[12], 0x56);
    EXPECT_EQ(b[13], 9);
    EXPECT_EQ(b[14], static_cast<uint8_t>(tile));
    EXPECT_EQ(b[15], static_cast<uint8_t>(tile >> 8));
    // A screen's view leaves offset 0 as the colour service finds it.
    lio_screen(3, 0, 0, 1);
    // The mode 3 that lio_screen wrote at offset 0 has been replaced by the view's left edge, 0,
    // and lio_gcolor does not write that byte.
    lio_gcolor(1, 2, 3, 0);
    EXPECT_EQ(seen.back().block[0], 0x00);
}

// AH is dropped and AL is not sign-extended: 12FEh gives 254, not -2.
TEST_F(Bind, PointGivesAlWithoutSign)
{
    spy_all();
    spy_ax = 0x12FE;
    EXPECT_EQ(lio_point(1, 2), 0xFE);
    spy_ax = 0xFF07;
    EXPECT_EQ(lio_point(1, 2), 7);
}

// For 8EE1h the row is (8Eh - 81h) * 2 + 21h = 3Bh, plus 1 because the second byte is at least
// 9Fh; the cell is E1h - 7Eh = 63h. 9F7Eh and 9F80h give neighbouring cells, as 7Fh is never a
// second byte. 0041h is no kanji and shows the arithmetic wrapping to 1F22h.
TEST(SjisWordToJis, WorkedValues)
{
    struct Case {
        uint16_t sjis, jis;
    };
    for (Case c : {Case{0x8EE1, 0x3C63}, {0x889F, 0x3021}, {0x8140, 0x2121}, {0x9F7E, 0x5D5F}, {0x9F80, 0x5D60},
                   {0x9FFC, 0x5E7E}, {0xE040, 0x5F21}, {0x0041, 0x1F22}})
        EXPECT_EQ(sjis_word_to_jis(c.sjis), c.jis) << std::hex << c.sjis;
}

TEST(LioInit, NoRoomForTheWorkAreaEndsTheProgram)
{
    char path[] = "/tmp/liobind-out-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Just the name is needed; the child opens the file again by path.
    close(fd);
    // The block runs in a child process, so the full heap and the redirected stdout do not reach
    // other tests. It leaves 140Fh bytes of heap, one less than lio_init asks for. Should lio_init
    // return, exit(0) makes the test fail.
    EXPECT_EXIT(
        {
            machine_boot(Board::pc98);
            near_malloc(NEAR_HEAP_END - NEAR_HEAP_BASE - 0x140F);
            if (!freopen(path, "w", stdout))
                abort();
            lio_init();
            exit(0);
        },
        ::testing::ExitedWithCode(1), "");
    // The message is read from a file because EXPECT_EXIT matches standard error, not standard
    // output.
    std::ifstream f(path, std::ios::binary);
    std::string out((std::istreambuf_iterator<char>(f)), {});
    unlink(path);
    EXPECT_EQ(out, "メモリ確保ができません\n");
}
