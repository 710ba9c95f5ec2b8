// The machine's sound devices as a program reaches them: the PC's timer and
// speaker gate, the PC-9801's buzzer and its BIOS, the millisecond clock, and
// the WAV file of what they sounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "core/board.h"
#include "pc98/buzzer98.h"
#include "core/clock.h"
#include "dos.h"
#include "conio.h"
#include "pcat/speaker.h"
#include "host/wavout.h"
#include "wavscan.h"

int beepat_main(void);
int beep98_main(void);

namespace {

struct Sound : ::testing::Test {
    std::string dir, wav;

    void SetUp() override { boot("virtual", Board::pcat); }
    void TearDown() override
    {
        wavout_end();
        unsetenv("MACHINE_AUDIO");
        unsetenv("MACHINE_CLOCK");
        std::string cmd = "rm -rf '" + dir + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
    }

    void boot(const char *clock, Board board)
    {
        if (dir.empty()) {
            char t[] = "/tmp/soundtest.XXXXXX";
            ASSERT_NE(mkdtemp(t), nullptr);
            dir = t;
            wav = dir + "/out.wav";
        }
        setenv("MACHINE_AUDIO", wav.c_str(), 1);
        if (clock)
            setenv("MACHINE_CLOCK", clock, 1);
        else
            unsetenv("MACHINE_CLOCK");
        machine_boot(board);
    }

    // The program waits ms milliseconds, reading the clock.
    static void wait(double ms)
    {
        uint64_t until = clock_ns() + static_cast<uint64_t>(ms * 1e6);
        while (clock_ns() < until)
            clock_read_ms();
    }

    wavscan::Wav finish()
    {
        wavout_end();
        std::ifstream f(wav, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        wavscan::Wav w = wavscan::parse(ss.str());
        EXPECT_TRUE(w.ok) << w.why;
        return w;
    }
};

double ms_at(size_t sample)
{
    return static_cast<double>(sample) * 1000 / wavscan::RATE;
}

void count2(uint16_t n)
{
    outp(0x43, 0xB6);
    outp(0x42, n & 0xFF);
    outp(0x42, n >> 8);
}

}  // namespace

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
