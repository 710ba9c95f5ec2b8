// lnlistb: lists a text file with line numbers, 20 lines from the line asked for.
// Each line is a heap copy of its own, found through a table of pointers, so at
// most 99 are listed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "answer.h"

static char *line_ptrs[100];  // entry k points to line k; entry 0 stays empty
static int16_t n;             // lines stored
static char line[256];
static char answer[10];

int main(int argc, char *argv[])
{
    if (argc != 2) {
        printf("用法: lnlistb filename\n");
        return 1;
    }
    FILE *fp = fopen(argv[1], "r");
    if (fp == NULL) {
        printf("%sがオープンできません\n", argv[1]);
        return 1;
    }
    while (n < 99 && fgets(line, sizeof line, fp) != NULL) {
        size_t s = strlen(line) + 1;
        char *copy = static_cast<char *>(malloc(s));
        if (copy == NULL) {
            printf("メモリ不足です\n");
            return 1;
        }
        memcpy(copy, line, s);
        line_ptrs[++n] = copy;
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
        for (int k = i; k <= i + 19 && k <= n; k++)
            printf("%4d: %s", k, line_ptrs[k]);
    }
    fclose(fp);
    return 0;
}
