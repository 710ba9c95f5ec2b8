// Lengths inside the library are 16-bit like every integer of its interface.
// A string longer than 32767 bytes counts as 32767 long, so that no offset
// computed from a length turns negative and points before the string.
#pragma once
#include <stdint.h>
#include <string.h>

static inline int16_t len16(const char *s)
{
    size_t n = strlen(s);
    return n > INT16_MAX ? INT16_MAX : (int16_t)n;
}
