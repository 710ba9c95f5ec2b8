// The PC-9801's buzzer as a program reaches it: its counter, port C of the
// 8255 and the BIOS calls, and the WAV file of what it sounded.
#include <gtest/gtest.h>

#include "conio.h"
#include "dos.h"
#include "pc98/buzzer98.h"
#include "soundtest.h"

using namespace soundtest;

TEST_F(Sound, BuzzerSoundsItsCounterWhilePortCBit3IsClear)
{
    boot("virtual", Board::pc98);
    // As the BIOS leaves it: counter 1 in mode 3 with both bytes, silent.
    const Timer8253 &t = buzzer98_timer();
    EXPECT_EQ(t.mode(1), 3);
    EXPECT_EQ(t.access(1), 3);
    EXPECT_EQ(t.count(1), 1229);
    EXPECT_FALSE(buzzer98_on());
    EXPECT_EQ(inp(0x35) & 0x08, 0x08);

    outp(0x3FDB, 0xD1);
    outp(0x3FDB, 0x15);
    EXPECT_EQ(t.count(1), 5585);
    EXPECT_EQ(t.mode(1), 3);

    REGS r = {};
    r.h.ah = 0x17;
    int86(0x18, &r, &r);
    EXPECT_TRUE(buzzer98_on());
    EXPECT_EQ(inp(0x35) & 0x08, 0);
    wait(200);
    r.h.ah = 0x18;
    int86(0x18, &r, &r);
    EXPECT_FALSE(buzzer98_on());
    wait(20);

    // The 8255's bit set/reset at port 37h, and its mode word, which clears
    // port C and so sounds the buzzer.
    outp(0x37, 0x06);
    EXPECT_TRUE(buzzer98_on());
    outp(0x37, 0x07);
    EXPECT_FALSE(buzzer98_on());
    outp(0x37, 0x82);
    EXPECT_TRUE(buzzer98_on());
    outp(0x37, 0x07);

    wavscan::Wav w = finish();
    auto st = wavscan::stretches(w.s);
    ASSERT_GE(st.size(), 2u);
    ASSERT_TRUE(st[0].tone);
    EXPECT_NEAR(ms_at(st[0].to - st[0].from), 200, 0.05);
    EXPECT_NEAR(st[0].hz, 2457600.0 / 5585, 0.2);   // 440 Hz
}
