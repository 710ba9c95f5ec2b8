// The machine's time, and the clock the programs read it by.
//
// Machine time counts nanoseconds from the moment the machine was powered on.
// By default it is real time. With MACHINE_CLOCK=virtual it stands still
// except while the program waits: it moves on only as the program reads the
// clock, by the time one reading takes, so a program waiting in a loop over
// the clock passes exactly as many timer ticks as on the original machine,
// and at once. The devices that sound (speaker, buzzer) are heard on this
// time, so a melody can be checked exactly.
//
// The programs' clock is the one the DOS C run time gave: clock() counts
// milliseconds since the program started, and moves on only with the timer
// tick of the PC's BIOS, once per 65536 cycles of the 1,193,182 Hz timer
// clock (about 54.9 ms). In real time the ticks fall where the host's time of
// day puts them; the virtual clock starts on one.
#pragma once
#include <cstdint>

// Power-on: machine time 0, the kind of clock from MACHINE_CLOCK.
void clock_attach(void);

bool clock_is_virtual(void);

// Machine time now, in nanoseconds since power-on.
uint64_t clock_ns(void);

// One reading of the programs' millisecond clock: milliseconds since the
// program started, at the resolution of the tick. On the virtual clock each
// reading takes the machine CLOCK_READ_NS.
int32_t clock_read_ms(void);

// The C run time's clock(): the same clock, in CLOCKS_PER_SEC (the seam
// hands programs' calls of clock() here).
long clock_runtime_clock(void);
constexpr uint64_t CLOCK_READ_NS = 10000;

constexpr uint32_t CLOCK_PIT_HZ = 1193182;       // the PC's timer clock
constexpr uint32_t CLOCK_TICK_CYCLES = 65536;    // counter 0 as the BIOS sets it
