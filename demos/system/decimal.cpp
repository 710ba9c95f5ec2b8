/*
 * Reads the number at the start of a string; with no digit after the blanks and sign the result is
 * 0.
 */
#include "decimal.h"

int16_t decimal(const char *s)
{
    long v = 0;
    int sign = 1;

    while (*s == ' ' || *s == '\t')
        s++;
    if (*s == '+' || *s == '-')
        sign = *s++ == '-' ? -1 : 1;
    // Digits past 32768 are skipped but not added, so v never exceeds 327689 and cannot overflow.
    for (; *s >= '0' && *s <= '9'; s++)
        if (v <= 32768)
            v = v * 10 + (*s - '0');
    v *= sign;
    if (v > 32767)
        v = 32767;
    if (v < -32768)
        v = -32768;
    return static_cast<int16_t>(v);
}
