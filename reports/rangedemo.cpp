// rangedemo: the lines between "bbb" and "eee", once for each pair of the
// range filter's inclusion flags.
#include <stdio.h>

#include "fieldfile.h"

static void pass(int argc, char **argv, const char *title, int16_t startin, int16_t endin)
{
    puts(title);
    rangeset("bbb", "eee", startin, endin);
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange)
            puts(linebuf);
        rangepost();
        nextline(linebuf);
    }
}

int main(int argc, char **argv)
{
    pass(argc, argv, "---------- bbb eee 1 1", 1, 1);
    pass(argc, argv, "---------- bbb eee 0 0", 0, 0);
    pass(argc, argv, "---------- bbb eee 1 0", 1, 0);
    pass(argc, argv, "---------- bbb eee 0 1", 0, 1);
    return 0;
}
