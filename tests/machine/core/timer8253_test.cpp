// The 8253 timer chip alone, clock by clock.
#include <gtest/gtest.h>

#include <string>

#include "core/timer8253.h"

namespace {

constexpr int CTRL = 3;

// The output of a counter over cycles [from, from + n), as 1s and 0s.
std::string wave(const Timer8253 &t, int counter, uint64_t from, int n)
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += t.out(counter, from + static_cast<uint64_t>(i)) ? '1' : '0';
    return s;
}

// Control word for a counter: both bytes, the mode, binary.
uint8_t both(int counter, int mode)
{
    return static_cast<uint8_t>(counter << 6 | 3 << 4 | mode << 1);
}

void load16(Timer8253 &t, int counter, uint16_t n, uint64_t at)
{
    t.write(counter, static_cast<uint8_t>(n), at);
    t.write(counter, static_cast<uint8_t>(n >> 8), at);
}

}  // namespace

TEST(Timer8253, SquareWaveHighForTheLargerHalf)
{
    Timer8253 t(1193182);
    // B6h: counter 2, low byte then high byte, mode 3.
    t.write(CTRL, 0xB6, 10);
    EXPECT_EQ(t.mode(2), 3);
    EXPECT_EQ(t.access(2), 3);
    EXPECT_TRUE(t.out(2, 10));  // high from the control word
    load16(t, 2, 10, 20);
    EXPECT_EQ(t.count(2), 10);
    // Loaded on the next clock, then 5 high and 5 low.
    EXPECT_EQ(wave(t, 2, 20, 22), "1" "11111000001111100000" "1");
    EXPECT_EQ(t.high_cycles(2, 21, 21 + 10 * 1000), 5u * 1000);

    // An odd count: (N+1)/2 high, (N-1)/2 low.
    t.write(CTRL, 0xB6, 100);
    load16(t, 2, 5, 100);
    EXPECT_EQ(wave(t, 2, 101, 10), "1110011100");
    EXPECT_EQ(t.high_cycles(2, 101, 101 + 5 * 7 + 2), 3u * 7 + 2);
    EXPECT_EQ(t.high_cycles(2, 103, 106), 0u + 1);  // 1 0 0: one high

    // Count 0 is 65536.
    t.write(CTRL, 0xB6, 1000);
    load16(t, 2, 0, 1000);
    EXPECT_EQ(t.high_cycles(2, 1001, 1001 + 65536), 32768u);
    EXPECT_TRUE(t.out(2, 1001 + 32767));
    EXPECT_FALSE(t.out(2, 1001 + 32768));
}

TEST(Timer8253, CountsLoadAsTheControlWordSays)
{
    Timer8253 t(1193182);
    t.write(CTRL, 0xB6, 0);
    t.write(2, 0x8D, 5);        // the low byte alone loads nothing
    EXPECT_EQ(wave(t, 2, 5, 4), "1111");
    t.write(2, 0x01, 6);
    EXPECT_EQ(t.count(2), 397);
    EXPECT_EQ(t.high_cycles(2, 7, 7 + 397), 199u);

    // Low byte only (control 96h), and high byte only (A6h).
    t.write(CTRL, 0x96, 1000);
    t.write(2, 4, 1000);
    EXPECT_EQ(t.count(2), 4);
    EXPECT_EQ(wave(t, 2, 1001, 8), "11001100");
    t.write(CTRL, 0xA6, 2000);
    t.write(2, 0x01, 2000);
    EXPECT_EQ(t.count(2), 256);
    EXPECT_EQ(t.high_cycles(2, 2001, 2001 + 256), 128u);

    // A BCD count: 0010h counts ten.
    t.write(CTRL, 0xB7, 3000);
    load16(t, 2, 0x0010, 3000);
    EXPECT_EQ(wave(t, 2, 3001, 10), "1111100000");
}

TEST(Timer8253, GateStopsAndRestartsTheSquareWave)
{
    Timer8253 t(1193182);
    t.set_gate(2, false, 0);
    t.write(CTRL, 0xB6, 0);
    load16(t, 2, 8, 0);
    EXPECT_EQ(wave(t, 2, 0, 12), "111111111111");  // waits for the gate
    t.set_gate(2, true, 20);
    EXPECT_EQ(wave(t, 2, 21, 12), "111100001111");
    // Gate low in the low half: the output goes high at once and stays.
    t.set_gate(2, false, 26);
    EXPECT_EQ(wave(t, 2, 26, 20), std::string(20, '1'));
    // A count written meanwhile starts with the next rising gate.
    load16(t, 2, 4, 50);
    t.set_gate(2, true, 60);
    EXPECT_EQ(wave(t, 2, 61, 8), "11001100");
}

TEST(Timer8253, NewCountTakesEffectWhenTheOutputNextChanges)
{
    Timer8253 t(1193182);
    t.write(CTRL, 0xB6, 0);
    load16(t, 2, 10, 0);          // 1..5 high, 6..10 low, ...
    load16(t, 2, 4, 3);           // in the high half: it ends at 6
    EXPECT_EQ(wave(t, 2, 1, 5), "11111");
    // From cycle 6 the new count's low half, then its periods.
    EXPECT_EQ(wave(t, 2, 6, 10), "0011001100");
    EXPECT_EQ(t.high_cycles(2, 1, 16), 5u + 4u);
}

TEST(Timer8253, OtherModes)
{
    Timer8253 t(1193182);
    // Mode 2: low for one clock in every N.
    t.write(CTRL, both(1, 2), 0);
    load16(t, 1, 4, 0);
    EXPECT_EQ(wave(t, 1, 1, 12), "111011101110");
    EXPECT_EQ(t.high_cycles(1, 1, 1 + 400), 300u);

    // Mode 0: low from the control word, high N clocks after the load; a
    // low gate pauses the count.
    t.write(CTRL, both(0, 0), 100);
    EXPECT_FALSE(t.out(0, 100));
    load16(t, 0, 5, 100);
    t.set_gate(0, false, 103);
    t.set_gate(0, true, 110);
    EXPECT_EQ(wave(t, 0, 101, 16), "0000000000000111");
    EXPECT_EQ(t.high_cycles(0, 101, 117), 3u);

    // Mode 1: a rising gate starts a low pulse of N clocks.
    t.write(CTRL, both(2, 1), 200);
    load16(t, 2, 3, 200);
    EXPECT_TRUE(t.out(2, 205));
    t.set_gate(2, false, 206);
    t.set_gate(2, true, 207);
    EXPECT_EQ(wave(t, 2, 207, 6), "100011");

    // Mode 4: one low clock N clocks after the load.
    t.write(CTRL, both(1, 4), 300);
    load16(t, 1, 3, 300);
    EXPECT_EQ(wave(t, 1, 301, 6), "111011");
    EXPECT_EQ(t.high_cycles(1, 301, 307), 5u);
}

TEST(Timer8253, LatchedCountReadsLowByteThenHighByte)
{
    Timer8253 t(1193182);
    t.write(CTRL, both(0, 2), 0);
    load16(t, 0, 1000, 0);        // counts 1000 down from cycle 1
    t.write(CTRL, 0x00, 301);     // latch counter 0 at 700
    uint8_t lo = t.read(0, 500);
    uint8_t hi = t.read(0, 900);  // still the latched value
    EXPECT_EQ(lo | hi << 8, 700);
    lo = t.read(0, 951);          // no latch: read as it counts
    hi = t.read(0, 951);
    EXPECT_EQ(lo | hi << 8, 50);
    EXPECT_EQ(t.read(CTRL, 951), 0xFF);
}
