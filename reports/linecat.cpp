// linecat: every line of the input file on standard output.
#include <cstdio>

#include "fieldfile.h"

int main(int argc, char *argv[])
{
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange)
            printf("%s\n", linebuf);
        rangepost();
        nextline(linebuf);
    }
    return 0;
}
