// fixcols: the first four columns of every line (bytes 1-4, 5-14, 15-24,
// 25-34), each right-aligned in brackets.
#include <stdio.h>
#include <string.h>

#include "fieldfile.h"

int main(int argc, char **argv)
{
    strcpy(fieldspec, "4 10 10 10");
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
