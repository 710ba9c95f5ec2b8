// The host's sound device as the machine's loudspeaker: ALSA's default PCM
// (which PipeWire or PulseAudio serve on a desktop), 16-bit mono samples,
// played by a thread of its own a little behind the machine's time, at most
// SOUNDOUT_LEAD_MS plus one SOUNDOUT_STEP_MS.
#pragma once
#include <cstdint>
#include <vector>

constexpr int SOUNDOUT_LEAD_MS = 20;   // silence the device starts with, against gaps
constexpr int SOUNDOUT_STEP_MS = 10;   // how often the thread takes the sound

// Opens the default device at rate samples a second; false when none opens
// or libasound cannot be loaded (it is loaded here, at the first call).
// libasound's own messages never reach standard error.
bool soundout_open(uint32_t rate);

// Tests: the library loaded from now on is soname (one that is not there
// stands for a host without libasound), tried afresh at the next open.
void soundout_library(const char *soname);

// From now on the thread plays what pull appends to out: the sound from the
// last call up to the present, called every SOUNDOUT_STEP_MS.
void soundout_start(void (*pull)(std::vector<int16_t> &out));

// Takes the last of the sound, waits until the device has played it, and
// closes it.
void soundout_close(void);
