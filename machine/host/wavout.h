// The machine's sound: what its sound devices (the PC speaker, the PC-9801
// buzzer) give out, on the machine's time, mixed and written to the file that
// MACHINE_AUDIO names as a WAV file (PCM, 16 bits, mono, 44100 samples a
// second), silence included, from power-on to the program's end.
//
// The file is made when the program first reaches a sound device, so that a
// program that never sounds, or a child it starts, leaves it alone. Without
// MACHINE_AUDIO, on the real clock, the host's sound device plays it
// (soundout.h), opened at the same moment; MACHINE_SOUND=off keeps it
// silent. Where the sound goes nowhere a person at a terminal is told so,
// once, the first time something sounds.
//
// A sample is the mean of the sources' levels over its span (-1 to +1 per
// clock cycle of each source), so a square wave of any pitch comes out with
// its edges where they fall between samples.
#pragma once
#include <cstdint>

struct SoundSource {
    uint32_t hz;               // the clock the source's levels go by
    bool (*sounding)(void);    // false while its level is 0
    // The sum of its levels over the cycles [from, to) of its clock, as it
    // stands since the last change.
    int64_t (*level_sum)(uint64_t from, uint64_t to);
};

constexpr uint32_t WAV_RATE = 44100;
constexpr int WAV_FULL = 16000;   // a source's level +1; two sources fit in 16 bits

// Power-on: no source, nothing written (a file of an earlier power-on of this
// process is finished first).
void wavout_attach(void);

void wavout_source(const SoundSource &src);

// Held by a device through each access to its source's state (a read of
// its chip too, which may move the chip on): the player of the host's sound
// device takes the sound from the sources meanwhile, so never sees one half
// changed.
struct SoundLock {
    SoundLock();
    ~SoundLock();
    SoundLock(const SoundLock &) = delete;
    SoundLock &operator=(const SoundLock &) = delete;
};

// Held by a device through a change of what its source gives out:
// everything up to now is taken as it was first.
struct SoundChange : SoundLock {
    SoundChange();
};

// The program ends: the sound up to now is written and the file finished, or
// played to its end.
void wavout_end(void);
