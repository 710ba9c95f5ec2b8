// lnlistc: lists a text file with line numbers, 20 lines from the line asked for.
// The lines lie back to back in one block of 20000 bytes, each ended by a NUL.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

enum { TEXT_SIZE = 20000 };

static char *text_block;  // start of the block
static size_t text_used;  // the end of the text, as an offset from the start
static int16_t n;         // lines stored
static char line[256];
static char answer[10];

// Reads one answer line into answer, without its new line. Characters past
// the ninth are read and dropped. False at the end of the input.
static bool read_answer(void)
{
    size_t len = 0;
    int c;
    while ((c = getchar()) != EOF && c != '\n') {
        if (len < sizeof answer - 1)
            answer[len++] = static_cast<char>(c);
    }
    answer[len] = '\0';
    return c != EOF || len > 0;
}

// Blanks and tabs, a sign, then digits. The number is formed in 32 bits but
// line numbers are 16-bit ints, so only its low 16 bits, signed, count.
static int16_t answer_number(const char *s)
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
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

int main(int argc, char *argv[])
{
    if (argc != 2) {
        printf("用法: lnlistc filename\n");
        return 1;
    }
    FILE *fp = fopen(argv[1], "r");
    if (fp == NULL) {
        printf("%sがオープンできません\n", argv[1]);
        return 1;
    }
    text_block = static_cast<char *>(malloc(TEXT_SIZE));
    if (text_block == NULL) {
        printf("メモリ不足です\n");
        return 1;
    }
    while (fgets(line, sizeof line, fp) != NULL) {
        size_t s = strlen(line) + 1;
        if (text_used + s > TEXT_SIZE) {
            printf("テキストが大きすぎます");
            return 1;
        }
        memcpy(text_block + text_used, line, s);
        text_used += s;
        n++;
    }

    for (;;) {
        printf("start line no. = ");
        if (!read_answer())
            break;
        if (strcmp(answer, "e") == 0 || strcmp(answer, "E") == 0)
            break;
        int16_t i = answer_number(answer);
        // The last number of the window, i + 19, must stay within 16 bits.
        if (i <= 0 || i > 32748)
            continue;
        // Line i begins after the (i - 1)-th NUL; i = n + 1 is the end of the text.
        size_t p = 0;
        int k = 1;
        while (k < i && p < text_used) {
            if (text_block[p++] == '\0')
                k++;
        }
        if (k != i)
            continue;
        for (; k <= i + 19 && k <= n; k++) {
            printf("%4d: %s", k, text_block + p);
            p += strlen(text_block + p) + 1;
        }
    }
    fclose(fp);
    return 0;
}
