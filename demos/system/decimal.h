// The number a menu answer gives, as the standard decimal conversion of the
// 16-bit run time read it.
#pragma once
#include <cstdint>

// Blanks and tabs, a sign, then digits. The run time's int was 16 bits: the
// number keeps its low 16 bits, read as signed ("65548" is 12), worked out
// in unsigned arithmetic so that no overflow is undefined.
int16_t decimal(const char *s);
