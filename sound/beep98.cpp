// beep98: one beep on the PC-9801's buzzer, timed by a counting loop.
#include <cstdint>

#include "dos.h"
#include "conio.h"

int main(void)
{
    static const uint8_t count_lo = 0xD1, count_hi = 0x15;   // 5585
    REGS r = {};

    // The counter keeps the mode and the byte order the system gave it.
    outp(0x3FDB, count_lo);
    outp(0x3FDB, count_hi);
    r.h.ah = 0x17;           // buzzer on
    int86(0x18, &r, &r);
    // The loop is the beep's only timer: its counter lives in memory and
    // every pass steps it, so the beep lasts as long as the processor takes.
    volatile uint32_t i = 0;
    while (i < 100000)
        i = i + 1;
    r.h.ah = 0x18;           // buzzer off
    int86(0x18, &r, &r);
    return 0;
}
