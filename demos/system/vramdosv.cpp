// vramdosv: five letters and three double-byte characters with their colours
// into the DOS/V video buffer, shown through the video BIOS.
#include <cstdint>
#include <cstdio>

#include "dos.h"

static const char text[12] = "ABCDE今日は";
static const uint8_t attrs[12] = {0x01, 0x02, 0x04, 0x0F, 0x10, 0x0F, 0x0F, 0x70, 0x70, 0x8F, 0x8F, 0x00};

int main(void)
{
    REGS in, out;
    SREGS seg;
    far_ptr<uint8_t> vbuf;
    int i;

    // Get the video buffer: ES:DI in as B800h:0000h, the buffer's address out.
    segread(&seg);
    in.h.ah = 0xFE;
    seg.es = 0xB800;
    in.x.di = 0x0000;
    int86x(0x10, &in, &out, &seg);
    vbuf = far_ptr<uint8_t>(seg.es, out.x.di);

    for (i = 0; text[i] != '\0'; i++) {
        vbuf[2 * i] = static_cast<uint8_t>(text[i]);
        vbuf[2 * i + 1] = attrs[i];
    }

    // Show 24 cells from the start of the buffer.
    in.h.ah = 0xFF;
    seg.es = FP_SEG(vbuf);
    in.x.di = FP_OFF(vbuf);
    in.x.cx = 24;
    int86x(0x10, &in, &out, &seg);
    return 0;
}
