// Microbenchmarks of the DOS text streams: reading lines with fgets and
// writing lines with fputs, a megabyte of CR LF text at a time.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "dos/dosfile.h"

namespace {

// Builds whole lines until they reach a mebibyte, for the read benchmark, which stores them once
// in a memory file and reads them through a new stream each iteration. The write benchmark sends
// its own line to /dev/null instead. Opening and closing the stream is timed in both.
std::string text()
{
    std::string t;
    while (t.size() < (1 << 20))
        t += "田中太郎  M  35  東京都 1234.5 abc def\r\n";
    return t;
}

void BM_stream_read(benchmark::State &state)
{
    std::string t = text();
    int fd = memfd_create("bench", 0);
    if (write(fd, t.data(), t.size()) != static_cast<ssize_t>(t.size()))
        state.SkipWithError("write failed");
    char line[1024];
    for (auto _ : state) {
        // A dup shares its file offset with fd, so each pass must rewind; fclose then closes the
        // duplicate only.
        lseek(fd, 0, SEEK_SET);
        FILE *f = dos_fdopen(dup(fd), "r", false);
        while (fgets(line, sizeof line, f))
            benchmark::DoNotOptimize(line);
        fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * t.size()));
    close(fd);
}
BENCHMARK(BM_stream_read);

void BM_stream_write(benchmark::State &state)
{
    const char line[] = "田中太郎  M  35  東京都 1234.5 abc def\n";
    // sizeof counts the ending NUL, which makes up for the CR missing from the literal.
    size_t lines = (1 << 20) / sizeof line;
    for (auto _ : state) {
        FILE *f = dos_fopen("/dev/null", "w");
        for (size_t i = 0; i < lines; i++)
            fputs(line, f);
        fclose(f);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lines * sizeof line));
}
BENCHMARK(BM_stream_write);

}  // namespace
