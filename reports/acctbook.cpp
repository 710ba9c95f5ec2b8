// acctbook: the household account book with a running balance, then the
// lists of three expense items, each closed by its subtotal.
#include <cstdio>
#include <cstring>

#include "fieldfile.h"
#include "sjstring.h"

static char headword[] = "月日";
static char ruleword[] = "----";

static const char *titles[3] = {
    "\n------------ 食費リスト --------------",
    "\n------------ 通信費リスト ------------",
    "\n------------ 交際費リスト ------------",
};
static const char *items[3] = {"食費", "通信費", "交際費"};

int main(int argc, char *argv[])
{
    strcpy(fieldspec, "8 10 10 10");

    // The book: header and rule lines widened, entries reprinted with the
    // balance after them.
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange) {
            if (strope(headword, "<<", linebuf)) {
                printf("%s      残高\n", linebuf);
            } else if (strope(ruleword, "<<", linebuf)) {
                printf("%s----------\n", linebuf);
            } else {
                sumfields();
                printf("%-8s%-10s%10s%10s%10.f\n", fieldtext[1], fieldtext[2],
                       fieldtext[3], fieldtext[4], fieldtotal[3] - fieldtotal[4]);
            }
        }
        rangepost();
        nextline(linebuf);
    }
    printf("        合計      %10.f%10.f%10.f\n", fieldtotal[3], fieldtotal[4],
           fieldtotal[3] - fieldtotal[4]);

    // One list per item: the entries of exactly that item, then their expenses.
    for (int i = 0; i < 3; i++) {
        printf("%s\n", titles[i]);
        sumclear();
        openargs(argc, argv);
        rangeinit();
        nextline(linebuf);
        while (eofflag != -1) {
            fieldsplit(linebuf, fieldspec);
            rangepre();
            if (inrange && strcmp(fieldtext[2], items[i]) == 0) {
                printf("%s\n", linebuf);
                sumfields();
            }
            rangepost();
            nextline(linebuf);
        }
        printf("        小計                %10.f\n", fieldtotal[4]);
    }
    return 0;
}
