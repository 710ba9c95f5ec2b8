// monthsum: a monthly table reprinted with each row's sum of its three
// amounts appended, closed by the grand totals.
#include <stdio.h>
#include <string.h>

#include "fieldfile.h"

int main(int argc, char **argv)
{
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange) {
            fputs(linebuf, stdout);
            if (strcmp(fieldtext[1], "月度") == 0)
                fputs("      合計\n", stdout);
            else
                printf("%10.f\n", fieldval[2] + fieldval[3] + fieldval[4]);
            sumfields();
        }
        rangepost();
        nextline(linebuf);
    }
    printf("総計%10.f%10.f%10.f%10.f\n", fieldtotal[2], fieldtotal[3], fieldtotal[4],
           fieldtotal[2] + fieldtotal[3] + fieldtotal[4]);
    return 0;
}
