/*
 * Models the buzzer as counter 1 of an 8253 whose output is gated by bit 3 of port C. Port
 * accesses and two interrupt 18h services work on the shared pit and portc, and the sound output
 * pulls the result through sounding and level_sum. A write from a port or service holds a
 * SoundChange while it alters that state; a timer read holds a SoundLock.
 */
#include "pc98/buzzer98.h"

#include "core/clock.h"
#include "core/interrupt.h"
#include "core/ports.h"
#include "host/wavout.h"

namespace {

constexpr uint8_t BUZ = 0x08;   // port C bit 3: 0 sounds the buzzer

Timer8253 pit(PC98_TIMER_HZ);
uint8_t portc;

uint64_t now(void)
{
    return pit.cycle_at(clock_ns());
}

int counter_of(uint16_t port)
{
    return (port - PC98_TIMER_PORT) / 2;
}

uint8_t timer_in(uint16_t port)
{
    SoundLock lock;   // a read moves the chip on
    return pit.read(counter_of(port), now());
}

void timer_out(uint16_t port, uint8_t v)
{
    SoundChange change;
    pit.write(counter_of(port), v, now());
}

uint8_t portc_in(uint16_t)
{
    return portc;
}

void portc_out(uint16_t, uint8_t v)
{
    SoundChange change;
    portc = v;
}

void control_out(uint16_t, uint8_t v)
{
    SoundChange change;
    if (v & 0x80) {
        portc = 0;
    } else {
        // Bits 1 to 3 of the command pick the port C bit and bit 0 is its new value: 06h gives 1
        // << 3 = 08h with value 0, so BUZ is cleared and the buzzer sounds.
        uint8_t bit = static_cast<uint8_t>(1 << (v >> 1 & 7));
        portc = v & 1 ? portc | bit : portc & ~bit;
    }
}

void bios_buzzer_on(Cpu &)
{
    control_out(PC98_8255_CONTROL, 0x06);
}

void bios_buzzer_off(Cpu &)
{
    control_out(PC98_8255_CONTROL, 0x07);
}

bool sounding(void)
{
    return !(portc & BUZ);
}

int64_t level_sum(uint64_t from, uint64_t to)
{
    return portc & BUZ ? 0 : pit.level_sum(1, from, to);
}

}  // namespace

void buzzer98_attach(void)
{
    pit.reset();
    pit.write(3, 0x76, 0);   // counter 1: both bytes, mode 3
    pit.write(1, 1229 & 0xFF, 0);
    pit.write(1, 1229 >> 8, 0);
    portc = BUZ;
    for (int c = 0; c < 4; c++)
        port_map(static_cast<uint16_t>(PC98_TIMER_PORT + 2 * c), timer_in, timer_out, "PC-9801 8253");
    port_map(PC98_PORTC, portc_in, portc_out, "PC-9801 8255");
    port_map(PC98_8255_CONTROL, nullptr, control_out, "PC-9801 8255");
    int_service(0x18, 0x17, bios_buzzer_on, "PC-9801 CRT BIOS");
    int_service(0x18, 0x18, bios_buzzer_off, "PC-9801 CRT BIOS");
    wavout_source(SoundSource{PC98_TIMER_HZ, sounding, level_sum});
}

const Timer8253 &buzzer98_timer(void)
{
    return pit;
}

bool buzzer98_on(void)
{
    return sounding();
}
