// linecopy: every line of the input file to the output file.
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
            putline(linebuf);
        rangepost();
        nextline(linebuf);
    }
    return 0;
}
