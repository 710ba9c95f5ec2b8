// yenfix: copies a Shift-JIS text file, doubling every 5Ch that is the second
// byte of a double-byte character.
#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

#include "dosname.h"

static FILE *fpin, *fpout;
static const char *outname;

static int sjis_lead(int c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Opening the input itself for writing would empty it before it is read.
static int same_file(FILE *in, const char *name)
{
    struct stat a, b;
    char path[4096];
    if (fstat(fileno(in), &a) != 0 || !S_ISREG(a.st_mode))
        return 0;
    if (!dos_resolve(name, path, sizeof path) || stat(path, &b) != 0)
        return 0;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A full disk must not pass for a finished copy.
static void put(int c)
{
    if (putc(c, fpout) == EOF) {
        printf("%sに書き込めません\n", outname);
        exit(1);
    }
}

int main(int argc, char *argv[])
{
    int c, t;

    if (argc != 3) {
        printf("用法: yenfix fromfile tofile\n");
        exit(1);
    }
    if ((fpin = fopen(argv[1], "r")) == NULL) {
        printf("%sがオープンできません\n", argv[1]);
        exit(1);
    }
    if (same_file(fpin, argv[2]) || (fpout = fopen(argv[2], "w")) == NULL) {
        printf("%sがオープンできません\n", argv[2]);
        exit(1);
    }
    outname = argv[2];

    while ((c = getc(fpin)) != EOF) {
        put(c);
        if (!sjis_lead(c))
            continue;
        // The byte after a first byte is its second byte, whatever it is.
        if ((t = getc(fpin)) == EOF)
            break;
        if (t == 0x5C)
            put(0x5C);
        put(t);
    }
    // Nor may a read error pass for the end of the file.
    if (ferror(fpin)) {
        printf("%sが読めません\n", argv[1]);
        exit(1);
    }
    fclose(fpin);
    if (fclose(fpout) != 0) {
        printf("%sに書き込めません\n", outname);
        exit(1);
    }
    return 0;
}
