/*
 * Works out the counters' outputs by formula from cycle numbers instead of ticking them. write and
 * set_gate turn a change into a Wave, and a count that must wait for the running period or half
 * goes into next until switch_at. out, element and high_cycles evaluate whichever wave holds at
 * the cycle asked for. write, read and set_gate call settle before they touch a counter, so that a
 * switch already due is taken up first. The cycles passed in must therefore not run backwards from
 * one access to the next.
 */
#include "core/timer8253.h"

namespace {

constexpr uint64_t NS_PER_S = 1000000000;

uint16_t to_bcd(uint32_t v)
{
    // 10000, the full BCD count, comes out as 0, the way it is written to the chip.
    v %= 10000;
    return static_cast<uint16_t>((v / 1000) << 12 | (v / 100 % 10) << 8 | (v / 10 % 10) << 4 | v % 10);
}

// High cycles of a mode 2 or mode 3 wave in its first k cycles from phase 0.
uint64_t periodic_high(uint64_t k, uint32_t n, uint32_t high_per_period)
{
    // Whole periods, then the part period capped at its high clocks: k = 7, n = 5 with 3 high
    // clocks gives 3 + 2 = 5.
    return k / n * high_per_period + (k % n < high_per_period ? k % n : high_per_period);
}

}  // namespace

void Timer8253::reset()
{
    for (Counter &c : c_)
        c = Counter{};
}

uint64_t Timer8253::cycle_at(uint64_t ns) const
{
    // The product needs 128 bits: at 2,000,000 Hz it would outgrow 64 bits after about two and a
    // half hours. The division rounds down to the cycle in progress.
    return static_cast<uint64_t>(static_cast<unsigned __int128>(ns) * hz_ / NS_PER_S);
}

// The result is at least 1, which the remainders by a wave's n rely on.
uint32_t Timer8253::count_n(const Counter &c) const
{
    if (c.bcd) {
        uint32_t v = (c.cr >> 12 & 15) * 1000 + (c.cr >> 8 & 15) * 100 + (c.cr >> 4 & 15) * 10 + (c.cr & 15);
        return v ? v : 10000;
    }
    return c.cr ? c.cr : 65536;
}

bool Timer8253::wave_out(const Wave &w, uint64_t cycle)
{
    if (w.kind == Wave::level)
        return w.high;
    // A wave begins one clock after the write or gate edge that made it; until then its high field
    // gives the output.
    if (cycle < w.start)
        return w.high;
    uint64_t k = cycle - w.start;
    switch (w.kind) {
    case Wave::lowfor:
        return k >= w.n;
    case Wave::rate:
        return k % w.n != w.n - 1;
    case Wave::square:
        return (k + w.phase) % w.n < (w.n + 1) / 2;
    case Wave::strobe:
        return k != w.n;
    default:
        return w.high;
    }
}

// Counts without stepping: the part before the start is a constant level, the rest is a difference
// of two running totals, so the cost does not grow with the range.
uint64_t Timer8253::wave_high(const Wave &w, uint64_t from, uint64_t to)
{
    if (to <= from)
        return 0;
    if (w.kind == Wave::level)
        return w.high ? to - from : 0;
    uint64_t high = 0;
    if (from < w.start) {
        uint64_t end = to < w.start ? to : w.start;
        if (w.high)
            high += end - from;
        if (to <= w.start)
            return high;
        from = w.start;
    }
    // F(k): high cycles among the first k cycles from the start.
    auto f = [&w](uint64_t k) -> uint64_t {
        switch (w.kind) {
        case Wave::lowfor:
            return k > w.n ? k - w.n : 0;
        case Wave::rate:
            return periodic_high(k, w.n, w.n - 1);
        case Wave::square: {
            uint32_t hi = (w.n + 1) / 2;
            // The total is taken from the period's beginning and the phase clocks already gone are
            // subtracted. With n = 5 and phase 3, k = 2 gives 3 - 3 = 0: both clocks are low.
            return periodic_high(k + w.phase, w.n, hi) - periodic_high(w.phase, w.n, hi);
        }
        case Wave::strobe:
            // Only clock n is low, so one is taken off once the range has passed it.
            return k > w.n ? k - 1 : k;
        default:
            return 0;
        }
    };
    return high + f(to - w.start) - f(from - w.start);
}

// Lets the const queries see a due switch without storing it; settle is the form that stores it.
const Timer8253::Wave &Timer8253::wave_at(const Counter &c, uint64_t cycle) const
{
    return c.switching && cycle >= c.switch_at ? c.next : c.wave;
}

void Timer8253::settle(Counter &c, uint64_t cycle)
{
    if (c.switching && cycle >= c.switch_at) {
        c.wave = c.next;
        c.switching = false;
    }
}

// A count written in full: it goes into the counting element on the next
// clock, or waits for the gate or for the running period, as the mode says.
void Timer8253::load(Counter &c, uint64_t cycle)
{
    uint32_t n = count_n(c);
    // Count 3 written at cycle 100 in mode 0 starts at 101 and turns the output high at 104.
    uint64_t s = cycle + 1;
    switch (c.mode) {
    case 0:
        c.switching = false;
        if (c.gate) {
            c.wave = Wave{Wave::lowfor, false, s, n, 0};
            c.paused = false;
        } else {
            c.wave = Wave{Wave::level, false, 0, 0, 0};
            c.paused = true;
            // set_gate starts the wave from this number when the gate rises.
            c.paused_left = n;
        }
        break;
    case 4:
        c.switching = false;
        if (c.gate) {
            c.wave = Wave{Wave::strobe, true, s, n, 0};
            c.paused = false;
        } else {
            c.wave = Wave{Wave::level, true, 0, 0, 0};
            c.paused = true;
            c.paused_left = n;
        }
        break;
    case 2:
        if (c.wave.kind == Wave::rate) {
            // The running period ends first.
            uint64_t into = (cycle < c.wave.start ? 0 : cycle - c.wave.start) % c.wave.n;
            // Start 10, n = 4 and a write at 15: into is 1, so the switch comes at 15 + 3 = 18. A
            // further count written before then replaces next and keeps the same switch cycle.
            c.switch_at = (cycle < c.wave.start ? c.wave.start : cycle) + (c.wave.n - into);
            c.next = Wave{Wave::rate, true, c.switch_at, n, 0};
            c.switching = true;
        } else if (c.gate) {
            c.wave = Wave{Wave::rate, true, s, n, 0};
        }
        break;
    case 3:
        if (c.wave.kind == Wave::square) {
            // The running half of the period ends first; the new count
            // starts on the half the output turns to.
            uint64_t at = cycle < c.wave.start ? c.wave.start : cycle;
            uint32_t p = static_cast<uint32_t>((at - c.wave.start + c.wave.phase) % c.wave.n);
            uint32_t hi = (c.wave.n + 1) / 2;
            bool to_low = p < hi;
            c.switch_at = at + (to_low ? hi - p : c.wave.n - p);
            // Phase (n + 1) / 2 is the first low clock of the new period. For a running n = 6
            // started at 10, a write at 11 switches at 13 into the low half, one at 14 switches at
            // 16 into the high half.
            c.next = Wave{Wave::square, true, c.switch_at, n, to_low ? (n + 1) / 2 : 0};
            c.switching = true;
        } else if (c.gate) {
            c.wave = Wave{Wave::square, true, s, n, 0};
        }
        break;
    default:  // 1 and 5 wait for a rising gate
        break;
    }
}

void Timer8253::write(int port, uint8_t v, uint64_t cycle)
{
    if (port == 3) {
        int sel = v >> 6;
        if (sel == 3)
            return;  // no read-back command on the 8253
        Counter &c = c_[sel];
        settle(c, cycle);
        int rw = v >> 4 & 3;
        if (rw == 0) {
            // A second latch command before the first is read out keeps the first value.
            if (!c.latched) {
                c.latch = element(c, cycle);
                c.latched = true;
            }
            return;
        }
        int mode = v >> 1 & 7;
        // Mode values 6 and 7 select modes 2 and 3: the top bit is ignored there.
        c.mode = mode > 5 ? mode - 4 : mode;
        c.rw = rw;
        c.bcd = v & 1;
        c.have_count = false;
        c.low_next = c.read_low_next = true;
        c.latched = false;
        c.switching = false;
        c.paused = false;
        // The output rests at this level until a count starts it: low in mode 0, high in the
        // others.
        c.wave = Wave{Wave::level, c.mode != 0, 0, 0, 0};
        return;
    }
    if (port < 0 || port > 2)
        return;
    Counter &c = c_[port];
    settle(c, cycle);
    switch (c.rw) {
    case 1:
        c.cr = v;
        break;
    case 2:
        c.cr = static_cast<uint16_t>(v << 8);
        break;
    default:
        if (c.low_next) {
            c.cr = static_cast<uint16_t>((c.cr & 0xFF00) | v);
            c.low_next = false;
            if (c.mode == 0) {  // the first byte stops the count, the output low
                c.wave = Wave{Wave::level, false, 0, 0, 0};
                c.switching = false;
                // With paused cleared, a rising gate cannot resume the old count between the two
                // bytes.
                c.paused = false;
            }
            return;
        }
        c.cr = static_cast<uint16_t>((c.cr & 0x00FF) | v << 8);
        c.low_next = true;
        break;
    }
    if (c.mode < 0)
        return;
    c.have_count = true;
    load(c, cycle);
}

// The counting element as a read sees it.
uint16_t Timer8253::element(const Counter &c, uint64_t cycle) const
{
    if (!c.have_count)
        return c.cr;
    uint32_t n = count_n(c);
    uint32_t v = n;
    // While a switch is pending this is still the running wave, so a read shows the old count
    // going down, not the new one.
    const Wave &w = wave_at(c, cycle);
    if (c.paused) {
        v = c.paused_left;
    } else if (w.kind != Wave::level && cycle >= w.start) {
        uint64_t k = cycle - w.start;
        switch (w.kind) {
        case Wave::lowfor:
        case Wave::strobe:
            // Past zero it wraps and goes on counting down.
            v = static_cast<uint32_t>((w.n - k % 65536 + 65536) % 65536);
            break;
        case Wave::rate:
            // Runs from n down to 1 and never shows 0.
            v = w.n - static_cast<uint32_t>(k % w.n);
            break;
        case Wave::square: {
            // Down by two each clock, from N (made even) in each half.
            uint32_t p = static_cast<uint32_t>((k + w.phase) % w.n);
            uint32_t hi = (w.n + 1) / 2;
            uint32_t x = p < hi ? p : p - hi;
            // n = 5 reads 4, 2, 0 in the high half and 4, 2 in the low half.
            v = (w.n & ~1u) - 2 * x;
            break;
        }
        default:
            break;
        }
    }
    // A full binary count of 65536 reads as 0 through the cast.
    return c.bcd ? to_bcd(v) : static_cast<uint16_t>(v);
}

uint8_t Timer8253::read(int port, uint64_t cycle)
{
    if (port < 0 || port > 2)
        return 0xFF;
    Counter &c = c_[port];
    settle(c, cycle);
    // Without a latch the two bytes come from different cycles: 0100h at the first read and 00FFh
    // at the second give 00 and 00.
    uint16_t v = c.latched ? c.latch : element(c, cycle);
    bool low;
    switch (c.rw) {
    case 1:
        low = true;
        c.latched = false;
        break;
    case 2:
        low = false;
        c.latched = false;
        break;
    default:
        low = c.read_low_next;
        c.read_low_next = !c.read_low_next;
        // The latch is held until the high byte has gone out, so both halves belong to one value.
        if (!low)
            c.latched = false;
        break;
    }
    return static_cast<uint8_t>(low ? v : v >> 8);
}

// Acts on edges only; counter must be 0 to 2, as it is not checked here.
void Timer8253::set_gate(int counter, bool high, uint64_t cycle)
{
    Counter &c = c_[counter];
    settle(c, cycle);
    if (c.gate == high)
        return;
    c.gate = high;
    if (c.mode < 0 || (!c.have_count && !high))
        return;
    uint32_t n = count_n(c);
    if (!high) {
        switch (c.mode) {
        case 2:
        case 3:
            c.wave = Wave{Wave::level, true, 0, 0, 0};  // at once, and it stops
            // The waiting count is not lost: it is still in cr, and the rising gate starts from
            // there.
            c.switching = false;
            break;
        case 0:
        case 4:
            if (!c.paused && c.wave.kind != Wave::level) {
                uint64_t k = cycle < c.wave.start ? 0 : cycle - c.wave.start;
                // A count that has already run out is not paused, and its output stays as it is.
                if (k < c.wave.n) {
                    c.paused = true;
                    // Count 10 started at 101 with the gate falling at 105 leaves 6; a rise at 200
                    // restarts at 201 and mode 0 goes high at 207.
                    c.paused_left = static_cast<uint32_t>(c.wave.n - k);
                    c.wave = Wave{Wave::level, c.mode == 4, 0, 0, 0};
                }
            }
            break;
        default:
            break;
        }
        return;
    }
    if (!c.have_count)
        return;
    // In modes 1 and 5 this is where a written count is taken up, so one written during a pulse
    // waits for the next rising edge.
    switch (c.mode) {
    case 1:
        c.wave = Wave{Wave::lowfor, true, cycle + 1, n, 0};
        break;
    case 5:
        c.wave = Wave{Wave::strobe, true, cycle + 1, n, 0};
        break;
    case 2:
        c.wave = Wave{Wave::rate, true, cycle + 1, n, 0};
        c.switching = false;
        break;
    case 3:
        c.wave = Wave{Wave::square, true, cycle + 1, n, 0};
        c.switching = false;
        break;
    case 0:
    case 4:
        if (c.paused) {
            c.wave = Wave{c.mode == 0 ? Wave::lowfor : Wave::strobe, c.mode == 4, cycle + 1, c.paused_left, 0};
            c.paused = false;
        }
        break;
    default:
        break;
    }
}

bool Timer8253::out(int counter, uint64_t cycle) const
{
    return wave_out(wave_at(c_[counter], cycle), cycle);
}

int64_t Timer8253::level_sum(int counter, uint64_t from, uint64_t to) const
{
    if (to <= from)
        return 0;
    // High minus low cycles, from high and total: 7 high out of 10 give 14 - 10 = 4.
    return 2 * static_cast<int64_t>(high_cycles(counter, from, to)) - static_cast<int64_t>(to - from);
}

// The range must not reach back before the last access, because the waves that held earlier have
// been overwritten.
uint64_t Timer8253::high_cycles(int counter, uint64_t from, uint64_t to) const
{
    const Counter &c = c_[counter];
    if (to <= from)
        return 0;
    if (!c.switching || to <= c.switch_at)
        return wave_high(c.wave, from, to);
    if (from >= c.switch_at)
        return wave_high(c.next, from, to);
    // The range straddles the switch, so each wave counts its own side; switch_at itself belongs
    // to next.
    return wave_high(c.wave, from, c.switch_at) + wave_high(c.next, c.switch_at, to);
}
