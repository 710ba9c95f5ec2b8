// The IBM PC's interval timer and speaker.
//
// An 8253 at ports 40h-43h (counters 0-2, control word) runs from the
// 1,193,182 Hz timer clock. The BIOS sets counter 0 to mode 3 with count 0
// (65536: the time-of-day tick) and counter 1 to mode 2 with count 18 (the
// memory refresh); counter 2 is the program's, for the speaker.
//
// Port 61h: bit 0 is counter 2's gate, bit 1 the speaker data; bits 2 and 3
// are kept as written (check enables). Reading gives those four bits, bit 4
// the refresh request, which changes with every refresh (18 timer clocks),
// and bit 5 counter 2's output; the check bits 6 and 7 read 0.
//
// The speaker is driven by counter 2's output ANDed with the data bit: with
// the data bit clear it is at rest (silence); with it set it follows the
// output, high as +1 and low as -1.
#pragma once
#include <cstdint>

#include "core/timer8253.h"

constexpr uint16_t PC_TIMER_PORT = 0x40;   // 40h-43h
constexpr uint16_t PC_SPEAKER_PORT = 0x61;

void speaker_attach(void);

// The chip, as it stands, for tests.
const Timer8253 &speaker_timer(void);
