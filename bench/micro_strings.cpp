// Microbenchmarks of the string library on a typical data line.
#include <benchmark/benchmark.h>
#include <cstring>

#include "sjstring.h"

namespace {

// Times delspc, instr and replace on one line with runs of blanks and double-byte text. The two
// that edit their argument get a fresh copy on each pass, and that copy is timed with them.
const char line[] = "  田中太郎   M   35   東京都千代田区   1234.5   abc  \t def  表示  ";

void BM_delspc(benchmark::State &state)
{
    char buf[1024];
    for (auto _ : state) {
        memcpy(buf, line, sizeof line);
        delspc(buf, static_cast<int16_t>(state.range(0)));
        benchmark::DoNotOptimize(buf);
    }
}
// Runs once for each mode from 0 to 5, both included; range(0) is the mode.
BENCHMARK(BM_delspc)->DenseRange(0, 5);

void BM_instr(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(instr(line, "表示"));
}
BENCHMARK(BM_instr);

void BM_replace(benchmark::State &state)
{
    char buf[1024];
    for (auto _ : state) {
        memcpy(buf, line, sizeof line);
        benchmark::DoNotOptimize(replace(buf, "  ", "___"));
    }
}
BENCHMARK(BM_replace);

}  // namespace
