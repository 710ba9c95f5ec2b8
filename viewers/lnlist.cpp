// lnlist: lists a text file with line numbers, 20 lines from the line asked for.
// The lines are kept in a fixed table of slots, so at most 99 are listed.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "answer.h"

static char line_slots[100][256];  // slot k holds line k; slot 0 stays empty
static int16_t n;                  // lines stored
static char answer[10];

int main(int argc, char *argv[])
{
    if (argc != 2) {
        printf("用法: lnlist filename\n");
        return 1;
    }
    FILE *fp = fopen(argv[1], "r");
    if (fp == NULL) {
        printf("%sがオープンできません\n", argv[1]);
        return 1;
    }
    while (n < 99 && fgets(line_slots[n + 1], sizeof line_slots[0], fp) != NULL)
        n++;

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
            printf("%4d: %s", k, line_slots[k]);
    }
    fclose(fp);
    return 0;
}
