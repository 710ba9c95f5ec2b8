// tablefix: a ruled table recomputed in place. The table is first copied to
// the work file TMP.TXT and then rewritten from that copy, so TMP.TXT keeps
// the table as it was before the run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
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

// The table is refused, before the work file is made, when the library's
// reads could not bring all of it into TMP.TXT and back: a Ctrl-Z ends the
// input, a NUL ends a line's text, and a read takes at most 1023 bytes, line
// end included, so a longer line comes as two rows. A Ctrl-Z as the very
// last byte is the usual end of a DOS file.
static const char msg_ctrlz[] = "\n\a%sは書換できない(%ld行目にCtrl-Zがある)\n";
static const char msg_nul[] = "\n\a%sは書換できない(%ld行目にNULがある)\n";
static const char msg_long[] = "\n\a%sは書換できない(%ld行目が1022ﾊﾞｲﾄを超える)\n";

static void checktable(const char *name)
{
    // Only a file can be kept; the console or a pipe is never read twice.
    struct stat st;
    if (stat(name, &st) == 0 && !S_ISREG(st.st_mode))
        return;
    FILE *f = fopen(name, "rb");
    if (!f)
        return;  // the copy reports it
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        fclose(f);
        return;
    }
    static char buf[65536];
    const char *why = nullptr;
    long line = 1;
    long len = 0;       // bytes of the line so far, a CR before its LF included
    bool cr = false;    // the byte before was a CR
    bool ctrlz = false;
    size_t n;
    while (!why && (n = fread(buf, 1, sizeof buf, f)) > 0) {
        for (size_t i = 0; i < n && !why; i++) {
            char c = buf[i];
            if (ctrlz)
                why = msg_ctrlz;
            else if (c == '\x1a')
                ctrlz = true;
            else if (c == '\0')
                why = msg_nul;
            else if (c == '\n' && len - cr > 1022)
                why = msg_long;
            else if (c == '\n')
                line++, len = 0;
            else
                len++;
            cr = c == '\r';
        }
    }
    if (!why && len > 1022)
        why = msg_long;
    // A read error is left to the copy, which reports it.
    fclose(f);
    if (why) {
        printf(why, name, line);
        exit(1);
    }
}

// The table that openargs will open: the name of the last -r, unless the
// library refuses one of them first or the table is the work file itself.
static void checkargs(int argc, char *argv[])
{
    const char *table = nullptr;
    for (int i = 1; i < argc; i++) {
        if (argv[i][0] != '-' || (argv[i][1] != 'r' && argv[i][1] != 'R'))
            continue;
        if (table) {
            FILE *f = fopen(table, "r");
            if (!f)
                return;
            fclose(f);
        }
        table = argv[i] + 2;
        if (strlen(table) >= sizeof inname)
            return;
    }
    if (table && strcmp(table, workname) != 0 && !samefile(table, workname))
        checktable(table);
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
    checkargs(argc, argv);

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
