// The main of the three pagers: reads the text file in pieces of at most 254
// bytes and puts them on the screen, 23 rows a page, with a prompt between
// the pages.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "answer.h"
#include "pager.h"

static char line[256];    // one piece of the file
static char answer[10];   // the line typed at the prompt, never looked at
static int16_t rows_used; // rows filled on the page, 0 to 23

static void clear_screen(void)
{
    printf("\x1b[2J");
    if (pg_flush_clear)
        fflush(stdout);
}

// Rows a piece takes: one for an empty line, else its bytes (the new line
// and each tab counted as one) over 80 columns.
static int16_t rows_of(const char *s)
{
    if (strcmp(s, "\n") == 0)
        return 1;
    unsigned len = static_cast<unsigned>(strlen(s));
    return static_cast<int16_t>((len + 78) / 80);
}

int main(int argc, char **argv)
{
    FILE *fp;
    int16_t n;

    if (argc != 2) {
        printf("%s", pg_usage);
        return 1;
    }
    fp = fopen(argv[1], "r");
    if (fp == NULL) {
        printf("%sがオープンできません\n", argv[1]);
        return 1;
    }
    pg_start();
    clear_screen();
    rows_used = 0;
    while (fgets(line, 255, fp) != NULL) {
        n = rows_of(line);
        if (rows_used + n <= 23) {
            pg_put_line(line, rows_used);
            rows_used = static_cast<int16_t>(rows_used + n);
            continue;
        }
        // The page is full: the piece begins the next one.
        printf("\x1b[%d;%dH", rows_used + 1, 1);
        printf("--pgview--");
        read_answer(answer, sizeof answer);
        clear_screen();
        pg_put_line(line, 0);
        rows_used = n;
    }
    printf("\x1b[%d;%dH", rows_used + 1, 1);
    fclose(fp);
    return 0;
}
