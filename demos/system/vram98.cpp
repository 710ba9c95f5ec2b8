// vram98: the printable ASCII codes straight into the PC-9801 text memory.
#include <cstdint>
#include <cstdio>

#include "dos.h"

int main(void)
{
    far_ptr<uint8_t> vram = MK_FP(0xA000, 0x0000);
    int c;

    printf("\x1b[2J");
    // Only the first byte of each cell, its character code, is written.
    for (c = 32; c <= 126; c++)
        vram[2 * (c - 32)] = static_cast<uint8_t>(c);
    return 0;
}
