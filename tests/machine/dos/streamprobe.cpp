// Shows what a program of the machine sees through its standard streams.
//   streamprobe dump NAME     bytes read by getc from NAME ("-": standard input)
//   streamprobe lines NAME    lines read by fgets into a 1024-byte buffer
//   streamprobe write NAME T  writes the text T to NAME ("-": standard output)
//   streamprobe writes NAME W  writes through the output function W ("-":
//                             standard output): the same text by each
#include <cstdio>
#include <cstring>
#include <string>

// The text "writes" writes: line ends in the middle and at the end of the
// pieces, numbers, and a long line that crosses the stream's buffer.
static void write_by(FILE *f, const char *how)
{
    static const char *pieces[] = {"one\n", "", "two\nthree", "\n", "x\ny\n\n"};
    std::string big(70000, 'b');
    big += '\n';
    std::string w = how;
    for (int round = 0; round < 2; round++) {
        for (const char *p : pieces) {
            if (w == "fputs")
                fputs(p, f);
            else if (w == "fwrite")
                fwrite(p, 1, strlen(p), f);
            else if (w == "putc")
                for (const char *c = p; *c; c++)
                    putc(*c, f);
            else if (w == "fputc")
                for (const char *c = p; *c; c++)
                    fputc(*c, f);
            else if (w == "printf")  // the machine's formats and the C library's
                fprintf(f, "%s|%5d|%-4s|%3.f|%x|%5.2f\n", p, 42, "ab", 2.5, 255, 1.25);
        }
        if (w == "printf")
            fprintf(f, "%s", big.c_str());
        else
            fwrite(big.data(), 1, big.size(), f);
    }
}

static FILE *open_in(const char *name)
{
    return strcmp(name, "-") == 0 ? stdin : fopen(name, "r");
}

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    if (strcmp(argv[1], "dump") == 0) {
        FILE *f = open_in(argv[2]);
        if (!f) {
            printf("cannot open\n");
            return 1;
        }
        int c;
        while ((c = getc(f)) != EOF)
            printf("%02X ", c);
        printf("EOF\n");
    } else if (strcmp(argv[1], "lines") == 0) {
        FILE *f = open_in(argv[2]);
        if (!f) {
            printf("cannot open\n");
            return 1;
        }
        char buf[1024];
        while (fgets(buf, sizeof buf, f))
            printf("%zu:%s|\n", strlen(buf), buf);
        printf("EOF\n");
    } else if (strcmp(argv[1], "write") == 0 && argc == 4) {
        FILE *f = strcmp(argv[2], "-") == 0 ? stdout : fopen(argv[2], "w");
        if (!f) {
            printf("cannot open\n");
            return 1;
        }
        fputs(argv[3], f);
        if (fclose(f) != 0)
            return 1;
    } else if (strcmp(argv[1], "writes") == 0 && argc == 4) {
        FILE *f = strcmp(argv[2], "-") == 0 ? stdout : fopen(argv[2], "w");
        if (!f) {
            printf("cannot open\n");
            return 1;
        }
        write_by(f, argv[3]);
        if (fclose(f) != 0)
            return 1;
    } else {
        return 2;
    }
    return 0;
}
