// lnlistb: lists a text file with line numbers, 20 lines from the line asked for.
// Each line is a heap copy of its own, found through a table of pointers, so at
// most 99 are listed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static char *line_ptrs[100];  // entry k points to line k; entry 0 stays empty
static int16_t n;             // lines stored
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
        if (!read_answer())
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
