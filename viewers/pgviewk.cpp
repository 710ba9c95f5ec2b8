// pgviewk: pages a text file on the PC-9801 with its double-byte characters
// as full-width characters of two cells of the text memory.
#include <cstdint>

#include "kanjiconv.h"
#include "dos.h"
#include "pager.h"

const char pg_usage[] = "用法: pgviewk filename\n";
const bool pg_flush_clear = false;

static const far_ptr<uint16_t> vram = MK_FP(0xA000, 0x0000);

static bool sjis_lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// A cell past the last one of the screen is dropped, as the text memory of
// the screen ends there.
static void put_cell(int16_t p, uint16_t code)
{
    if (p < 80 * 25)
        vram[p] = code;
}

void vram_put_kline(const char *line, int16_t row)
{
    const unsigned char *s = reinterpret_cast<const unsigned char *>(line);
    int16_t p = static_cast<int16_t>(80 * row);
    unsigned char j1, j2;

    while (*s != '\0' && *s != '\n') {
        if (sjis_lead(*s)) {
            // The next byte is the second byte, whatever it is, the NUL that
            // ends the piece too; the piece is never read past that NUL.
            j1 = s[0];
            j2 = s[1];
            sjis_to_jis(&j1, &j2);
            put_cell(p, static_cast<uint16_t>(static_cast<uint8_t>(j1 - 0x20) | j2 << 8));
            put_cell(static_cast<int16_t>(p + 1),
                     static_cast<uint16_t>(static_cast<uint8_t>(j1 - 0x20) | static_cast<uint8_t>(j2 + 0x80) << 8));
            p = static_cast<int16_t>(p + 2);
            if (s[1] == '\0')
                break;
            s += 2;
        } else if (*s == '\t') {
            for (int16_t k = static_cast<int16_t>(8 - p % 8); k > 0; k--)
                put_cell(p++, 0x0020);
            s++;
        } else {
            put_cell(p++, *s);
            s++;
        }
    }
}

void pg_start(void)
{
}

void pg_put_line(const char *line, int16_t row)
{
    vram_put_kline(line, row);
}
