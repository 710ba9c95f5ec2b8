// jisround: one character from Shift-JIS to JIS and back.
#include <cstdio>

#include "kanjiconv.h"

// Converts one character in place and back, printing its bytes at each step: 88 9F becomes 30 21,
// then 88 9F again.
int main(void)
{
    // Room for two bytes and the NUL; a three-byte UTF-8 literal would not fit.
    char ss[3] = "亜";
    unsigned char *b1 = reinterpret_cast<unsigned char *>(&ss[0]);
    unsigned char *b2 = reinterpret_cast<unsigned char *>(&ss[1]);

    printf("string=%s\n", ss);
    printf("シフトJIS1=%X  シフトJIS2=%X\n", static_cast<unsigned>(*b1), static_cast<unsigned>(*b2));
    sjis_to_jis(b1, b2);
    printf("JIS1=%X  JIS2=%X\n", static_cast<unsigned>(*b1), static_cast<unsigned>(*b2));
    jis_to_sjis(b1, b2);
    printf("シフトJIS1=%X  シフトJIS2=%X\n", static_cast<unsigned>(*b1), static_cast<unsigned>(*b2));
    return 0;
}
