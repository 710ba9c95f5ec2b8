// pickrows: two lists from a table of persons, the men and the persons
// named 波野; comment lines (first non-blank byte an apostrophe) are passed
// over, and the header line heads both lists.
#include <stdio.h>
#include <string.h>

#include "fieldfile.h"
#include "sjstring.h"

static char surname[] = "波野";

int main(int argc, char **argv)
{
    fputs("--------男性だけのリスト--------\n", stdout);
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange && topchar(linebuf) != '\'') {
            if (strcmp(fieldtext[1], "名前") == 0)
                puts(linebuf);
            if (strcmp(fieldtext[2], "M") == 0)
                puts(linebuf);
        }
        rangepost();
        nextline(linebuf);
    }

    fputs("--------波野だけのリスト--------\n", stdout);
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange && topchar(linebuf) != '\'') {
            if (strcmp(fieldtext[1], "名前") == 0)
                puts(linebuf);
            if (strope(surname, "<<", fieldtext[1]))
                puts(linebuf);
        }
        rangepost();
        nextline(linebuf);
    }
    return 0;
}
