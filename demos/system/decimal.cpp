/*
 * Stops at the first byte that is no digit, so "12ab" gives 12 and text without a leading number
 * 0.
 */
#include "decimal.h"

int16_t decimal(const char *s)
{
    while (*s == ' ' || *s == '\t')
        s++;
    bool minus = false;
    if (*s == '+' || *s == '-')
        minus = *s++ == '-';
    uint16_t v = 0;
    for (; *s >= '0' && *s <= '9'; s++)
        v = static_cast<uint16_t>(v * 10u + static_cast<unsigned>(*s - '0'));
    if (minus)
        v = static_cast<uint16_t>(0u - v);
    return static_cast<int16_t>(v);
}
