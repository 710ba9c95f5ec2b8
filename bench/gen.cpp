// Writes the benchmark's data files: deterministic, CR LF line ends, Japanese
// (Shift-JIS) and ASCII fields mixed. Usage: benchgen DIR LINES
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

// Fills one file per entry of the table in main: create opens it, then the entry's function writes
// the lines. The fillers draw their fields from words and their choices from rnd, which advances
// this one seed. A file's content therefore depends on every draw before it, so reordering the
// table or adding a draw changes the files that follow.
static uint64_t seed = 88172645463325252ull;

// An xorshift step, then the remainder, giving 0 to n - 1; n must not be 0. A nonzero seed never
// becomes 0, where it would stick.
static unsigned rnd(unsigned n)
{
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return static_cast<unsigned>(seed % n);
}

static const char *words[] = {"田中", "鈴木太郎", "東京都", "大阪", "波野", "ﾃｽﾄ", "abc", "data",
                              "x", "12345", "-42", "3.5", "表示", "ソフト", "M", "F", "名前",
                              "月曜日", "item_07", "1e3"};
static const int nwords = sizeof words / sizeof *words;

static FILE *create(const std::string &dir, const char *name)
{
    std::string path = dir + "/" + name;
    // Binary mode, so that the CR LF pairs the fillers write reach the file unchanged.
    FILE *f = fopen(path.c_str(), "wb");
    if (!f) {
        perror(path.c_str());
        exit(1);
    }
    return f;
}

static void blank(FILE *f, long lines)
{
    static const char *seps[] = {" ", "  ", "\t", " \t ", "   "};
    for (long i = 0; i < lines; i++) {
        // From 0 to 8 words; with 0 the line is empty or holds just a leading separator.
        int n = static_cast<int>(rnd(9));
        if (rnd(4) == 0)
            fputs(seps[rnd(5)], f);
        for (int k = 0; k < n; k++) {
            if (k)
                fputs(seps[rnd(5)], f);
            fputs(words[rnd(nwords)], f);
        }
        fputs("\r\n", f);
    }
}

static void comma(FILE *f, long lines)
{
    for (long i = 0; i < lines; i++) {
        int n = 1 + static_cast<int>(rnd(6));
        for (int k = 0; k < n; k++) {
            if (k)
                fputc(',', f);
            // One field in six or so stays empty, its comma still written.
            if (rnd(6))
                fputs(words[rnd(nwords)], f);
        }
        fputs("\r\n", f);
    }
}

static void tabs(FILE *f, long lines)
{
    static const char *inner[] = {"東京 都", "abc def", "1 2"};
    for (long i = 0; i < lines; i++) {
        int n = 1 + static_cast<int>(rnd(6));
        for (int k = 0; k < n; k++) {
            if (k)
                fputc('\t', f);
            unsigned r = rnd(8);
            // The tab is already out, so skipping the word leaves an empty field.
            if (r == 0)
                continue;  // an empty field
            fputs(r == 1 ? inner[rnd(3)] : words[rnd(nwords)], f);
        }
        fputs("\r\n", f);
    }
}

static void fixed(FILE *f, long lines)
{
    for (long i = 0; i < lines; i++) {
        // The precision cuts longer words and the width pads shorter ones, both in bytes, so a
        // line is 4 + 10 x n bytes, 4 to 44, before its CR LF.
        fprintf(f, "%-4.4s", words[rnd(nwords)]);
        int n = static_cast<int>(rnd(5));
        for (int k = 0; k < n; k++) {
            if (rnd(2))
                fprintf(f, "%10.10s", words[rnd(nwords)]);
            else
                fprintf(f, "%-10.10s", words[rnd(nwords)]);
        }
        fputs("\r\n", f);
    }
}

static void month(FILE *f, long lines)
{
    fputs("月度        売上      経費      雑費\r\n", f);
    // The heading counts as a line, hence the start at 1: the first row is month 2, and i = 12
    // gives month 1.
    for (long i = 1; i < lines; i++)
        fprintf(f, "%2ld月%10u%10u%10u\r\n", i % 12 + 1, rnd(100000), rnd(50000), rnd(9000));
}

static void table(FILE *f, long lines)
{
    static const char *labels[] = {"A", "BB", "CCC", "東", "D1", "x"};
    for (long i = 0; i < lines; i++) {
        // Pages of 50 lines: heading at 0, rules at 1 and 48, totals at 49, data rows at 2 to 47.
        long k = i % 50;
        if (k == 0)
            fputs("|行  |     第1期|     第2期|     第3期|     第4期|      合計|\r\n", f);
        else if (k == 1 || k == 48)
            fputs("|----+----------+----------+----------+----------+----------|\r\n", f);
        else if (k == 49)
            fputs("| 計 |          |          |          |          |          |\r\n", f);
        else
            fprintf(f, "|%3s |%10u|%-10u|%10u|%10u|          |\r\n", labels[rnd(6)], rnd(100000),
                    rnd(100000), rnd(1000), rnd(100));
    }
}

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: benchgen DIR LINES\n");
        return 1;
    }
    std::string dir = argv[1];
    long lines = atol(argv[2]);
    struct {
        const char *name;
        void (*fill)(FILE *, long);
    } files[] = {{"blank.txt", blank}, {"comma.txt", comma}, {"fixed.txt", fixed},
                 {"month.txt", month}, {"table.txt", table}, {"tabs.txt", tabs}};
    for (auto &file : files) {
        FILE *f = create(dir, file.name);
        file.fill(f, lines);
        // Buffered output may be written only here, so a full disk can first show at the close.
        if (fclose(f) != 0) {
            perror(file.name);
            return 1;
        }
    }
    return 0;
}
