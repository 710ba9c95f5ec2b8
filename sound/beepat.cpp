// beepat: one beep on the PC speaker, timed by a counting loop.
#include <cstdint>

#include "dos.h"
#include "conio.h"

int main(void)
{
    int16_t divisor = 397;   // 1,193,182 Hz / 397: about 3005 Hz

    outp(0x43, 0xB6);        // counter 2, low byte then high byte, mode 3
    outp(0x42, divisor % 256);
    outp(0x42, divisor / 256);
    outp(0x61, inp(0x61) | 0x03);
    // The loop is the beep's only timer: its counter lives in memory and
    // every pass steps it, so the beep lasts as long as the processor takes.
    volatile int32_t i = 0;
    while (i <= 10000000)
        i = i + 1;
    outp(0x61, inp(0x61) & 0xFC);
    return 0;
}
