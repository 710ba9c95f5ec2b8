// The two beep programs, run in the test's own process: the devices they
// leave behind and what they sounded.
#include <gtest/gtest.h>

#include <cstdint>

#include "conio.h"
#include "pc98/buzzer98.h"
#include "pcat/speaker.h"
#include "soundtest.h"

using namespace soundtest;

int beepat_main(void);
int beep98_main(void);

TEST_F(Sound, BeepatLeavesCounter2LoadedAndTheSpeakerOff)
{
    boot(nullptr, Board::pcat);   // its loop is timed by the processor, not by the clock
    EXPECT_EQ(beepat_main(), 0);
    const Timer8253 &t = speaker_timer();
    EXPECT_EQ(t.mode(2), 3);
    EXPECT_EQ(t.access(2), 3);
    EXPECT_EQ(t.count(2), 397);
    EXPECT_EQ(inp(0x61) & 0x03, 0);

    wavscan::Wav w = finish();
    auto st = wavscan::stretches(w.s);
    size_t tones = 0;
    for (const auto &s : st) {
        if (!s.tone)
            continue;
        tones++;
        if (s.to - s.from > 100) {
            EXPECT_NEAR(s.hz, 1193182.0 / 397, 30);
        }
    }
    EXPECT_EQ(tones, 1u);
}

TEST_F(Sound, Beep98LeavesTheBuzzerCounterLoadedAndTheBuzzerOff)
{
    boot(nullptr, Board::pc98);
    EXPECT_EQ(beep98_main(), 0);
    const Timer8253 &t = buzzer98_timer();
    EXPECT_EQ(t.mode(1), 3);
    EXPECT_EQ(t.count(1), 5585);
    EXPECT_FALSE(buzzer98_on());

    wavscan::Wav w = finish();
    bool sounded = false;
    for (int16_t v : w.s)
        sounded = sounded || v != 0;
    EXPECT_TRUE(sounded);
}
