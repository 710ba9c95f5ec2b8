// A machine booted with its sound going to a WAV file in a scratch directory,
// for the tests of the sound devices, the clock and the beep programs.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "conio.h"
#include "core/board.h"
#include "core/clock.h"
#include "host/wavout.h"
#include "wavscan.h"

namespace soundtest {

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

inline double ms_at(size_t sample)
{
    return static_cast<double>(sample) * 1000 / wavscan::RATE;
}

inline void count2(uint16_t n)
{
    outp(0x43, 0xB6);
    outp(0x42, n & 0xFF);
    outp(0x42, n >> 8);
}

}  // namespace soundtest
