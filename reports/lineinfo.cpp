// lineinfo: number, field count, length and text of every line, then the
// name of the input file.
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
            printf("行番号:%d ﾌｨｰﾙﾄﾞ数:%d 行長さ:%2d [%s]\n", lineno, fieldcnt, linelen, linebuf);
        rangepost();
        nextline(linebuf);
    }
    printf("使用した読込ﾌｧｲﾙ:%s\n", inname);
    return 0;
}
