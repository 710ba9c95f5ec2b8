// Files, lines and options of the field file library.
#include "fieldfile.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "dosname.h"
#include "fail.h"

FILE *infile;
int16_t inopened;
char inname[80];
FILE *outfile;
int16_t outopened;
char outname[80];
char dfltin[80];
char dfltout[80];

char linebuf[1024];
int16_t linelen;
int32_t lineno;
int16_t eofflag;

static const char msg_busyread[] = "\n\a%sは読込用にｵｰﾌﾟﾝされている\n";
static const char msg_nowrite[] = "\n\a%sが書込用にｵｰﾌﾟﾝできない\n";
static const char msg_busywrite[] = "\n\a%sは書込用にｵｰﾌﾟﾝされている\n";
static const char msg_noread[] = "\n\a%sが読込用にｵｰﾌﾟﾝできない\n";
static const char msg_noin[] = "\n\a読込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n";
static const char msg_noout[] = "\n\a書込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n";
static const char msg_badwrite[] = "\aﾌｧｲﾙ書込ができない\n";
static const char msg_longname[] = "\n\aﾌｧｲﾙ名が長すぎる(79文字まで)\n%s\n";

static int16_t watching;  // the end-of-program check is registered

void fieldfail(const char *fmt, const char *arg)
{
    printf(fmt, arg);
    exit(1);
}

// Buffered output fails only when it is written out: at a normal end of the
// program the output file is flushed here, so that a write error never
// passes for success (standard output the machine checks at its end). An
// end with a failure already reported checks nothing more.
static void endcheck(int status, void *)
{
    if (status != 0)
        return;
    if (outopened && (fflush(outfile) != 0 || ferror(outfile))) {
        printf("%s", msg_badwrite);
        fflush(stdout);
        _exit(1);
    }
}

static void watch(void)
{
    if (!watching) {
        watching = 1;
        on_exit(endcheck, nullptr);
    }
}

int16_t samefile(const char *a, const char *b)
{
    if (dos_is_con(a) || dos_is_con(b))
        return 0;
    char pa[4096], pb[4096];
    struct stat sa, sb;
    if (!dos_resolve(a, pa, sizeof pa) || !dos_resolve(b, pb, sizeof pb))
        return 0;
    if (stat(pa, &sa) != 0 || stat(pb, &sb) != 0)
        return 0;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The open file of the other direction, by the exact name (the console "con"
// exempt) or reached by another spelling.
static int16_t clash(const char *name, const char *other)
{
    if (strcmp(other, "con") == 0)
        return 0;
    return strcmp(name, other) == 0 || samefile(name, other);
}

void closeout(void)
{
    if (outopened) {
        outopened = 0;
        if (fclose(outfile) != 0)
            fieldfail("%s", msg_badwrite);
    }
}

void openout(const char *name)
{
    closeout();
    if (strlen(name) >= sizeof outname)
        fieldfail(msg_longname, name);
    if (inopened == 1 && clash(name, inname))
        fieldfail(msg_busyread, name);
    outfile = fopen(name, "w");
    if (!outfile)
        fieldfail(msg_nowrite, name);
    strcpy(outname, name);
    outopened = 1;
    watch();
}

void closein(void)
{
    if (inopened) {
        fclose(infile);
        inopened = 0;
    }
}

void openin(const char *name)
{
    closein();
    if (strlen(name) >= sizeof inname)
        fieldfail(msg_longname, name);
    if (outopened == 1 && clash(name, outname))
        fieldfail(msg_busywrite, name);
    infile = fopen(name, "r");
    if (!infile)
        fieldfail(msg_noread, name);
    strcpy(inname, name);
    inopened = 1;
    lineno = 0;
    watch();
}

// One read of at most size - 1 bytes; the LF that ends it is dropped.
static void readline(char *buf, int size)
{
    if (fgets(buf, size, infile)) {
        size_t len = strlen(buf);
        if (len > 0 && buf[len - 1] == '\n')
            buf[--len] = '\0';
        eofflag = 0;
        linelen = static_cast<int16_t>(len);
    } else {
        // A read error is no end of the file: what was read so far is not
        // the whole input, and must not pass for it.
        if (ferror(infile))
            fieldfail(msg_noread, inname);
        eofflag = -1;
        linelen = static_cast<int16_t>(strlen(buf));
    }
    if (lineno < INT32_MAX)
        lineno++;
}

void nextline(char *buf)
{
    if (inopened == 0)
        fieldfail("%s", msg_noin);
    readline(buf, 1024);
}

void nextlinen(char *buf, int16_t size)
{
    // Reading no input would crash; it ends the program as nextline does.
    if (inopened == 0)
        fieldfail("%s", msg_noin);
    readline(buf, size);
}

int16_t puttext(const char *s)
{
    if (outopened == 0)
        fieldfail("%s", msg_noout);
    size_t len = strlen(s);
    if (fwrite(s, 1, len, outfile) != len)
        fieldfail("%s", msg_badwrite);
    return static_cast<int16_t>(len);
}

int16_t putline(const char *s)
{
    puttext(s);
    if (fputc('\n', outfile) == EOF)
        fieldfail("%s", msg_badwrite);
    return 1;
}

static int16_t isopt(const char *arg, char lower)
{
    return arg[0] == '-' && (arg[1] == lower || arg[1] == lower - 'a' + 'A');
}

void openargs(int argc, char *argv[])
{
    if (dfltin[0] != '\0') {
        openin(dfltin);
    } else {
        for (int i = 1; i < argc; i++)
            if (isopt(argv[i], 'r'))
                openin(argv[i] + 2);
    }
    if (dfltout[0] != '\0') {
        openout(dfltout);
    } else {
        for (int i = 1; i < argc; i++)
            if (isopt(argv[i], 'w'))
                openout(argv[i] + 2);
    }
}

int16_t wordsplit(char *s, char *out[], int16_t max)
{
    int n = 0;
    if (s[0] == '\0' || max < 1)
        return 0;
    for (;;) {
        while (*s == ' ')
            s++;
        if (*s == '\0')
            return static_cast<int16_t>(n);
        // The word past the last one stored is ended in place all the same.
        if (n < max)
            out[n] = s;
        n++;
        while (*s != ' ' && *s != '\0')
            s++;
        if (*s != '\0')
            *s++ = '\0';
        if (n > max)
            return max;
    }
}
