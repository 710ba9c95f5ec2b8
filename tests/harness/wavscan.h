// Reading a WAV file of the machine's sound back as a person hears it: the
// stretches of tone and of silence, and the pitch of each tone.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wavscan {

constexpr double RATE = 44100;
// One timer tick of the PC, in samples.
constexpr double TICK = 65536.0 / 1193182.0 * RATE;

struct Wav {
    bool ok = false;
    std::string why;
    std::vector<int16_t> s;
};

inline uint32_t le32(const std::string &b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
                                 static_cast<uint8_t>(b[at + 2]) << 16 |
                                 static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

// The file as the machine writes it: a 44-byte header (PCM, mono, 16 bits,
// 44100 Hz) whose sizes match the data that follows.
inline Wav parse(const std::string &b)
{
    Wav w;
    if (b.size() < 44 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 8, "WAVEfmt ") != 0 ||
        b.compare(36, 4, "data") != 0) {
        w.why = "not a WAV file of the machine";
        return w;
    }
    const char fmt[] = {16, 0, 0, 0, 1, 0, 1, 0, 0x44, static_cast<char>(0xAC), 0, 0,
                        static_cast<char>(0x88), 0x58, 1, 0, 2, 0, 16, 0};
    if (b.compare(16, sizeof fmt, std::string(fmt, sizeof fmt)) != 0) {
        w.why = "format is not PCM 16-bit mono 44100 Hz";
        return w;
    }
    uint32_t data = le32(b, 40);
    if (le32(b, 4) != 36 + data || data != b.size() - 44) {
        w.why = "sizes in the header do not match the file";
        return w;
    }
    w.s.resize(data / 2);
    if (!w.s.empty())
        memcpy(w.s.data(), b.data() + 44, data & ~1u);
    w.ok = true;
    return w;
}

struct Stretch {
    bool tone;
    size_t from, to;   // samples [from, to)
    double hz;         // of a tone, from its zero crossings
};

// The pitch of a tone: half periods between its first and last crossings of
// zero, placed between samples by interpolation.
inline double pitch(const std::vector<int16_t> &s, size_t from, size_t to)
{
    double first = -1, last = -1;
    long n = 0;
    for (size_t i = from + 1; i < to; i++) {
        if ((s[i - 1] < 0) == (s[i] < 0))
            continue;
        double x = static_cast<double>(i - 1) +
                   static_cast<double>(s[i - 1]) / (static_cast<double>(s[i - 1]) - static_cast<double>(s[i]));
        if (first < 0)
            first = x;
        last = x;
        n++;
    }
    if (n < 3)
        return 0;
    return static_cast<double>(n - 1) / 2 / ((last - first) / RATE);
}

// Tones and silences in order; a silence is a run of at least min_silence
// zero samples (a tone's own samples are 0 only now and then, one at a time).
inline std::vector<Stretch> stretches(const std::vector<int16_t> &s, size_t min_silence = 16)
{
    std::vector<Stretch> out;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i;
        while (j < s.size() && s[j] == 0)
            j++;
        if (j - i >= min_silence || j == s.size() || (i == 0 && j > 0)) {
            if (j > i)
                out.push_back(Stretch{false, i, j, 0});
            i = j;
            if (i == s.size())
                break;
        }
        // A tone runs to the next long enough silence.
        size_t k = i;
        for (;;) {
            while (k < s.size() && s[k] != 0)
                k++;
            size_t z = k;
            while (z < s.size() && s[z] == 0)
                z++;
            if (z == s.size() || z - k >= min_silence)
                break;
            k = z;
        }
        out.push_back(Stretch{true, i, k, pitch(s, i, k)});
        i = k;
    }
    return out;
}

}  // namespace wavscan
