// Shows what a program of the machine sees through its standard streams.
//   streamprobe dump NAME     bytes read by getc from NAME ("-": standard input)
//   streamprobe lines NAME    lines read by fgets into a 1024-byte buffer
//   streamprobe write NAME T  writes the text T to NAME ("-": standard output)
#include <cstdio>
#include <cstring>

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
    } else {
        return 2;
    }
    return 0;
}
