// tabcols: the first four tab-separated fields of every line, each
// right-aligned in brackets.
#include <stdio.h>
#include <string.h>

#include "fieldfile.h"

int main(int argc, char **argv)
{
    strcpy(fieldspec, "\t");
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange)
            printf("[%4s][%8s][%8s][%8s]\n", fieldtext[1], fieldtext[2], fieldtext[3],
                   fieldtext[4]);
        rangepost();
        nextline(linebuf);
    }
    return 0;
}
