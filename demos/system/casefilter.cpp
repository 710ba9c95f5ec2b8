// casefilter: asks on the console for upper or lower case, then copies
// standard input to standard output with every letter turned to that case.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "decimal.h"

static FILE *con;         // the keyboard: only its handle is used
static int saved_stdin;   // handle 0 as the program found it
static char answer[80];
static int16_t n;

int main(void)
{
    int c;

    con = fopen("con", "r");
    if (con == NULL) {
        fprintf(stderr, "keyboad can't open\n");
        return 1;
    }
    fprintf(stderr, "menu\n");
    fprintf(stderr, "  1: to upper\n");
    fprintf(stderr, "  2: to lower\n");
    fprintf(stderr, "  3: end\n");
    fprintf(stderr, "n=");

    // Standard input reads the keyboard while the answer is read.
    saved_stdin = dup(0);
    dup2(fileno(con), 0);
    if (fgets(answer, sizeof answer, stdin) == NULL)
        return 1;
    // What the buffer cannot hold of the line is dropped with its end.
    if (strchr(answer, '\n') == NULL)
        while ((c = getchar()) != '\n' && c != EOF)
            ;
    n = decimal(answer);
    if (n < 1 || n > 2)
        return 1;
    dup2(saved_stdin, 0);
    // An end met on the keyboard is not the end of the input.
    clearerr(stdin);

    while ((c = getchar()) != EOF) {
        if (n == 1 && c >= 'a' && c <= 'z')
            c -= 0x20;
        else if (n == 2 && c >= 'A' && c <= 'Z')
            c += 0x20;
        putchar(c);
    }
    return 0;
}
