// Microbenchmarks of fieldsplit in each of its modes.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fieldfile.h"

namespace {

// Times fieldsplit on a fixed line for each kind of spec, and on 4096 varied lines for blanks and
// commas. The spec string chooses the mode: empty, a separator character or a list of widths.
// split repeats one line, while splitlines walks through the lines made by varied. Both hand
// fieldcnt to DoNotOptimize so that the result counts as used.
void split(benchmark::State &state, const char *line, const char *spec)
{
    for (auto _ : state) {
        fieldsplit(line, spec);
        benchmark::DoNotOptimize(fieldcnt);
    }
}

void BM_fieldsplit_blank(benchmark::State &s) { split(s, "田中太郎  M \t 35   東京都 1234.5 abc", ""); }
void BM_fieldsplit_tab(benchmark::State &s) { split(s, "田中太郎\tM\t 35\t東京都\t1234.5\tabc", "\t"); }
void BM_fieldsplit_comma(benchmark::State &s) { split(s, "田中太郎,M, 35,東京都,1234.5,abc", ","); }
void BM_fieldsplit_width(benchmark::State &s)
{
    // The widths follow the line's columns: -1 falls on each bar, 4 on the label and 10 on each
    // number.
    split(s, "|A   |       100|       200|       300|       400|      1000|",
          "-1 4 -1 10 -1 10 -1 10 -1 10 -1 10");
}
// Lines that differ as the benchmark's data files do, so that no branch is
// learnt from one line split again and again: per line, into linebuf.
std::vector<std::string> varied(const char *sep)
{
    static const char *words[] = {"田中", "鈴木太郎", "東京都", "ﾃｽﾄ", "abc", "x", "12345",
                                  "-42", "3.5", "表示", "M", "1e3", "", "item_07"};
    // The seed is local, so each call starts from the same state. It must not be 0, which the
    // shifts would never leave.
    uint64_t seed = 88172645463325252ull;
    auto rnd = [&seed](unsigned n) {
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        return static_cast<unsigned>(seed % n);
    };
    std::vector<std::string> lines;
    for (int i = 0; i < 4096; i++) {
        std::string l;
        // With an empty sep the gap is one blank two times in three, otherwise blank, tab, blank.
        // The 14 in the draw is the size of words and must change with it.
        for (unsigned k = 0, n = rnd(9); k < n; k++)
            l += (k ? (sep[0] ? sep : rnd(3) ? " " : " \t ") : "") + std::string(words[rnd(14)]);
        lines.push_back(l);
    }
    return lines;
}

void splitlines(benchmark::State &state, const char *sep, const char *spec)
{
    std::vector<std::string> lines = varied(sep);
    size_t i = 0;
    for (auto _ : state) {
        const std::string &l = lines[i++ % lines.size()];
        // The extra byte is the terminating zero. The copy lies inside the timed loop, so its cost
        // is part of the result.
        memcpy(linebuf, l.c_str(), l.size() + 1);
        fieldsplit(linebuf, spec);
        benchmark::DoNotOptimize(fieldcnt);
    }
}

void BM_fieldsplit_blank_lines(benchmark::State &s) { splitlines(s, "", ""); }
void BM_fieldsplit_comma_lines(benchmark::State &s) { splitlines(s, ",", ","); }
BENCHMARK(BM_fieldsplit_blank);
BENCHMARK(BM_fieldsplit_blank_lines);
BENCHMARK(BM_fieldsplit_comma_lines);
BENCHMARK(BM_fieldsplit_tab);
BENCHMARK(BM_fieldsplit_comma);
BENCHMARK(BM_fieldsplit_width);

}  // namespace
