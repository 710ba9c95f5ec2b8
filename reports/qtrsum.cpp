// qtrsum: the lines of the first and of the second quarter of a data file,
// each list closed by its subtotals of fields 2 to 4, then the grand totals
// of fields 2 to 4 over the whole file.
#include <stdio.h>

#include "fieldfile.h"

// One quarter: every non-empty line in range is written and added up.
static void quarter(int argc, char **argv)
{
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange && linebuf[0] != '\0') {
            puts(linebuf);
            sumfields();
        }
        rangepost();
        nextline(linebuf);
    }
    printf("小計%10.f%10.f%10.f\n\n", fieldtotal[2], fieldtotal[3], fieldtotal[4]);
}

int main(int argc, char **argv)
{
    rangeset("第1四半期", "第2四半期", 1, 0);
    quarter(argc, argv);

    rangeset("第2四半期", "", 1, 0);
    sumclear();
    quarter(argc, argv);

    // The grand total: every line of the file, empty ones adding 0.
    rangeset("", "", 1, 0);
    sumclear();
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange)
            sumfields();
        rangepost();
        nextline(linebuf);
    }
    printf("合計%10.f%10.f%10.f\n\n", fieldtotal[2], fieldtotal[3], fieldtotal[4]);
    return 0;
}
