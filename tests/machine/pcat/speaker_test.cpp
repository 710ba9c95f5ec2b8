// The PC's speaker as a program reaches it: the 8253's counter 2, the gate
// at port 61h, and the WAV file of what it sounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "conio.h"
#include "host/wavout.h"
#include "soundtest.h"

using namespace soundtest;

TEST_F(Sound, Port61hGatesCounter2AndShowsItsOutput)
{
    EXPECT_EQ(inp(0x61) & 0x03, 0);
    count2(1193);
    EXPECT_EQ(inp(0x61) & 0x20, 0x20);  // gate low: the output stays high
    outp(0x61, 0x01);
    int high = 0, refresh = 0;
    for (int i = 0; i < 1000; i++) {    // 10 ms, read every 10 us
        clock_read_ms();
        int v = inp(0x61);
        high += (v & 0x20) != 0;
        refresh += (v & 0x10) != 0;
        EXPECT_EQ(v & 0xCF, 0x01);
    }
    EXPECT_NEAR(high, 500, 10);        // a square wave
    EXPECT_NEAR(refresh, 500, 60);     // the refresh request changes all along
    outp(0x61, 0xFF);
    EXPECT_EQ(inp(0x61) & 0xCF, 0x0F);  // four bits as written, no check errors
}

TEST_F(Sound, SpeakerSoundsCounter2WhileTheDataBitIsSet)
{
    wait(20);
    count2(1193);                        // 1000.15 Hz
    outp(0x61, inp(0x61) | 0x03);
    wait(100);
    outp(0x61, inp(0x61) & ~0x02);       // gate still open: silent all the same
    wait(50);
    outp(0x61, inp(0x61) & 0xFC);
    wait(10);
    count2(397);                         // about 3005 Hz
    outp(0x61, inp(0x61) | 0x03);
    wait(30);
    outp(0x61, inp(0x61) & 0xFC);
    wait(5);

    wavscan::Wav w = finish();
    auto st = wavscan::stretches(w.s);
    ASSERT_EQ(st.size(), 5u);
    EXPECT_FALSE(st[0].tone);
    EXPECT_NEAR(ms_at(st[0].to), 20, 0.05);   // the silence before the first sound is there
    ASSERT_TRUE(st[1].tone);
    EXPECT_NEAR(ms_at(st[1].to - st[1].from), 100, 0.05);
    EXPECT_NEAR(st[1].hz, 1193182.0 / 1193, 0.5);
    EXPECT_NEAR(ms_at(st[2].to - st[2].from), 60, 0.05);
    ASSERT_TRUE(st[3].tone);
    EXPECT_NEAR(ms_at(st[3].to - st[3].from), 30, 0.05);
    EXPECT_NEAR(st[3].hz, 1193182.0 / 397, 3);
    EXPECT_NEAR(ms_at(st[4].to - st[4].from), 5, 0.05);
    // Full swing inside a tone.
    size_t mid = (st[1].from + st[1].to) / 2;
    int peak = 0;
    for (size_t i = mid; i < mid + 100; i++)
        peak = std::max(peak, std::abs(static_cast<int>(w.s[i])));
    EXPECT_EQ(peak, WAV_FULL);
}

TEST_F(Sound, NoFileUntilASoundDeviceIsReached)
{
    wait(10);
    inp(0x61);
    wavout_end();
    EXPECT_NE(access(wav.c_str(), F_OK), 0);

    // Reached but never sounded: silence for the whole run.
    boot("virtual", Board::pcat);
    outp(0x43, 0xB6);
    wait(100);
    wavscan::Wav w = finish();
    EXPECT_NEAR(ms_at(w.s.size()), 100, 0.05);
    for (int16_t v : w.s)
        ASSERT_EQ(v, 0);
}
