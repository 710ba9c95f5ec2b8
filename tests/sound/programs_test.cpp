// play, beepat and beep98 as people run them: what they print and what the
// speaker sounds, on the virtual clock, read back from the WAV file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <sys/stat.h>
#include <string>
#include <vector>

#include "progtest.h"
#include "wavscan.h"

using progtest::crlf;

namespace {

const std::string NUL(1, '\0');
const std::map<std::string, std::string> VIRTUAL = {{"MACHINE_CLOCK", "virtual"}, {"MACHINE_AUDIO", "out.wav"}};

// What is heard: a pitch (a timer divisor) or silence (0) for some ticks.
struct Heard {
    int divisor;
    int ticks;
};
using Melody = std::vector<Heard>;

// Octave 3, the start, and the others by their divisors.
constexpr int C3 = 4561 / 4, D3 = 4063 / 4, E3 = 3620 / 4;

std::string show(const std::vector<wavscan::Stretch> &st)
{
    std::string s;
    for (const auto &x : st) {
        char b[96];
        snprintf(b, sizeof b, "%s %zu..%zu (%.2f ticks) %.1f Hz\n", x.tone ? "tone" : "rest", x.from, x.to,
                 static_cast<double>(x.to - x.from) / wavscan::TICK, x.hz);
        s += b;
    }
    return s;
}

// The WAV holds the melody, stretch by stretch, with each edge on its timer
// tick (to within the 10 us a reading of the virtual clock takes).
void expect_heard(const progtest::Result &r, const Melody &want)
{
    auto f = r.files.find("out.wav");
    ASSERT_NE(f, r.files.end()) << "no WAV file";
    wavscan::Wav w = wavscan::parse(f->second);
    ASSERT_TRUE(w.ok) << w.why;
    auto st = wavscan::stretches(w.s);
    ASSERT_EQ(st.size(), want.size()) << show(st);
    double at = 0;
    for (size_t i = 0; i < want.size(); i++) {
        double end = at + want[i].ticks * wavscan::TICK;
        SCOPED_TRACE("stretch " + std::to_string(i) + "\n" + show(st));
        EXPECT_EQ(st[i].tone, want[i].divisor != 0);
        EXPECT_NEAR(static_cast<double>(st[i].from), at, 1.5);
        EXPECT_NEAR(static_cast<double>(st[i].to), end, 1.5);
        if (want[i].divisor) {
            double hz = 1193182.0 / want[i].divisor;
            EXPECT_NEAR(st[i].hz, hz, hz * 0.0005);   // one in the divisor is 0.1% or more
        }
        at = end;
    }
}

// Nothing but silence.
void expect_silent(const progtest::Result &r)
{
    auto f = r.files.find("out.wav");
    ASSERT_NE(f, r.files.end()) << "no WAV file";
    wavscan::Wav w = wavscan::parse(f->second);
    ASSERT_TRUE(w.ok) << w.why;
    for (int16_t v : w.s)
        ASSERT_EQ(v, 0);
}

progtest::Result play(const std::vector<std::string> &args, const progtest::Files &files = {})
{
    progtest::Run run;
    run.program = "play";
    run.args = args;
    run.files = files;
    run.env = VIRTUAL;
    return progtest::run(run);
}

std::string lines(int n, const std::string &line)
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += line;
    return s;
}

}  // namespace

TEST(Play, UsageWithoutArgument)
{
    auto r = play({});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, crlf("用法:   play 楽譜ファイル名\n"
                          "        play *楽譜文字列\n"
                          "Music code:\n"
                          "        ﾄﾚﾐﾌｿﾗｼ : ドレミファソラシ\n"
                          "        O : オクターブ(1-6)\n"
                          "        ^ : オクターブ上へ\n"
                          "        v : オクターブ下へ\n"
                          "        T : テンポ\n"
                          "        = : 長音\n"
                          "        _ : 休符\n"
                          "        / : 三連符\n"
                          "        # : 半音上\n"
                          "        + : #と同じ\n"
                          "        - : 半音下\n"
                          "初期値: O=3,T=60\n"));
    EXPECT_EQ(r.out.substr(r.out.find("        \xC4"), 15), "        \xC4\xDA\xD0\xCC\xBF\xD7\xBC");
}

// Melodies, each heard exactly on the virtual clock. At T60 a unit is 250 ms:
// a gap of 31 ms (one tick) and a tone of 217 ms (four ticks of 54.9 ms);
// a rest or "=" of 250 ms lasts five ticks.
TEST(Play, MelodiesSoundOnTheirTicks)
{
    struct Case {
        std::string music;
        Melody heard;
    } cases[] = {
        {"ﾄﾚﾐ", {{0, 1}, {C3, 4}, {0, 1}, {D3, 4}, {0, 1}, {E3, 4}}},
        // "=" holds the last note, not the rest; it has no gap.
        {"ﾄ_=", {{0, 1}, {C3, 4}, {0, 5}, {C3, 5}}},
        {"ﾚ=ﾐ", {{0, 1}, {D3, 9}, {0, 1}, {E3, 4}}},
        // "=" before any note of the line, also after blanks, holds ド.
        {"=", {{C3, 5}}},
        {" \t=", {{C3, 5}}},
        // T120: unit 125, gap 15 (one tick), tone 105 (two ticks).
        {"T120ﾄ_", {{0, 1}, {C3, 2}, {0, 3}}},
        {"t120ﾄ", {{0, 1}, {C3, 2}}},
        // Triplets: unit 166, gap 20, tone 140 (three ticks); "/" again ends them.
        {"/ﾄ/ﾄ", {{0, 1}, {C3, 3}, {0, 1}, {C3, 4}}},
        {"/ﾄ//ﾄ", {{0, 1}, {C3, 3}, {0, 1}, {C3, 3}}},
        // Octaves: O1 plays the table itself, each octave up halves it.
        {"O1ﾄO4ﾗvﾗ^^ﾗO6ｼ", {{0, 1}, {4561, 4}, {0, 1}, {2712 / 8, 4}, {0, 1}, {2712 / 4, 4},
                             {0, 1}, {2712 / 16, 4}, {0, 1}, {2416 / 32, 4}}},
        {"o2ﾐVﾐ", {{0, 1}, {3620 / 2, 4}, {0, 1}, {3620, 4}}},
        // Sharps and flats: the sign, then the letter.
        {"#ﾄ-ﾚ+ﾌ-ｼ#ﾗ", {{0, 1}, {4305 / 4, 4}, {0, 1}, {4305 / 4, 4}, {0, 1}, {3225 / 4, 4},
                          {0, 1}, {2560 / 4, 4}, {0, 1}, {2560 / 4, 4}}},
        {"#ﾚ-ﾐ+ｿ-ﾗ", {{0, 1}, {3836 / 4, 4}, {0, 1}, {3836 / 4, 4}, {0, 1}, {2873 / 4, 4},
                        {0, 1}, {2873 / 4, 4}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.music);
        auto r = play({"*" + c.music});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, c.music);
        expect_heard(r, c.heard);
    }
}

// Tempos above 15000, that wrap to a negative number, or that come to 0
// leave a unit of 0: every note switches the speaker on and off at once, a
// click of two readings of the clock.
TEST(Play, TemposWithoutUnitOnlyClick)
{
    for (std::string music : {"T20000ﾄﾚ=_ﾐ", "T40000ﾄ_", "T0ﾄ=_", "T65536ﾄ"}) {
        SCOPED_TRACE(music);
        auto r = play({"*" + music});
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, music);
        wavscan::Wav w = wavscan::parse(r.files["out.wav"]);
        ASSERT_TRUE(w.ok) << w.why;
        EXPECT_LT(w.s.size(), 20u);
    }
}

TEST(Play, ErrorsInTheMusicString)
{
    struct Case {
        std::string music, out;
        Melody heard;   // what sounded before the error
    } cases[] = {
        {"ﾄx", "ﾄx\n'x' は誤りです\n\a", {{0, 1}, {C3, 4}}},
        // "T" names the byte after it without echoing it.
        {"TX", "T\n'X' は誤りです\n\a", {}},
        {"T", "T\n'" + NUL + "' は誤りです\n\a", {}},
        {"O7", "O7\n'7' は誤りです\n\a", {}},
        {"O0ﾄ", "O0\n'0' は誤りです\n\a", {}},
        {"O6^", "O6^\nオクターブ上限です\n\a", {}},
        {"O1v", "O1v\nオクターブ下限です\n\a", {}},
        {"^^^^", "^^^^\nオクターブ上限です\n\a", {}},
        // No E sharp, no C flat: the letter is named.
        {"#ﾐ", "#ﾐ\n'ﾐ' は誤りです\n\a", {}},
        {"-ﾄ", "-ﾄ\n'ﾄ' は誤りです\n\a", {}},
        {"+x", "+x\n'x' は誤りです\n\a", {}},
        // A sign at the end names the NUL that ends the string.
        {"ﾄ-", "ﾄ-" + NUL + "\n'" + NUL + "' は誤りです\n\a", {{0, 1}, {C3, 4}, {0, 1}}},
        // A full-width character is wrong at its first byte.
        {"ド", "\x83\n'\x83' は誤りです\n\a", {}},
        {";ﾄ", ";\n';' は誤りです\n\a", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.music);
        auto r = play({"*" + c.music});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(progtest::hex(r.out), progtest::hex(crlf(c.out)));
        if (c.heard.empty())
            expect_silent(r);
        else
            expect_heard(r, c.heard);
    }
}

TEST(Play, MusicStringAloneAndLong)
{
    auto r = play({"*"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    expect_silent(r);

    // Longer than the line buffer: played whole.
    std::string music = lines(300, " ") + "ﾄ";
    r = play({"*" + music});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, music);
    expect_heard(r, {{0, 1}, {C3, 4}});

    // Arguments after the first are ignored.
    r = play({"*ﾄ", "*ﾚ"});
    EXPECT_EQ(r.out, "ﾄ");
}

// A score file: settings hold from row to row, ";" rows are passed over
// unechoed, blank rows are echoed as a new line, and every row starts again
// from ド for "=".
TEST(Play, ScoreFileRows)
{
    std::string score =
        "T30\r\n"           // unit 500: gap 62 (two ticks), tone 434 (eight)
        ";ｺﾒﾝﾄ\r\n"
        "\r\n"
        "ﾄ\r\n"
        "/O4ﾄ\r\n"          // triplets, unit 333: gap 41 (one), tone 287 (six)
        "ﾚ\r\n"
        "_\r\n"             // seven ticks of 333 ms
        "=\r\n";            // ド of O4 for 333 ms, not the ﾚ of the row before
    auto r = play({"song.mml"}, {{"song.mml", score}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, crlf("T30\n\nﾄ\n/O4ﾄ\nﾚ\n_\n=\n"));
    expect_heard(r, {{0, 2}, {C3, 8}, {0, 1}, {4561 / 8, 6}, {0, 1}, {4063 / 8, 6}, {0, 7}, {4561 / 8, 7}});

    // An empty file plays nothing; a file name in any letter case is found.
    r = play({"EMPTY.MML"}, {{"empty.mml", ""}});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
}

TEST(Play, ScoreFileErrors)
{
    std::string row79 = "ﾄ" + lines(78, " ") + "\r\n";    // 80 bytes with its new line
    std::string row80 = "ﾄ" + lines(79, " ") + "\r\n";    // 81
    struct Case {
        std::string name;
        std::string score;
        std::string out;
        int status;
    } cases[] = {
        {"100 rows play", lines(99, ";\r\n") + "ﾄ\r\n", crlf("ﾄ\n"), 0},
        {"a row of 80 bytes plays", row79, crlf(row79.substr(0, row79.size() - 2) + "\n"), 0},
        {"a last row without new line", lines(79, " ") + "ﾄ", lines(79, " ") + "ﾄ", 0},
        {"101 rows", lines(100, ";\r\n") + "ﾄ\r\n", crlf("楽譜は100行までです\n"), 1},
        {"101 blank rows", lines(101, "\r\n"), crlf("楽譜は100行までです\n"), 1},
        {"81 bytes, also as the last row", "ﾄ\r\n" + row80, crlf("楽譜は1行80文字までです\n"), 1},
        {"the length test comes first", lines(100, "\r\n") + row80, crlf("楽譜は1行80文字までです\n"), 1},
        {"a row longer than a read", "ﾄ\r\n" + lines(300, " ") + "\r\n", crlf("楽譜は1行80文字までです\n"), 1},
        // A ";" after blanks is no comment; a sign at the end of a row names
        // its new line.
        {"blanks before ;", "ﾄ\r\n  ;\r\nﾚ\r\n", crlf("ﾄ\n  ;\n';' は誤りです\n\a"), 1},
        {"sign at the end of a row", "ﾄ-\r\nﾚ\r\n", crlf("ﾄ-\n\n'\n' は誤りです\n\a"), 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto r = play({"score.txt"}, {{"score.txt", c.score}});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(progtest::hex(r.out), progtest::hex(c.out));
        if (c.out.find("楽譜は") != std::string::npos)
            expect_silent(r);   // found before anything sounds
    }

    auto r = play({"nosuch.mml"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, crlf("'nosuch.mml'がオープンできません\n\a"));
}

// With no setting, the clock is real time: the melody keeps time.
TEST(Play, RealClockKeepsTime)
{
    progtest::Run run;
    run.program = "play";
    run.args = {"*ﾄﾚ"};
    run.env = {{"MACHINE_AUDIO", "out.wav"}};
    timespec t0, t1;
    clock_gettime(CLOCK_MONOTONIC, &t0);
    auto r = progtest::run(run);
    clock_gettime(CLOCK_MONOTONIC, &t1);
    double secs = static_cast<double>(t1.tv_sec - t0.tv_sec) + static_cast<double>(t1.tv_nsec - t0.tv_nsec) / 1e9;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "ﾄﾚ");
    // Two notes of four ticks after gaps of up to a tick each.
    EXPECT_GE(secs, 9 * 54.9254e-3 - 0.001);

    wavscan::Wav w = wavscan::parse(r.files["out.wav"]);
    ASSERT_TRUE(w.ok) << w.why;
    auto st = wavscan::stretches(w.s);
    if (!st.empty() && !st.back().tone)
        st.pop_back();   // the moment the program takes to end
    ASSERT_EQ(st.size(), 4u) << show(st);
    // The first gap ends on the first tick, whenever that comes; the rest
    // go tick by tick.
    EXPECT_LE(static_cast<double>(st[0].to), 1.4 * wavscan::TICK);
    EXPECT_NEAR(static_cast<double>(st[1].to - st[1].from), 4 * wavscan::TICK, 0.4 * wavscan::TICK);
    EXPECT_NEAR(static_cast<double>(st[2].to - st[2].from), 1 * wavscan::TICK, 0.4 * wavscan::TICK);
    EXPECT_NEAR(static_cast<double>(st[3].to - st[3].from), 4 * wavscan::TICK, 0.4 * wavscan::TICK);
    EXPECT_NEAR(st[1].hz, 1193182.0 / C3, 3);
    EXPECT_NEAR(st[3].hz, 1193182.0 / D3, 3);
}

// A sound file that cannot be written is the machine's trouble, told once;
// the program goes on as it would.
TEST(Play, SoundFileThatCannotBeWritten)
{
    for (std::string target : {"/dev/full", "adir", "afile/out.wav"}) {
        SCOPED_TRACE(target);
        progtest::Run run;
        run.program = "play";
        run.args = {"*ﾄﾚ"};
        run.files = {{"afile", ""}};
        run.env = {{"MACHINE_CLOCK", "virtual"}, {"MACHINE_AUDIO", target}};
        run.prepare = [](const std::string &dir) { ASSERT_EQ(mkdir((dir + "/adir").c_str(), 0755), 0); };
        auto r = progtest::run(run);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "ﾄﾚ");
        std::string note = "machine: the sound cannot be written to " + target;
        EXPECT_EQ(r.err.find(note), 0u) << r.err;
        EXPECT_EQ(r.err.find(note, 1), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Beeps, PrintNothingIgnoreArgumentsAndSound)
{
    for (std::string prog : {"beepat", "beep98"}) {
        SCOPED_TRACE(prog);
        progtest::Run run;
        run.program = prog;
        run.args = {"-x", "whatever"};
        run.env = {{"MACHINE_AUDIO", "out.wav"}};
        auto r = progtest::run(run);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
        wavscan::Wav w = wavscan::parse(r.files["out.wav"]);
        ASSERT_TRUE(w.ok) << w.why;
        auto st = wavscan::stretches(w.s);
        int tones = 0;
        for (const auto &s : st) {
            if (!s.tone)
                continue;
            tones++;
            if (prog == "beepat" && s.to - s.from > 100) {
                EXPECT_NEAR(s.hz, 1193182.0 / 397, 30);
            }
        }
        EXPECT_EQ(tones, 1) << show(st);
    }
}

// Without MACHINE_AUDIO a person at a terminal is told once that nothing
// sounds, when something first would: not for a program that never sounds.
TEST(Play, TheLoudspeakerNoteComesWithTheFirstSound)
{
    const std::string note = "machine: no loudspeaker here";
    struct Case {
        std::vector<std::string> args;
        size_t notes;
    } cases[] = {
        {{"nofile.mml"}, 0},
        {{"*T120"}, 0},
        {{"*ﾄﾞﾚﾐ"}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0]);
        progtest::Run run;
        run.program = "play";
        run.args = c.args;
        run.env = {{"MACHINE_CLOCK", "virtual"}};
        run.terminal = progtest::Terminal::err;
        progtest::Result r = progtest::run(run);
        size_t n = 0;
        for (size_t at = r.tty.find(note); at != std::string::npos; at = r.tty.find(note, at + 1))
            n++;
        EXPECT_EQ(n, c.notes) << r.tty;
    }
}
