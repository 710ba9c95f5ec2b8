// The PC-9801's buzzer.
//
// The PC-9801's 8253 runs from a 2.4576 MHz clock (the 5 and 10 MHz machines;
// this machine is one of them). Its counters are reached at ports 3FD9h,
// 3FDBh, 3FDDh and the control word at 3FDFh; counter 1 is the buzzer's, its
// gate tied high. The BIOS leaves counter 1 in mode 3 (square wave), both
// bytes, with the count of its own beep: 1229, about 2 kHz. So a program may
// write the two bytes of a count to 3FDBh without a control word.
//
// The buzzer sounds counter 1's output while bit 3 of port C of the system
// 8255 (port 35h) is 0; it is set and cleared by the bit set/reset command at
// port 37h (07h silences, 06h sounds), and a mode word there clears every bit
// of port C, as the 8255 does. The CRT BIOS, interrupt 18h, does the same:
// AH = 17h sounds the buzzer, AH = 18h stops it; no other register counts.
#pragma once
#include <cstdint>

#include "core/timer8253.h"

constexpr uint32_t PC98_TIMER_HZ = 2457600;
constexpr uint16_t PC98_TIMER_PORT = 0x3FD9;   // 3FD9h, 3FDBh, 3FDDh, 3FDFh
constexpr uint16_t PC98_PORTC = 0x35;
constexpr uint16_t PC98_8255_CONTROL = 0x37;

void buzzer98_attach(void);

// The chip and the buzzer as they stand, for tests.
const Timer8253 &buzzer98_timer(void);
bool buzzer98_on(void);
