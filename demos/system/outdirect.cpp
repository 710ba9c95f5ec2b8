// outdirect: three screenfuls through MS-DOS direct console output, one
// character a call, each after a screen clear.
#include <cstdio>

#include "conio.h"
#include "dos.h"
#include "conio.h"

static void direct_out(char c)
{
    union REGS r = {};

    r.h.ah = 0x06;
    r.h.dl = static_cast<uint8_t>(c);
    intdos(&r, &r);
}

int main(void)
{
    int i;

    printf("\x1b[2J");
    fflush(stdout);
    for (i = 0; i < 1600; i++)
        direct_out('a');

    printf("\x1b[2J");
    fflush(stdout);
    for (i = 0; i < 20; i++)
        cprintf("abcdefghijklmnopqrstuvwxyz0123456789\r\n");

    printf("\x1b[2J");
    fflush(stdout);
    for (i = 0; i < 20; i++)
        cputs("------------------------------\r\n");
    return 0;
}
