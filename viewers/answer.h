// The answer typed at a viewer's prompt.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads one line of standard input into answer (size bytes, its NUL
// included), without its new line. Read byte by byte, so a NUL typed in the
// line cannot make the next line count as its rest; characters past the
// buffer are read and dropped. False at the end of the input.
bool read_answer(char *answer, size_t size);

// Blanks and tabs, a sign, then digits. The number is formed in 32 bits but
// line numbers are 16-bit ints, so only its low 16 bits, signed, count.
int16_t answer_number(const char *s);
