// tablefix: a ruled table recomputed in place. The table is first copied to
// the work file TMP.TXT and then rewritten from that copy, so TMP.TXT keeps
// the table as it was before the run.
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "fieldfile.h"
#include "sjstring.h"

static const char spec[] = "-1 4 -1 10 -1 10 -1 10 -1 10 -1 10";
static const char workname[] = "TMP.TXT";
static char headword[] = "行";
static char ruleword[] = "--";

// Reported once and ended at once: the field file library's own check of
// the output at the program's end would report a failed write a second time.
static void fail(const char *fmt, const char *arg)
{
    printf(fmt, arg);
    fflush(stdout);
    _exit(1);
}

static void writefail(void)
{
    fail("%s", "\aﾌｧｲﾙ書込ができない\n");
}

// A read error ends the line loop like the end of the file; a copy that
// stopped there is not the whole table.
static void readcheck(void)
{
    if (ferror(infile))
        fail("\n\a%sが読込用にｵｰﾌﾟﾝできない\n", inname);
}

static void fixline(void)
{
    if (strope(headword, "<<", linebuf) || strope(ruleword, "<<", linebuf)) {
        putline(linebuf);
    } else if (strcmp(fieldtext[1], "計") == 0) {
        if (fprintf(outfile, "| 計 |%10.f|%10.f|%10.f|%10.f|%10.f|\n", fieldtotal[2],
                    fieldtotal[3], fieldtotal[4], fieldtotal[5],
                    fieldtotal[2] + fieldtotal[3] + fieldtotal[4] + fieldtotal[5]) < 0)
            writefail();
    } else {
        sumfields();
        if (fprintf(outfile, "|%3s |%10s|%10s|%10s|%10s|%10.f|\n", fieldtext[1],
                    fieldtext[2], fieldtext[3], fieldtext[4], fieldtext[5],
                    fieldval[2] + fieldval[3] + fieldval[4] + fieldval[5]) < 0)
            writefail();
    }
}

int main(int argc, char *argv[])
{
    strcpy(fieldspec, spec);
    strcpy(dfltout, workname);

    // Pass 1: the table copied unchanged into the work file.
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
    readcheck();

    strcpy(dfltout, inname);
    strcpy(dfltin, workname);
    closein();
    closeout();

    // Pass 2: the work file read back, the recomputed table written over the
    // table file.
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        fieldsplit(linebuf, fieldspec);
        rangepre();
        if (inrange)
            fixline();
        rangepost();
        nextline(linebuf);
    }
    readcheck();
    return 0;
}
