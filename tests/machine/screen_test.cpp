// The machine's screens: the PC-9801 text memory, the DOS/V video buffer and
// its two BIOS functions, the console's output on them, the text of a screen
// and its pictures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/board.h"
#include "core/machine.h"
#include "host/codes.h"
#include "dos/conout.h"
#include "host/display.h"
#include "dos.h"
#include "core/memory.h"
#include "progtest.h"
#include "host/screens.h"

namespace {

struct Screen : ::testing::Test {
    void SetUp() override
    {
        unsetenv("MACHINE_SCREENS");
        machine_boot(Board::pc98);
    }
    static void out(const std::string &s) { conout_write(s.data(), s.size(), false); }
};

// Line r (from 0) of the screen's text.
std::string line(int r)
{
    std::istringstream in(display_text_lines());
    std::string l;
    for (int i = 0; i <= r; i++)
        std::getline(in, l);
    return l;
}

// The same without the blanks at its end.
std::string text(int r)
{
    std::string l = line(r);
    return l.substr(0, l.find_last_not_of(' ') + 1);
}

// UTF-8 text, as the screen's text is written (the test's own literals are
// Shift-JIS).
std::string utf8(const char8_t *s)
{
    return reinterpret_cast<const char *>(s);
}

std::string blank_screen()
{
    std::string s;
    for (int i = 0; i < 25; i++)
        s += std::string(80, ' ') + "\n";
    return s;
}

std::pair<int, int> cursor()
{
    int r, c;
    conout_cursor(&r, &c);
    return {r, c};
}

uint16_t cell98(int k) { return static_cast<uint16_t>(mem_raw()[0xA0000 + 2 * k] | mem_raw()[0xA0001 + 2 * k] << 8); }
uint8_t attr98(int k) { return mem_raw()[0xA2000 + 2 * k]; }

// Interrupt 10h with AH and the registers given; ES:DI and CX come back.
struct Bios {
    uint16_t es, di, cx;
};
Bios int10(uint8_t ah, uint16_t es, uint16_t di, uint16_t cx)
{
    REGS in{}, r{};
    SREGS s;
    segread(&s);
    in.h.ah = ah;
    in.x.di = di;
    in.x.cx = cx;
    s.es = es;
    int86x(0x10, &in, &r, &s);
    return Bios{s.es, r.x.di, r.x.cx};
}

}  // namespace

TEST_F(Screen, PowerOnShowsACleared98TextScreen)
{
    EXPECT_EQ(display_text_lines(), blank_screen());
    EXPECT_EQ(cell98(0), 0x0020);
    EXPECT_EQ(cell98(1999), 0x0020);
    EXPECT_EQ(attr98(0), 0xE1);
}

TEST_F(Screen, TextMemoryCellsShowAsWritten)
{
    far_ptr<uint16_t> vram = MK_FP(0xA000, 0x0000);
    vram[0] = 'A';
    vram[1] = 0x5C;  // the backslash of code page 932
    // 用, JIS 4Dh 51h: left cell 2Dh 51h, right cell 2Dh D1h.
    vram[2] = 0x512D;
    vram[3] = 0xD12D;
    vram[4] = 0x0097;  // a single byte of the graphic set
    vram[80 + 79] = 0x512D;  // a left half in column 79 pairs with column 0 below
    vram[160] = 0xD12D;
    vram[161] = 'x';
    vram[240] = 0xD12D;  // a right half alone
    EXPECT_EQ(text(0), utf8(u8"A\\用\u2595"));
    EXPECT_EQ(line(1), std::string(79, ' ') + utf8(u8"用"));
    EXPECT_EQ(text(2), "x");
    EXPECT_EQ(text(3), utf8(u8"用"));
    ShownCell c = display_cell(0, 2);
    EXPECT_EQ(c.half, Half::left);
    EXPECT_EQ(display_cell(0, 3).half, Half::right);
    EXPECT_EQ(c.ucs, 0x7528u);
}

TEST_F(Screen, TextAttributesGiveTheColours)
{
    far_ptr<uint8_t> attr = MK_FP(0xA200, 0x0000);
    far_ptr<uint16_t> vram = MK_FP(0xA000, 0x0000);
    for (int k = 0; k < 4; k++)
        vram[k] = 'a';
    attr[0] = 0x41;  // red
    attr[2] = 0x25;  // blue, reverse
    attr[4] = 0xE0;  // white, secret
    attr[6] = 0xE9;  // white, underlined
    EXPECT_EQ(display_cell(0, 0).fg, 0xFF0000u);
    EXPECT_EQ(display_cell(0, 1).fg, 0x000000u);
    EXPECT_EQ(display_cell(0, 1).bg, 0x0000FFu);
    EXPECT_EQ(display_cell(0, 2).ucs, static_cast<uint32_t>(' '));
    EXPECT_TRUE(display_cell(0, 3).underline);
    EXPECT_EQ(text(0), "aa a");  // the secret one shows nothing
}

TEST_F(Screen, ConsoleClearsAndPlacesTheCursor)
{
    far_ptr<uint16_t> vram = MK_FP(0xA000, 0x0000);
    vram[5] = 'q';
    out("abc");
    EXPECT_EQ(cursor(), std::make_pair(0, 3));
    out("\x1b[2J");
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
    EXPECT_EQ(text(0), "");
    EXPECT_EQ(attr98(5), 0xE1);

    struct Case {
        std::string seq;
        int row, col;
    } cases[] = {
        {"\x1b[5;10H", 4, 9},
        {"\x1b[24;1H", 23, 0},
        {"\x1b[H", 0, 0},
        {"\x1b[3H", 2, 0},
        {"\x1b[;7H", 0, 6},
        {"\x1b[99;99H", 24, 79},  // kept on the screen
        {"\x1b[0;0f", 0, 0},
    };
    for (const Case &c : cases) {
        out(c.seq);
        EXPECT_EQ(cursor(), std::make_pair(c.row, c.col)) << progtest::hex(c.seq);
    }
    out("\x1b[2;3H--pgview--");
    EXPECT_EQ(text(1), "  --pgview--");
    // Sequences that set the cursor or attributes put no character on the
    // screen.
    out("\x1b[>5l\x1b[1mX");
    EXPECT_EQ(text(1), "  --pgview--X");
}

TEST_F(Screen, ConsoleTextGoesOnAtTheCursor)
{
    out("ab\rc\r\n\tx\r\n12345\tx\b\by");
    EXPECT_EQ(text(0), "cb");
    EXPECT_EQ(text(1), " " + std::string(7, ' ') + "x");
    EXPECT_EQ(text(2), "12345  yx");
    // Past column 80 the text goes on in the next line; a double-byte
    // character that does not fit in column 80 begins the next line.
    out("\x1b[10;1H" + std::string(79, '-') + "用x");
    EXPECT_EQ(line(9), std::string(79, '-') + " ");
    EXPECT_EQ(text(10), utf8(u8"用x"));
    EXPECT_EQ(cell98(799), 0x0020);
    EXPECT_EQ(cell98(800), 0x512D);
    EXPECT_EQ(cell98(801), 0xD12D);
    out("\x1b[12;1H" + std::string(80, '='));
    EXPECT_EQ(cursor(), std::make_pair(12, 0));
    // At the bottom the screen scrolls.
    out("\x1b[25;1Hlast\nnew");
    EXPECT_EQ(text(23), "last");
    EXPECT_EQ(text(24), "    new");  // LF alone keeps the column
    EXPECT_EQ(text(9), utf8(u8"用x"));
    // The second byte of a double-byte character is taken whatever it is,
    // also when it comes in a later write.
    out("\x1b[2J\x97");
    out("p");
    EXPECT_EQ(text(0), utf8(u8"用"));
}

TEST_F(Screen, DosVBufferShowsWhatFFhAsksFor)
{
    machine_boot(Board::pcat);
    Bios b = int10(0xFE, 0xB800, 0x0000, 0);
    EXPECT_EQ(b.es, 0xB800);
    EXPECT_EQ(b.di, 0x0000);
    far_ptr<uint8_t> vbuf = MK_FP(b.es, b.di);
    const char *s = "AB\x8D\xA1" "C";
    for (int i = 0; i < 5; i++) {
        vbuf[2 * i] = static_cast<uint8_t>(s[i]);
        vbuf[2 * i + 1] = 0x1E;
    }
    // Written, not yet shown.
    EXPECT_EQ(text(0), "");
    int10(0xFF, 0xB800, 0x0000, 0);
    EXPECT_EQ(text(0), "");
    int10(0xFF, 0xB800, 0x0002, 3);  // cells 1 to 3
    EXPECT_EQ(text(0), utf8(u8" B今"));
    int10(0xFF, 0xB800, 0x0000, 24);
    EXPECT_EQ(text(0), utf8(u8"AB今C"));
    EXPECT_EQ(display_cell(0, 0).fg, 0xFFFF55u);  // yellow on blue
    EXPECT_EQ(display_cell(0, 0).bg, 0x0000AAu);
    // A span past the end of the buffer shows up to its end; one outside it
    // shows nothing.
    vbuf[2 * 1999] = 'Z';
    int10(0xFF, 0xB800, 2 * 1999, 500);
    EXPECT_EQ(text(24), std::string(79, ' ') + "Z");
    vbuf[2 * 2000] = 'Q';
    int10(0xFF, 0xB800, 2 * 2000, 1);
    int10(0xFF, 0xB000, 0x0000, 2000);
    EXPECT_EQ(text(24), std::string(79, ' ') + "Z");
}

TEST_F(Screen, DosVConsoleWritesBufferAndScreen)
{
    machine_boot(Board::pcat);
    int10(0xFE, 0xB800, 0, 0);  // the program runs under DOS/V
    out("\x1b[2J\x1b[3;2Hx用");
    EXPECT_EQ(text(2), utf8(u8" x用"));
    EXPECT_EQ(mem_raw()[0xB8000 + 2 * 161], 'x');
    EXPECT_EQ(mem_raw()[0xB8000 + 2 * 162], 0x97);
    EXPECT_EQ(mem_raw()[0xB8000 + 2 * 163], 0x70);
    EXPECT_EQ(mem_raw()[0xB8000 + 2 * 163 + 1], 0x07);
}

TEST_F(Screen, TypedUtf8ReachesProgramsAsShiftJis)
{
    struct Case {
        std::string typed;
        std::string got;
        std::string pending;
    } cases[] = {
        {"abc\n", "abc\n", ""},
        {utf8(u8"用語"), "\x97\x70\x8C\xEA", ""},
        {utf8(u8"ｱ~\\"), "\xB1~\\", ""},
        {"\xF0\x9F\x98\x80x", "?x", ""},  // no Shift-JIS code
        {"a\xE7\x94", "a", "\xE7\x94"},  // half a character waits for its rest
    };
    for (const Case &c : cases) {
        std::string pending;
        char buf[16];
        size_t n = code_from_utf8(c.typed.data(), c.typed.size(), buf, sizeof buf, pending);
        EXPECT_EQ(std::string(buf, n), c.got) << c.typed;
        EXPECT_EQ(pending, c.pending) << c.typed;
    }
    std::string pending = "\xE7\x94";
    char buf[4];
    size_t n = code_from_utf8("\xA8", 1, buf, sizeof buf, pending);
    EXPECT_EQ(std::string(buf, n), "\x97\x70");
    // What does not fit stays for the next call.
    n = code_from_utf8(utf8(u8"用語").data(), 6, buf, 3, pending);
    EXPECT_EQ(std::string(buf, n), "\x97\x70");
    n = code_from_utf8(nullptr, 0, buf, 3, pending);
    EXPECT_EQ(std::string(buf, n), "\x8C\xEA");
}

TEST_F(Screen, ScreensAreNumberedTextAndPictures)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("screens." + std::to_string(getpid()));
    fs::remove_all(dir);
    setenv("MACHINE_SCREENS", dir.c_str(), 1);
    machine_boot(Board::pc98);
    out("\x1b[2J\x1b[2;5Hhello 用");
    machine_wait();
    out("\x1b[2J");
    machine_end();
    std::ifstream t1(dir / "001.txt"), t2(dir / "002.txt");
    std::string s1((std::istreambuf_iterator<char>(t1)), {}), s2((std::istreambuf_iterator<char>(t2)), {});
    ASSERT_EQ(s1.size(), 25u * 81 + 1);  // 用: three bytes of UTF-8 for two cells
    EXPECT_EQ(s1.substr(81, 82), "    hello \xE7\x94\xA8" + std::string(68, ' ') + "\n");
    EXPECT_EQ(s2, blank_screen());
    // A PNG of 640 x 400.
    std::ifstream p1(dir / "001.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(p1)), {});
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x90", 8));
    // The numbers go on after those in the directory.
    machine_boot(Board::pc98);
    machine_end();
    EXPECT_TRUE(fs::exists(dir / "003.txt"));
    unsetenv("MACHINE_SCREENS");
    fs::remove_all(dir);
}
