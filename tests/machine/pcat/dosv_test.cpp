// The DOS/V video buffer and its two BIOS functions, and the console's
// output on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/memory.h"
#include "dos.h"
#include "host/display.h"
#include "screentest.h"

using namespace screentest;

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
