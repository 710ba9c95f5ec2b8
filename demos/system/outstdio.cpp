// outstdio: the three screenfuls of outdirect through the buffered standard
// output stream in text mode.
#include <cstdio>

int main(void)
{
    int i;

    printf("\x1b[2J");
    fflush(stdout);
    for (i = 0; i < 1600; i++)
        putchar('a');

    printf("\x1b[2J");
    fflush(stdout);
    for (i = 0; i < 20; i++)
        printf("abcdefghijklmnopqrstuvwxyz0123456789\n");

    printf("\x1b[2J");
    fflush(stdout);
    for (i = 0; i < 20; i++)
        puts("------------------------------");
    return 0;
}
