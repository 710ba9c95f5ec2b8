// lnlistc: lists a text file with line numbers, 20 lines from the line asked for.
// The lines lie back to back in one block of 20000 bytes, each ended by a NUL.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "answer.h"

enum { TEXT_SIZE = 20000 };

static char *text_block;  // start of the block
static size_t text_used;  // the end of the text, as an offset from the start
static int16_t n;         // lines stored
static char line[256];
static char answer[10];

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
        if (!read_answer(answer, sizeof answer))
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
