// The sound on the host's own device, as a person at the computer hears it:
// ALSA's default device, here one that writes its raw samples to a file (set
// up by an .asoundrc under a HOME of the test's own), read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/board.h"
#include "core/machine.h"
#include "dos.h"
#include "conio.h"
#include "host/soundout.h"
#include "host/wavout.h"
#include "progtest.h"
#include "wavscan.h"

namespace {

const double TICK_MS = 65536.0 / 1193182.0 * 1000;

// A HOME whose default ALSA device writes 16-bit samples, as they are, to
// out.raw in it; or, with broken, one whose default device names a card that
// is not there (which libasound complains of on standard error).
struct SoundHome : progtest::TempDir {
    explicit SoundHome(bool broken = false)
    {
        put(".asoundrc", broken ? "pcm.!default { type hw card \"nosuch\" }\n"
                                : "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + path +
                                      "/out.raw\"\n  format \"raw\"\n}\n");
    }
    bool played() const { return access((path + "/out.raw").c_str(), F_OK) == 0; }
    std::vector<int16_t> samples() const
    {
        std::string b = get("out.raw");
        std::vector<int16_t> s(b.size() / 2);
        if (!s.empty())
            memcpy(s.data(), b.data(), s.size() * 2);
        return s;
    }
};

double ms(size_t samples)
{
    return static_cast<double>(samples) * 1000 / wavscan::RATE;
}

std::string show(const std::vector<wavscan::Stretch> &st)
{
    std::string s;
    for (const auto &x : st) {
        char b[96];
        snprintf(b, sizeof b, "%s %.1f ms (%.2f ticks) %.1f Hz\n", x.tone ? "tone" : "rest", ms(x.to - x.from),
                 ms(x.to - x.from) / TICK_MS, x.hz);
        s += b;
    }
    return s;
}

progtest::Result run(const std::string &program, const std::vector<std::string> &args, const SoundHome &home,
                     std::map<std::string, std::string> env = {})
{
    progtest::Run r;
    r.program = program;
    r.args = args;
    env["HOME"] = home.path;
    env["XDG_CONFIG_HOME"] = home.path + "/.config";   // where newer libasound looks too
    r.env = env;
    return progtest::run(r);
}

}  // namespace

// The melody on the real clock: each note its pitch, switched on and off on
// the timer's ticks, and silence between.
TEST(HostSound, PlaysTheMelodyOnTheTicks)
{
    SoundHome home;
    auto r = run("play", {"*T120ﾄﾚ"}, home);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    auto st = wavscan::stretches(home.samples());
    ASSERT_EQ(st.size(), 5u) << show(st);
    const struct {
        double hz;
        int ticks;
    } want[] = {{0, 0}, {1193182.0 / 1140, 2}, {0, 1}, {1193182.0 / 1015, 2}};
    for (int i = 1; i < 4; i++) {
        SCOPED_TRACE(show(st));
        EXPECT_EQ(st[i].tone, want[i].hz != 0) << i;
        EXPECT_NEAR(ms(st[i].to - st[i].from), want[i].ticks * TICK_MS, 10) << i;
        if (want[i].hz != 0) {
            EXPECT_NEAR(st[i].hz, want[i].hz, want[i].hz * 0.005) << i;
        }
    }
    // Before the first tick and after the last note, silence only.
    EXPECT_FALSE(st[0].tone);
    EXPECT_FALSE(st[4].tone);
}

// Both sound devices reach the host; nothing is played where the sound goes
// to a WAV file, on the virtual clock, when it is turned off, or by a
// program that never sounds.
TEST(HostSound, WhoIsHeard)
{
    const struct {
        const char *name;
        std::string program;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        bool heard;  // else the device is never opened
        double hz;   // the tone's pitch, where it lasts long enough to tell
    } cases[] = {
        {"the speaker", "beepat", {}, {}, true, 1193182.0 / 397},
        {"the buzzer", "beep98", {}, {}, true, 0},   // a beep of a fraction of a millisecond
        {"to a WAV file", "play", {"*ﾄ"}, {{"MACHINE_AUDIO", "out.wav"}}, false, 0},
        {"the virtual clock", "play", {"*ﾄ"}, {{"MACHINE_CLOCK", "virtual"}}, false, 0},
        {"sound off", "play", {"*ﾄ"}, {{"MACHINE_SOUND", "off"}}, false, 0},
        {"a program that never sounds", "linecat", {"-rin.txt"}, {}, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SoundHome home;
        auto r = run(c.program, c.args, home, c.env);
        EXPECT_EQ(r.err, "");
        ASSERT_EQ(home.played(), c.heard);
        if (!c.heard)
            continue;
        auto st = wavscan::stretches(home.samples());
        int tones = 0;
        for (const auto &s : st) {
            if (!s.tone)
                continue;
            tones++;
            if (c.hz != 0) {
                EXPECT_NEAR(s.hz, c.hz, c.hz * 0.005) << show(st);
            }
        }
        EXPECT_EQ(tones, 1) << show(st);
    }
}

// Where no device opens, a person at a terminal reads the machine's one
// note and nothing of libasound's own complaints.
TEST(HostSound, NoDeviceTheNoteOnly)
{
    SoundHome home(true);
    progtest::Run r;
    r.program = "play";
    r.args = {"*ﾄﾚ"};
    r.env = {{"HOME", home.path}, {"XDG_CONFIG_HOME", home.path + "/.config"}};
    r.terminal = progtest::Terminal::all;
    auto res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    const std::string note = "machine: no loudspeaker here: MACHINE_AUDIO=FILE writes the sound to a WAV file\n";
    size_t at = res.tty.find(note);
    ASSERT_NE(at, std::string::npos) << res.tty;
    EXPECT_EQ(res.tty.find(note, at + 1), std::string::npos) << res.tty;
    EXPECT_EQ(res.tty.find("ALSA"), std::string::npos) << res.tty;
    EXPECT_EQ(res.tty.find("nosuch"), std::string::npos) << res.tty;
}

// The sound reaches the device as it happens, also while the program runs
// on without touching the machine (a counting loop, as beepat's), and the
// end waits for the last of it.
TEST(HostSound, PlayedWhileTheProgramCounts)
{
    SoundHome home;
    setenv("HOME", home.path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path + "/.config").c_str(), 1);
    unsetenv("MACHINE_AUDIO");
    unsetenv("MACHINE_CLOCK");
    unsetenv("MACHINE_SOUND");
    machine_boot(Board::pcat);
    outp(0x43, 0xB6);
    outp(0x42, 1193 & 0xFF);
    outp(0x42, 1193 >> 8);
    outp(0x61, inp(0x61) | 0x03);
    timespec t0, t;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    auto since = [&] {
        clock_gettime(CLOCK_MONOTONIC, &t);
        return static_cast<double>(t.tv_sec - t0.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec - t0.tv_nsec) / 1e6;
    };
    while (since() < 400) {
    }
    // The device's own buffer keeps back at most some tens of ms of it.
    struct stat sb;
    ASSERT_EQ(stat((home.path + "/out.raw").c_str(), &sb), 0);
    EXPECT_GE(ms(static_cast<size_t>(sb.st_size) / 2), 400 - 150.0);
    outp(0x61, inp(0x61) & 0xFC);
    machine_end();
    auto st = wavscan::stretches(home.samples());
    ASSERT_GE(st.size(), 2u) << show(st);
    EXPECT_TRUE(st[1].tone) << show(st);
    EXPECT_NEAR(ms(st[1].to - st[1].from), 400, 10) << show(st);
    EXPECT_NEAR(st[1].hz, 1193182.0 / 1193, 1);
}

// libasound is loaded when the sound first starts; on a host without it the
// machine runs on silent, as where no device opens, and the device is never
// reached.
TEST(HostSound, SilentWithoutTheLibrary)
{
    SoundHome home;
    setenv("HOME", home.path.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path + "/.config").c_str(), 1);
    unsetenv("MACHINE_AUDIO");
    unsetenv("MACHINE_CLOCK");
    unsetenv("MACHINE_SOUND");
    soundout_library("libasound-not-there.so.2");
    machine_boot(Board::pcat);
    outp(0x43, 0xB6);
    outp(0x42, 1193 & 0xFF);
    outp(0x42, 1193 >> 8);
    outp(0x61, inp(0x61) | 0x03);
    usleep(50000);
    outp(0x61, inp(0x61) & 0xFC);
    machine_end();
    soundout_library("libasound.so.2");
    EXPECT_FALSE(home.played());
}
