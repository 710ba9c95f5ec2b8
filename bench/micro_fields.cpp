// Microbenchmarks of fieldsplit in each of its modes.
#include <benchmark/benchmark.h>

#include "fieldfile.h"

namespace {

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
    split(s, "|A   |       100|       200|       300|       400|      1000|",
          "-1 4 -1 10 -1 10 -1 10 -1 10 -1 10");
}
BENCHMARK(BM_fieldsplit_blank);
BENCHMARK(BM_fieldsplit_tab);
BENCHMARK(BM_fieldsplit_comma);
BENCHMARK(BM_fieldsplit_width);

}  // namespace
