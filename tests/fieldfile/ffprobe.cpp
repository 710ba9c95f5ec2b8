// ffprobe MODE [ARGS] [-r... -w...]: drives the field file library for tests.
//   split SPEC   every line split by SPEC: "count:[field]...", -r input;
//                with -w, every line is put there first
//   passes       two passes putting "N:line" to the -w output
//   range S E SI EI  the lines in range between the markers S and E
//   linen SIZE   every read of nextlinen with SIZE, in brackets
//   put TEXT     puttext of TEXT, prints what it returned
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fieldfile.h"

static void loop(int argc, char *argv[], const char *spec, int pass)
{
    openargs(argc, argv);
    rangeinit();
    nextline(linebuf);
    while (eofflag != -1) {
        if (pass == 0 && outopened)
            puttext(linebuf);
        fieldsplit(linebuf, spec);
        rangepre();
        if (inrange) {
            if (pass > 0) {
                char tag[16];
                snprintf(tag, sizeof tag, "%d:", pass);
                puttext(tag);
                putline(linebuf);
            } else {
                printf("%d:", fieldcnt);
                for (int i = 1; i <= fieldcnt; i++)
                    printf("[%s]", fieldtext[i]);
                printf("\n");
            }
        }
        rangepost();
        nextline(linebuf);
    }
}

int main(int argc, char *argv[])
{
    if (argc < 2)
        return 2;
    const char *mode = argv[1];
    if (strcmp(mode, "split") == 0 && argc >= 3) {
        loop(argc, argv, argv[2], 0);
    } else if (strcmp(mode, "passes") == 0) {
        loop(argc, argv, fieldspec, 1);
        closein();
        closeout();
        loop(argc, argv, fieldspec, 2);
    } else if (strcmp(mode, "range") == 0 && argc >= 6) {
        rangeset(argv[2], argv[3], static_cast<int16_t>(atoi(argv[4])),
                 static_cast<int16_t>(atoi(argv[5])));
        loop(argc, argv, fieldspec, 0);
    } else if (strcmp(mode, "linen") == 0 && argc >= 3) {
        static char buf[1024];
        int16_t size = static_cast<int16_t>(atoi(argv[2]));
        openargs(argc, argv);
        for (nextlinen(buf, size); eofflag != -1; nextlinen(buf, size))
            printf("[%s]\n", buf);
    } else if (strcmp(mode, "put") == 0 && argc >= 3) {
        openargs(argc, argv);
        int16_t n = puttext(argv[2]);
        printf("%d\n", n);
    } else {
        return 2;
    }
    return 0;
}
