// tablesum: a ruled table reprinted with the sum of every data row and the
// column totals in its total row.
#include <cstdio>
#include <cstring>

#include "fieldfile.h"
#include "sjstring.h"

// The numbers above 0 are the cell widths in bytes: 4 for the label, then 10 for each of five
// columns.
static const char spec[] = "-1 4 -1 10 -1 10 -1 10 -1 10 -1 10";
static char headword[] = "行";
static char ruleword[] = "--";

int main(int argc, char *argv[])
{
    strcpy(fieldspec, spec);

    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange) {
            // A match anywhere in the line counts, so a row with -- in a single cell is also
            // copied and left out of the sums.
            if (strope(headword, "<<", linebuf) || strope(ruleword, "<<", linebuf)) {
                printf("%s\n", linebuf);
            } else if (strcmp(fieldtext[1], "計") == 0) {
                // Nothing is cleared here, so a second total row also covers the rows above the
                // first.
                printf("| 計 |%10.f|%10.f|%10.f|%10.f|%10.f|\n", fieldtotal[2],
                       fieldtotal[3], fieldtotal[4], fieldtotal[5],
                       fieldtotal[2] + fieldtotal[3] + fieldtotal[4] + fieldtotal[5]);
            } else {
                sumfields();
                // %3s is only a minimum: a four-byte label makes the row one column wider.
                printf("|%3s |%10s|%10s|%10s|%10s|%10.f|\n", fieldtext[1], fieldtext[2],
                       fieldtext[3], fieldtext[4], fieldtext[5],
                       fieldval[2] + fieldval[3] + fieldval[4] + fieldval[5]);
            }
        }
        rangepost();
        nextline(linebuf);
    }
    return 0;
}
