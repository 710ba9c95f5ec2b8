/*
 * Drives the PC speaker from counter 2 of an emulated 8253. The port handlers pass the program's
 * bytes to pit, stamped with the current chip cycle, and the sound output pulls sounding and
 * level_sum back through the source registered at attach.
 */
#include "pcat/speaker.h"

#include "core/clock.h"
#include "core/ports.h"
#include "host/wavout.h"

namespace {

Timer8253 pit(CLOCK_PIT_HZ);
uint8_t port61;   // bits 0-3 as written

uint64_t now(void)
{
    return pit.cycle_at(clock_ns());
}

uint8_t timer_in(uint16_t port)
{
    SoundLock lock;   // a read moves the chip on
    return pit.read(port - PC_TIMER_PORT, now());
}

void timer_out(uint16_t port, uint8_t v)
{
    SoundChange change;
    pit.write(port - PC_TIMER_PORT, v, now());
}

uint8_t gate_in(uint16_t)
{
    // One sample of the time serves both status bits; cycles 0 to 17 give refresh 0, 18 to 35 give
    // 1.
    uint64_t c = now();
    bool refresh = c / 18 & 1;
    return static_cast<uint8_t>(port61 | refresh << 4 | pit.out(2, c) << 5);
}

void gate_out(uint16_t, uint8_t v)
{
    SoundChange change;
    port61 = v & 0x0F;
    pit.set_gate(2, v & 1, now());
}

bool sounding(void)
{
    return port61 & 2;
}

int64_t level_sum(uint64_t from, uint64_t to)
{
    return port61 & 2 ? pit.level_sum(2, from, to) : 0;
}

}  // namespace

void speaker_attach(void)
{
    pit.reset();
    // The control word precedes the count bytes, since it tells the chip how many to expect.
    pit.write(3, 0x36, 0);   // counter 0: both bytes, mode 3
    pit.write(0, 0x00, 0);
    pit.write(0, 0x00, 0);
    pit.write(3, 0x54, 0);   // counter 1: low byte, mode 2
    pit.write(1, 18, 0);
    port61 = 0;
    pit.set_gate(2, false, 0);
    for (uint16_t p = 0; p < 4; p++)
        port_map(static_cast<uint16_t>(PC_TIMER_PORT + p), timer_in, timer_out, "8253");
    port_map(PC_SPEAKER_PORT, gate_in, gate_out, "speaker gate");
    wavout_source(SoundSource{CLOCK_PIT_HZ, sounding, level_sum});
}

const Timer8253 &speaker_timer(void)
{
    return pit;
}
