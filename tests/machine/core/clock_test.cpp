// The millisecond clock: the virtual clock, the real one, and the run time's
// clock() on it.
#include <gtest/gtest.h>

#include <ctime>
#include <unistd.h>

#include "core/clock.h"
#include "soundtest.h"

using namespace soundtest;

TEST_F(Sound, VirtualClockMovesOnlyAsItIsRead)
{
    EXPECT_EQ(clock_ns(), 0u);
    usleep(20000);
    EXPECT_EQ(clock_ns(), 0u);
    // Each reading takes 10 us; the value moves with the 54.9 ms tick.
    int reads = 0, ms;
    do {
        ms = clock_read_ms();
        reads++;
    } while (ms == 0);
    EXPECT_EQ(reads, 5493);       // the first reading at or past 54925.4 us
    EXPECT_EQ(ms, 54);
    EXPECT_EQ(clock_ns(), 5493u * CLOCK_READ_NS);
    // Ticks n: n x 54.9254 ms, cut to whole milliseconds.
    int seen[4] = {};
    for (int &s : seen) {
        int was = clock_read_ms();
        while ((s = clock_read_ms()) == was)
            ;
    }
    EXPECT_EQ(seen[0], 109);
    EXPECT_EQ(seen[1], 164);
    EXPECT_EQ(seen[2], 219);
    EXPECT_EQ(seen[3], 274);
    // The run time's clock() is the same clock, in CLOCKS_PER_SEC.
    EXPECT_EQ(clock_runtime_clock(), 274 * (CLOCKS_PER_SEC / 1000));
}

TEST_F(Sound, RealClockKeepsTimeByTheTick)
{
    boot(nullptr, Board::pcat);
    EXPECT_FALSE(clock_is_virtual());
    usleep(150000);
    int later = clock_read_ms();
    // 150 ms: two ticks at least, and whole ticks only.
    EXPECT_GE(later, 109);
    int n = static_cast<int>(later / 54.9254 + 0.5);
    EXPECT_EQ(later, static_cast<int>(n * 65536000LL / 1193182)) << later;
}
