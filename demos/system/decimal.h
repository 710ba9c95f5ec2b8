// The number a menu answer gives, as the standard decimal conversion reads it.
#pragma once
#include <cstdint>

// Blanks and tabs, a sign, then digits, held to 16 bits: a number that does
// not fit is taken as the nearest one that does (atoi's overflow would be
// undefined).
int16_t decimal(const char *s);
