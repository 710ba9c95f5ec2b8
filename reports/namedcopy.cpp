// namedcopy: the lines of adt1.txt to out.txt; -r and -w replace either file.
#include "fieldfile.h"

int main(int argc, char *argv[])
{
    openin("adt1.txt");
    openout("out.txt");
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange)
            putline(linebuf);
        rangepost();
        nextline(linebuf);
    }
    return 0;
}
