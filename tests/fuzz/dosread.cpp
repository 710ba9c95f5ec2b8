// The DOS stream reader against a model of text mode: input ends at the first
// Ctrl-Z, every CR LF pair reads as LF, and nothing else changes, whatever the
// stream's buffer size (first byte of the input).
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "dos/dosfile.h"
#include "fuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    size_t bufsize = 1 + data[0] % 64;
    std::string in(reinterpret_cast<const char *>(data + 1), size - 1);

    std::string model;
    size_t end = in.find('\x1A');
    std::string text = in.substr(0, end);
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        model += text[i];
    }

    int fd = memfd_create("dosread", 0);
    FUZZ_CHECK(fd >= 0);
    FUZZ_CHECK(write(fd, in.data(), in.size()) == static_cast<ssize_t>(in.size()));
    lseek(fd, 0, SEEK_SET);
    FILE *f = dos_fdopen(fd, "r", false);
    FUZZ_CHECK(f != nullptr);
    setvbuf(f, nullptr, _IOFBF, bufsize);
    std::string got;
    char buf[97];
    size_t n;
    while ((n = fread(buf, 1, 1 + (got.size() % sizeof buf), f)) > 0)
        got.append(buf, n);
    FUZZ_CHECK(got == model);
    fclose(f);
    return 0;
}
