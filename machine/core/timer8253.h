// The 8253 programmable interval timer: three 16-bit down counters, each with
// a clock input (the board's timer clock), a gate input and an output.
//
// The chip's ports are the three counters and the control word register. A
// control word (bits 7-6 the counter, 5-4 how the count is read and written:
// 00 latch, 01 low byte, 10 high byte, 11 low byte then high byte; 3-1 the
// mode; 0 BCD) sets a counter's mode; the count that follows is loaded into
// the counting element on the next clock. Binary count 0 stands for 65536,
// BCD count 0 for 10000.
//
// The modes, as the counter's output shows them (N the count):
//   0 interrupt on terminal count: low from the control word, high N clocks
//     after the count loads; gate low pauses the counting.
//   1 one-shot: a rising gate starts a low pulse of N clocks.
//   2 rate generator: high, low for one clock in every N; gate low stops it
//     with the output high, a rising gate starts it again from N.
//   3 square wave: high for (N+1)/2 clocks, low for N/2, over and over; the
//     gate as in mode 2. A count written while it runs takes effect when the
//     output next changes.
//   4 software strobe: high, low for one clock N clocks after the count
//     loads; gate low pauses the counting.
//   5 hardware strobe: as 4, started by a rising gate.
// Until its first control word a counter's output is low and it does not
// count.
//
// The chip keeps no time of its own: every access names the clock cycle it
// happens at, counted by the board from its power-on. The output is worked
// out for any cycle from the last thing written, so the sound of a counter
// can be taken at any time without stepping the chip clock by clock.
#pragma once
#include <cstdint>

class Timer8253 {
public:
    explicit Timer8253(uint32_t hz) : hz_(hz) { reset(); }

    // Power-on: no counter has a mode or a count; every gate is high.
    void reset();

    // The clock cycle at a machine time.
    uint64_t cycle_at(uint64_t ns) const;

    // Port 0, 1, 2: a counter; port 3: the control word register (which
    // cannot be read; a read gives FFh).
    void write(int port, uint8_t v, uint64_t cycle);
    uint8_t read(int port, uint64_t cycle);

    void set_gate(int counter, bool high, uint64_t cycle);

    // The output of a counter at a cycle (at or after the last access).
    bool out(int counter, uint64_t cycle) const;
    // The cycles in [from, to) during which the output is high.
    uint64_t high_cycles(int counter, uint64_t from, uint64_t to) const;
    // The output summed over [from, to), +1 a cycle high and -1 a cycle low:
    // the sound of a speaker that it drives.
    int64_t level_sum(int counter, uint64_t from, uint64_t to) const;

    // What the counter was set to: its mode (-1 before any control word),
    // its read/write mode (1 low byte, 2 high byte, 3 both) and the count
    // last written in full, as written.
    int mode(int counter) const { return c_[counter].mode; }
    int access(int counter) const { return c_[counter].rw; }
    uint16_t count(int counter) const { return c_[counter].cr; }

private:
    // The output from a cycle on, until the next access changes it.
    struct Wave {
        enum Kind : uint8_t {
            level,    // constant
            lowfor,   // low for n clocks from start, then high (modes 0, 1)
            rate,     // mode 2
            square,   // mode 3; at start it is phase clocks into its period
            strobe,   // high, low for the one clock at start + n (modes 4, 5)
        } kind = level;
        bool high = false;     // the level, and for the others the output before start
        uint64_t start = 0;
        uint32_t n = 0;
        uint32_t phase = 0;    // square: where in its period the wave starts
    };
    struct Counter {
        int mode = -1;
        int rw = 3;
        bool bcd = false;
        uint16_t cr = 0;          // count register
        bool have_count = false;  // a count written since the control word
        bool low_next = true;     // the next byte written is the low byte
        bool read_low_next = true;
        bool latched = false;
        uint16_t latch = 0;
        bool gate = true;
        Wave wave;
        bool switching = false;   // a count takes effect at switch_at (mode 3: at
        uint64_t switch_at = 0;   // the next change of the output; mode 2: at
        Wave next;                // the end of the period)
        uint32_t paused_left = 0; // modes 0 and 4 with the gate low: clocks left
        bool paused = false;
    };

    static bool wave_out(const Wave &w, uint64_t cycle);
    static uint64_t wave_high(const Wave &w, uint64_t from, uint64_t to);
    uint32_t count_n(const Counter &c) const;
    const Wave &wave_at(const Counter &c, uint64_t cycle) const;
    void settle(Counter &c, uint64_t cycle);
    void load(Counter &c, uint64_t cycle);
    uint16_t element(const Counter &c, uint64_t cycle) const;

    uint32_t hz_;
    Counter c_[3];
};
