/*
 * Reads a typed line into the caller's buffer and turns such text into a number.
 */
#include "answer.h"

#include <cstdio>

bool read_answer(char *answer, size_t size)
{
    size_t len = 0;
    int c;
    while ((c = getchar()) != EOF && c != '\n') {
        if (len < size - 1)
            answer[len++] = static_cast<char>(c);
    }
    answer[len] = '\0';
    // An empty line still counts, as does unended text before end of input.
    return c != EOF || len > 0;
}

int16_t answer_number(const char *s)
{
    while (*s == ' ' || *s == '\t')
        s++;
    bool minus = false;
    if (*s == '+' || *s == '-')
        minus = *s++ == '-';
    uint32_t v = 0;
    while (*s >= '0' && *s <= '9')
        v = v * 10 + static_cast<uint32_t>(*s++ - '0');
    if (minus)
        v = 0 - v;
    // 65537 gives 1, 40000 gives -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}
