#include "kanjiconv.h"

void sjis_to_jis(unsigned char *b1, unsigned char *b2)
{
    int s1 = *b1, s2 = *b2;
    int j1 = s1 <= 0x9F ? (s1 - 0x71) * 2 + 1 : (s1 - 0xB1) * 2 + 1;
    int t = s2 > 0x7F ? s2 - 1 : s2;  // close the gap at 7Fh
    int j2;
    if (t >= 0x9E) {  // the even row of the pair
        j2 = t - 0x7D;
        j1++;
    } else {
        j2 = t - 0x1F;
    }
    // Only the low 8 bits are kept, also of a negative result.
    *b1 = static_cast<unsigned char>(j1 & 0xFF);
    *b2 = static_cast<unsigned char>(j2 & 0xFF);
}

void jis_to_sjis(unsigned char *b1, unsigned char *b2)
{
    int j1 = *b1, j2 = *b2;
    int t2 = (j1 & 1) ? j2 + 0x1F : j2 + 0x7D;
    if (t2 >= 0x7F)  // skip 7Fh
        t2++;
    int t1 = (j1 - 0x21) / 2 + 0x81;
    if (t1 > 0x9F)  // skip the single-byte katakana A0h to DFh
        t1 += 0x40;
    *b1 = static_cast<unsigned char>(t1 & 0xFF);
    *b2 = static_cast<unsigned char>(t2 & 0xFF);
}
