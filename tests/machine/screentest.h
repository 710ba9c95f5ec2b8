// A freshly booted machine and what its screen shows, for the tests of the
// text screens, the console's output on them and the screens written out.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>

#include "core/board.h"
#include "core/memory.h"
#include "dos.h"
#include "dos/conout.h"
#include "host/display.h"

namespace screentest {

struct Screen : ::testing::Test {
    void SetUp() override
    {
        unsetenv("MACHINE_SCREENS");
        machine_boot(Board::pc98);
    }
    static void out(const std::string &s) { conout_write(s.data(), s.size()); }
};

// Line r (from 0) of the screen's text.
inline std::string line(int r)
{
    std::istringstream in(display_text_lines());
    std::string l;
    for (int i = 0; i <= r; i++)
        std::getline(in, l);
    return l;
}

// The same without the blanks at its end.
inline std::string text(int r)
{
    std::string l = line(r);
    return l.substr(0, l.find_last_not_of(' ') + 1);
}

// UTF-8 text, as the screen's text is written (the test's own literals are
// Shift-JIS).
inline std::string utf8(const char8_t *s)
{
    return reinterpret_cast<const char *>(s);
}

inline std::string blank_screen()
{
    std::string s;
    for (int i = 0; i < 25; i++)
        s += std::string(80, ' ') + "\n";
    return s;
}

inline std::pair<int, int> cursor()
{
    int r, c;
    conout_cursor(&r, &c);
    return {r, c};
}

inline uint16_t cell98(int k) { return static_cast<uint16_t>(mem_raw()[0xA0000 + 2 * k] | mem_raw()[0xA0001 + 2 * k] << 8); }
inline uint8_t attr98(int k) { return mem_raw()[0xA2000 + 2 * k]; }

// Interrupt 10h with AH and the registers given; ES:DI and CX come back.
struct Bios {
    uint16_t es, di, cx;
};
inline Bios int10(uint8_t ah, uint16_t es, uint16_t di, uint16_t cx)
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

}  // namespace screentest
