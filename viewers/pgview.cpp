// pgview: pages a text file on the PC-9801, every byte of it a cell of the
// text memory.
#include <cstdint>

#include "dos.h"
#include "pager.h"

const char pg_usage[] = "用法: pgview filename\n";
const bool pg_flush_clear = false;

static const far_ptr<uint16_t> vram = MK_FP(0xA000, 0x0000);

// A cell past the last one of the screen is dropped: a piece of many tabs
// can run beyond it, and the text memory ends there.
static void put_cell(int16_t p, uint16_t code)
{
    if (p < 80 * 25)
        vram[p] = code;
}

void vram_put_line(const char *line, int16_t row)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(line);
    int16_t p = static_cast<int16_t>(80 * row);

    for (; *s != '\0' && *s != '\n'; s++) {
        if (*s == '\t') {
            for (int16_t k = static_cast<int16_t>(8 - p % 8); k > 0; k--)
                put_cell(p++, 0x0020);
        } else {
            put_cell(p++, *s);
        }
    }
}

void pg_start(void)
{
}

void pg_put_line(const char *line, int16_t row)
{
    vram_put_line(line, row);
}
