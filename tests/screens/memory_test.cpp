// What the pagers' line routines, vram98 and vramdosv write into video
// memory, cell by cell, and what they ask of the video BIOS.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/interrupt.h"
#include "dos.h"
#include "core/memory.h"

void vram_put_line(const char *line, int16_t row);
void vbuf_put_line(const char *line, int16_t row);
void vram_put_kline(const char *line, int16_t row);
void pgviewv_start(void);
int vram98_main(void);
int vramdosv_main(void);

namespace {

constexpr uint32_t TEXT = 0xA0000, ATTR = 0xA2000, VBUF = 0xB8000;

struct Write {
    uint32_t at;
    uint8_t v;
};
std::vector<Write> writes;
void record(uint32_t at, uint8_t v)
{
    mem_raw()[at] = v;
    writes.push_back({at, v});
}

struct Show {
    uint16_t es, di, cx;
};
std::vector<Show> shows;
void record_show(Cpu &cpu) { shows.push_back({cpu.es, cpu.di, cpu.cx}); }

struct Memory : ::testing::Test {
    void SetUp() override
    {
        machine_boot(Board::pc98);
        writes.clear();
        shows.clear();
    }
};

uint16_t cell98(int k) { return static_cast<uint16_t>(mem_raw()[TEXT + 2 * k] | mem_raw()[TEXT + 2 * k + 1] << 8); }
uint16_t vcell(uint32_t base, int k) { return static_cast<uint16_t>(mem_raw()[base + 2 * k] | mem_raw()[base + 2 * k + 1] << 8); }

// Fills cells [from, to) of the PC-9801 text memory or the DOS/V buffer with
// a mark, so that each cell written shows.
void mark98(int from, int to)
{
    for (int k = from; k < to; k++) {
        mem_raw()[TEXT + 2 * k] = '.';
        mem_raw()[TEXT + 2 * k + 1] = 0;
    }
}
void markv(int from, int to)
{
    for (int k = from; k < to; k++) {
        mem_raw()[VBUF + 2 * k] = '.';
        mem_raw()[VBUF + 2 * k + 1] = 0x55;
    }
}

using LineRoutine = void (*)(const char *, int16_t);

}  // namespace

TEST_F(Memory, PgviewWritesEveryByteAsACell)
{
    mark98(160, 170);
    vram_put_line("a\x97\x70" "b\ncd", 2);  // 用 as its two bytes
    EXPECT_EQ(cell98(160), 0x0061);
    EXPECT_EQ(cell98(161), 0x0097);
    EXPECT_EQ(cell98(162), 0x0070);
    EXPECT_EQ(cell98(163), 0x0062);
    EXPECT_EQ(cell98(164), '.');  // the new line ends the piece
    EXPECT_EQ(mem_raw()[ATTR + 2 * 160], 0xE1);  // attributes are not written
}

TEST_F(Memory, TabsReachTheNextMultipleOfEight)
{
    struct Case {
        const char *piece;
        int x;  // the column of the X after the tab
        int tab_from;
    } cases[] = {
        {"\tX\n", 8, 0},
        {"abcde\tX\n", 8, 5},
        {"abcdefg\tX\n", 8, 7},
        {"abcdefgh\tX", 16, 8},
    };
    struct Routine {
        const char *name;
        LineRoutine put;
    } routines[] = {{"pgview", vram_put_line}, {"pgviewk", vram_put_kline}};
    for (const Routine &r : routines)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(r.name) + " " + c.piece);
            mark98(80, 160);
            r.put(c.piece, 1);
            for (int col = c.tab_from; col < c.x; col++)
                EXPECT_EQ(cell98(80 + col), 0x0020) << col;
            EXPECT_EQ(cell98(80 + c.x), 'X');
            EXPECT_EQ(cell98(80 + c.x + 1), '.');
        }
    pgviewv_start();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("pgviewv ") + c.piece);
        markv(80, 160);
        vbuf_put_line(c.piece, 1);
        for (int col = c.tab_from; col < c.x; col++)
            EXPECT_EQ(vcell(VBUF, 80 + col), 0x0720) << col;
        EXPECT_EQ(vcell(VBUF, 80 + c.x), 0x0758);
        EXPECT_EQ(vcell(VBUF, 80 + c.x + 1), 0x552E);
    }
    // A full-width character counts as two columns.
    mark98(0, 80);
    vram_put_kline("\x97\x70\tX", 0);
    EXPECT_EQ(cell98(2), 0x0020);
    EXPECT_EQ(cell98(7), 0x0020);
    EXPECT_EQ(cell98(8), 'X');
}

TEST_F(Memory, CellsPastTheScreenAreDropped)
{
    std::string tabs(254, '\t');  // 4 rows by its bytes, 2032 cells
    struct Routine {
        const char *name;
        LineRoutine put;
    } routines[] = {{"pgview", vram_put_line}, {"pgviewk", vram_put_kline}};
    for (const Routine &r : routines) {
        SCOPED_TRACE(r.name);
        machine_boot(Board::pc98);
        writes.clear();
        mem_map(0xA0000, 0x1000, nullptr, record);
        r.put(tabs.c_str(), 22);
        ASSERT_EQ(writes.size(), 2 * 240u);
        EXPECT_EQ(writes.back().at, TEXT + 2 * 1999 + 1);
    }
    machine_boot(Board::pcat);
    pgviewv_start();
    int_service(0x10, 0xFF, record_show);
    markv(1760, 2048);
    vbuf_put_line(tabs.c_str(), 22);
    EXPECT_EQ(vcell(VBUF, 1999), 0x0720);
    EXPECT_EQ(vcell(VBUF, 2000), 0x552E);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].cx, 240);  // the cells written
}

TEST_F(Memory, PgviewvShowsEveryPieceThroughTheBios)
{
    machine_boot(Board::pcat);
    pgviewv_start();
    int_service(0x10, 0xFF, record_show);
    markv(0, 2000);
    vbuf_put_line("\n", 5);      // an empty line: shown with CX = 0
    vbuf_put_line("a\tb\n", 3);
    vbuf_put_line("\x97\x70", 7);  // each byte of 用 a cell
    ASSERT_EQ(shows.size(), 3u);
    EXPECT_EQ(shows[0].es, 0xB800);
    EXPECT_EQ(shows[0].di, 800);
    EXPECT_EQ(shows[0].cx, 0);
    EXPECT_EQ(vcell(VBUF, 400), 0x552E);
    EXPECT_EQ(shows[1].di, 480);
    EXPECT_EQ(shows[1].cx, 9);
    EXPECT_EQ(vcell(VBUF, 240), 0x0761);
    EXPECT_EQ(vcell(VBUF, 248), 0x0762);
    EXPECT_EQ(shows[2].di, 1120);
    EXPECT_EQ(shows[2].cx, 2);
    EXPECT_EQ(vcell(VBUF, 560), 0x0797);
    EXPECT_EQ(vcell(VBUF, 561), 0x0770);
}

TEST_F(Memory, PgviewvWritesWhereTheBiosSays)
{
    machine_boot(Board::pcat);
    int_service(0x10, 0xFE, [](Cpu &cpu) {
        EXPECT_EQ(cpu.es, 0xB800);
        EXPECT_EQ(cpu.di, 0x0000);
        cpu.es = 0x9000;
        cpu.di = 0x0010;
    });
    int_service(0x10, 0xFF, record_show);
    pgviewv_start();
    vbuf_put_line("xy\n", 1);
    EXPECT_EQ(vcell(0x90010, 80), 0x0778);
    EXPECT_EQ(vcell(0x90010, 81), 0x0779);
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].es, 0x9000);
    EXPECT_EQ(shows[0].di, 0x0010 + 160);
    EXPECT_EQ(shows[0].cx, 2);
}

TEST_F(Memory, PgviewkWritesFullWidthCells)
{
    mark98(0, 400);
    vram_put_kline("\x97\x70\n", 0);  // 用, JIS 4Dh 51h
    EXPECT_EQ(cell98(0), 0x512D);
    EXPECT_EQ(cell98(1), 0xD12D);
    EXPECT_EQ(cell98(2), '.');

    // A first byte at the end of the piece pairs with its NUL, and nothing
    // after the NUL is read.
    const char cut[3] = {'a', '\x97', '\0'};
    vram_put_kline(cut, 1);
    EXPECT_EQ(cell98(80), 'a');
    EXPECT_EQ(cell98(81), 0xE12D);  // JIS 4Dh, -1Fh: its low byte E1h
    EXPECT_EQ(cell98(82), 0x612D);  // E1h + 80h, as a byte
    EXPECT_EQ(cell98(83), '.');

    // A new line as a second byte does not end the piece.
    vram_put_kline("\x97\nZ\n", 2);
    EXPECT_EQ(cell98(160), 0xEB2D);
    EXPECT_EQ(cell98(161), 0x6B2D);
    EXPECT_EQ(cell98(162), 'Z');

    // The next piece's lone second byte: a cell of its own, or a first byte
    // of a new pair when it is one.
    vram_put_kline("\x70x\n", 3);
    EXPECT_EQ(cell98(240), 'p');
    EXPECT_EQ(cell98(241), 'x');
    vram_put_kline("\x88\x9F\n", 4);  // 亜 88h 9Fh, JIS 30h 21h
    EXPECT_EQ(cell98(320), 0x2110);
    EXPECT_EQ(cell98(321), 0xA110);

    // A full-width character from column 79 goes on in column 0 below.
    std::string wide(79, 'a');
    wide += "\x97\x70";
    vram_put_kline(wide.c_str(), 10);
    EXPECT_EQ(cell98(800 + 79), 0x512D);
    EXPECT_EQ(cell98(880), 0xD12D);
}

TEST_F(Memory, Vram98WritesTheEvenOffsetsOnly)
{
    mem_map(0xA0000, 0x1000, nullptr, record);
    testing::internal::CaptureStdout();
    vram98_main();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\x1b[2J");
    ASSERT_EQ(writes.size(), 95u);
    for (int k = 0; k < 95; k++) {
        EXPECT_EQ(writes[k].at, TEXT + 2 * k);
        EXPECT_EQ(writes[k].v, 0x20 + k);
    }
}

TEST_F(Memory, VramdosvWritesElevenCellsAndShowsTwentyFour)
{
    machine_boot(Board::pcat);
    mem_map(0xB8000, 0x1000, nullptr, record);
    int_service(0x10, 0xFF, record_show);
    testing::internal::CaptureStdout();
    vramdosv_main();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    const uint8_t want[22] = {0x41, 0x01, 0x42, 0x02, 0x43, 0x04, 0x44, 0x0F, 0x45, 0x10, 0x8D,
                              0x0F, 0xA1, 0x0F, 0x93, 0x70, 0xFA, 0x70, 0x82, 0x8F, 0xCD, 0x8F};
    ASSERT_EQ(writes.size(), 22u);
    for (int i = 0; i < 22; i++) {
        EXPECT_EQ(writes[i].at, VBUF + i);
        EXPECT_EQ(writes[i].v, want[i]) << i;
    }
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].es, 0xB800);
    EXPECT_EQ(shows[0].di, 0x0000);
    EXPECT_EQ(shows[0].cx, 24);
}
