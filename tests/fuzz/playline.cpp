// play's score interpreter on lines of any bytes (the input cut at its NULs),
// played one after another as the rows of a score file are, from the player's
// start-up state. No sound device: the ports are recorded here, and the clock
// is virtual, one timer tick further at every reading. Each line lies in a
// block of exactly its bytes and NUL, so a read past it is a finding.
// Properties: every tone's divisor is a pitch of the table in the current
// octave, port 61h keeps its other bits, the speaker is silent after every
// line; and against a model of the score language, the echo with its
// message, the result, and each tone's divisor and length.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "fuzzcheck.h"
#include "fuzzinput.h"

// The program itself, its main renamed: its player state is file-static, and
// every input must start from the same state.
#define main play_main
#include "play.cpp"
#undef main

namespace {

// The timer divisors of C D E F G A B C# D# F# G# A# in O1.
const uint16_t pitches[12] = {4561, 4063, 3620, 3417, 3044, 2712, 2416, 4305, 3836, 3225, 2873, 2560};

const uint8_t other61 = 0xB4;  // what port 61h holds besides the speaker bits

struct Tone {
    uint16_t divisor;
    int32_t ms;       // in the model; what the clock showed, in a run
    bool operator==(const Tone &) const = default;
};

uint32_t ticks;
uint8_t port61;
std::vector<uint8_t> count;  // bytes written to port 42h since the last tone
std::vector<Tone> heard;
uint32_t on_tick;

int32_t ms_at(uint32_t t)
{
    return static_cast<int32_t>(uint64_t{t} * 65536 * 1000 / 1193182);
}

bool pitch(uint16_t d)
{
    for (uint16_t p : pitches)
        if (d == p / octdiv)
            return true;
    return false;
}

// ---- The model -------------------------------------------------------------

struct Player {
    int16_t octave = 2;
    int16_t tempo = 60;
    int16_t triplet = 3;
};

int fold(int c)
{
    return c >= 'a' && c <= 'z' ? c - 0x20 : c;
}

// The index of a note letter (ﾄﾚﾐﾌｿﾗｼ), -1 for any other byte.
int letter(int c)
{
    static const char letters[] = "\xC4\xDA\xD0\xCC\xBF\xD7\xBC";
    const char *p = c != 0 ? strchr(letters, c) : nullptr;
    return p ? static_cast<int>(p - letters) : -1;
}

// The note a sign and a letter name, -1 for none.
int signed_note(int sign, int c)
{
    static const int sharp[7] = {7, 8, -1, 9, 10, 11, -1};
    static const int flat[7] = {-1, 7, 8, -1, 9, 10, 11};
    int n = letter(c);
    return n < 0 ? -1 : sign == '-' ? flat[n] : sharp[n];
}

bool model(Player &pl, const std::string &line, std::string &echo, std::vector<Tone> &tones)
{
    const std::string taken = line + '\0';
    auto wrong = [&](int c) {
        echo += "\n'" + std::string(1, static_cast<char>(c)) + "' は誤りです\n";
        return false;
    };
    auto at = [&](size_t k) { return static_cast<unsigned char>(taken[k]); };
    if (line.empty())
        return true;
    int note = 0, prev = 0;
    for (size_t i = 0;;) {
        int c = at(i++);
        echo += static_cast<char>(c);
        int ch = fold(c);
        uint32_t unit = pl.tempo == 0 ? 0
                                      : 15000u / static_cast<uint32_t>(int32_t{pl.tempo}) *
                                            static_cast<uint32_t>(int32_t{pl.triplet}) / 3;
        uint32_t gap = unit >> 3;
        uint16_t div = static_cast<uint16_t>(1 << pl.octave);
        if (letter(ch) >= 0) {
            note = letter(ch);
            tones.push_back({static_cast<uint16_t>(pitches[note] / div), static_cast<int32_t>(7 * gap)});
        } else if (ch == '=') {
            note = prev;
            tones.push_back({static_cast<uint16_t>(pitches[note] / div), static_cast<int32_t>(unit)});
        } else if (ch == ' ' || (ch >= 0x09 && ch <= 0x0D) || ch == '_') {
        } else if (ch == '#' || ch == '+' || ch == '-') {
            int c2 = at(i++);
            echo += static_cast<char>(c2);
            int n = signed_note(ch, fold(c2));
            if (n < 0)
                return wrong(c2);
            note = n;
            tones.push_back({static_cast<uint16_t>(pitches[note] / div), static_cast<int32_t>(7 * gap)});
        } else if (ch == 'T') {
            if (at(i) < '0' || at(i) > '9')
                return wrong(at(i));
            uint16_t t = 0;
            for (; at(i) >= '0' && at(i) <= '9'; i++) {
                echo += static_cast<char>(at(i));
                t = static_cast<uint16_t>(t * 10 + (at(i) - '0'));
            }
            pl.tempo = static_cast<int16_t>(t);
        } else if (ch == 'O') {
            int c2 = at(i++);
            echo += static_cast<char>(c2);
            if (c2 < '1' || c2 > '6')
                return wrong(c2);
            pl.octave = static_cast<int16_t>(c2 - '1');
        } else if (ch == '^') {
            if (pl.octave == 5) {
                echo += "\nオクターブ上限です\n";
                return false;
            }
            pl.octave++;
        } else if (ch == 'V') {
            if (pl.octave == 0) {
                echo += "\nオクターブ下限です\n";
                return false;
            }
            pl.octave--;
        } else if (ch == '/') {
            pl.triplet = pl.triplet == 3 ? 2 : 3;
        } else {
            return wrong(c);
        }
        prev = note;
        if (at(i) == 0)
            return true;
    }
}

}  // namespace

// ---- The machine play runs on ----------------------------------------------

// The run time's clock, read by play's waits.
extern "C" clock_t __wrap_clock(void)
{
    ticks++;
    return static_cast<clock_t>(ms_at(ticks)) * (CLOCKS_PER_SEC / 1000);
}

int inp(uint16_t port)
{
    FUZZ_CHECK(port == 0x61);
    return port61;
}

int outp(uint16_t port, int value)
{
    uint8_t v = static_cast<uint8_t>(value);
    FUZZ_CHECK(port == 0x42 || port == 0x61);  // the mode is main's, set once
    if (port == 0x42) {
        count.push_back(v);
        return value;
    }
    FUZZ_CHECK((v & 0xFC) == other61);
    if ((v & 3) == 3) {
        // A tone: its count just written, low byte then high byte.
        FUZZ_CHECK(count.size() == 2 && (port61 & 3) == 0);
        uint16_t d = static_cast<uint16_t>(count[0] | count[1] << 8);
        FUZZ_CHECK(pitch(d));
        heard.push_back({d, 0});
        on_tick = ticks;
    } else {
        FUZZ_CHECK((v & 3) == 0 && count.empty() && (port61 & 3) == 3);
        // The wait between: a first reading, then readings until the clock
        // stands at least the length past that one.
        FUZZ_CHECK(ticks >= on_tick + 2);
        heard.back().ms = ms_at(ticks) - ms_at(on_tick + 1);
        FUZZ_CHECK(ticks == on_tick + 2 || ms_at(ticks - 1) - ms_at(on_tick + 1) < heard.back().ms);
    }
    count.clear();
    port61 = v;
    return value;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    octave = 2;
    tempo = 60;
    triplet = 3;
    setoctdiv();
    ticks = 0;
    port61 = other61;
    count.clear();
    Player pl;

    FuzzInput in(data, size);
    for (int row = 0; row < 100 && (row == 0 || in.n > 0); row++) {
        std::string line = in.str();
        std::string want;
        std::vector<Tone> tones;
        bool ok = model(pl, line, want, tones);

        Room r(line, 0);
        heard.clear();
        char *out = nullptr;
        size_t outlen = 0;
        FILE *saved = stdout;
        fflush(stdout);
        stdout = open_memstream(&out, &outlen);
        int result = playline(r.get());
        fclose(stdout);
        stdout = saved;
        std::string echo(out, outlen);
        free(out);

        FUZZ_CHECK(r.str() == line);
        FUZZ_CHECK((port61 & 3) == 0 && count.empty());
        FUZZ_CHECK(octave >= 0 && octave <= 5 && octdiv == 1u << octave);
        FUZZ_CHECK(result == ok && echo == want);
        FUZZ_CHECK(heard.size() == tones.size());
        for (size_t k = 0; k < tones.size(); k++) {
            FUZZ_CHECK(heard[k].divisor == tones[k].divisor);
            // At least the length, and less than one tick more, unless the
            // length is none.
            FUZZ_CHECK(heard[k].ms >= tones[k].ms && (tones[k].ms <= 0 || heard[k].ms < tones[k].ms + 55));
        }
        if (!ok)
            break;
    }
    return 0;
}
