// colpick: the blank-separated words 1, 4 and 3 of every line, in that
// order, right-aligned in columns of 4, 10 and 10.
#include <stdio.h>

#include "fieldfile.h"

int main(int argc, char **argv)
{
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange)
            printf("%4s%10s%10s\n", fieldtext[1], fieldtext[4], fieldtext[3]);
        rangepost();
        nextline(linebuf);
    }
    return 0;
}
