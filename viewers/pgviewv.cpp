// pgviewv: pages a text file under DOS/V, every byte of it a cell of the
// video buffer that the video BIOS hands out, each line shown through it.
#include <cstdint>

#include "dos.h"
#include "pager.h"

const char pg_usage[] = "用法: pgviewv filename\n";
const bool pg_flush_clear = true;

static far_ptr<uint8_t> vbuf;  // the video buffer

// Interrupt 10h, AH = FEh: the video buffer's address in ES:DI.
void pg_start(void)
{
    REGS in, out;
    SREGS seg;

    segread(&seg);
    in.h.ah = 0xFE;
    seg.es = 0xB800;
    in.x.di = 0x0000;
    int86x(0x10, &in, &out, &seg);
    vbuf = far_ptr<uint8_t>(seg.es, out.x.di);
}

// A cell past the last one of the screen is dropped, as the buffer ends
// there; the count of cells shown counts the cells written.
static bool put_cell(int16_t p, uint8_t b)
{
    if (p >= 80 * 25)
        return false;
    vbuf[2 * p] = b;
    vbuf[2 * p + 1] = 0x07;
    return true;
}

void vbuf_put_line(const char *line, int16_t row)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(line);
    int16_t p = static_cast<int16_t>(80 * row);
    uint16_t written = 0;
    REGS in, out;
    SREGS seg;

    for (; *s != '\0' && *s != '\n'; s++) {
        if (*s == '\t') {
            for (int16_t k = static_cast<int16_t>(8 - p % 8); k > 0; k--)
                written = static_cast<uint16_t>(written + put_cell(p++, ' '));
        } else {
            written = static_cast<uint16_t>(written + put_cell(p++, *s));
        }
    }

    // Interrupt 10h, AH = FFh: show the piece's cells, also none.
    far_ptr<uint8_t> first = vbuf + 160L * row;
    segread(&seg);
    in.h.ah = 0xFF;
    seg.es = FP_SEG(first);
    in.x.di = FP_OFF(first);
    in.x.cx = written;
    int86x(0x10, &in, &out, &seg);
}

void pg_put_line(const char *line, int16_t row)
{
    vbuf_put_line(line, row);
}
