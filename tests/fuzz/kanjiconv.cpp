// The one-character conversions on every byte pair: the arithmetic as given,
// both pointers on one string or on two variables, and the round trips over
// the ranges promised: every JIS X 0208 code (both bytes 21h to 7Eh), and
// every Shift-JIS code with a first byte 81h to 9Fh or E0h to EFh and a
// second byte 40h to 7Eh or 80h to FCh.
#include <cstdint>

#include "fuzzcheck.h"
#include "kanjiconv.h"

namespace {

void model_sjis_to_jis(int s1, int s2, int &j1, int &j2)
{
    j1 = s1 <= 0x9f ? (s1 - 0x71) * 2 + 1 : (s1 - 0xb1) * 2 + 1;
    int t = s2 > 0x7f ? s2 - 1 : s2;
    if (t >= 0x9e) {
        j2 = t - 0x7d;
        j1++;
    } else {
        j2 = t - 0x1f;
    }
    j1 &= 0xff;
    j2 &= 0xff;
}

void model_jis_to_sjis(int j1, int j2, int &s1, int &s2)
{
    s2 = j1 & 1 ? j2 + 0x1f : j2 + 0x7d;
    if (s2 >= 0x7f)
        s2++;
    s1 = (j1 - 0x21) / 2 + 0x81;
    if (s1 > 0x9f)
        s1 += 0x40;
    s1 &= 0xff;
    s2 &= 0xff;
}

bool jis(int b1, int b2)
{
    return b1 >= 0x21 && b1 <= 0x7e && b2 >= 0x21 && b2 <= 0x7e;
}

bool sjis(int b1, int b2)
{
    return ((b1 >= 0x81 && b1 <= 0x9f) || (b1 >= 0xe0 && b1 <= 0xef)) &&
           ((b2 >= 0x40 && b2 <= 0x7e) || (b2 >= 0x80 && b2 <= 0xfc));
}

void check_pair(unsigned char b1, unsigned char b2)
{
    int w1, w2;
    unsigned char s[3] = {b1, b2, 0};
    unsigned char x = b1, y = b2;

    model_sjis_to_jis(b1, b2, w1, w2);
    sjis_to_jis(&s[0], &s[1]);
    sjis_to_jis(&x, &y);
    FUZZ_CHECK(s[0] == w1 && s[1] == w2 && x == w1 && y == w2 && s[2] == 0);
    if (sjis(b1, b2)) {
        FUZZ_CHECK(jis(x, y));
        jis_to_sjis(&x, &y);
        FUZZ_CHECK(x == b1 && y == b2);
    }

    s[0] = x = b1;
    s[1] = y = b2;
    model_jis_to_sjis(b1, b2, w1, w2);
    jis_to_sjis(&s[0], &s[1]);
    jis_to_sjis(&x, &y);
    FUZZ_CHECK(s[0] == w1 && s[1] == w2 && x == w1 && y == w2 && s[2] == 0);
    if (jis(b1, b2)) {
        FUZZ_CHECK(sjis(x, y));
        sjis_to_jis(&x, &y);
        FUZZ_CHECK(x == b1 && y == b2);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (size_t i = 0; i + 1 < size; i += 2)
        check_pair(data[i], data[i + 1]);
    return 0;
}
