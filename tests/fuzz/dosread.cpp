// The DOS stream reader against a model of text mode: input ends at the first
// Ctrl-Z, every CR LF pair reads as LF, and nothing else changes, whatever the
// stream's buffer size (from the first byte of the input; 0 unbuffered), read by
// fread, by the machine's fgets (its quick form or the whole) and by getc in
// turn.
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
    // Small buffers, and a few large enough for the reads that convert in
    // blocks.
    size_t bufsize = data[0] < 195 ? data[0] % 65 : 128 + 3 * (data[0] - 195);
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
    bool nul = model.find('\0') != std::string::npos;
    static char fbuf[320];
    setvbuf(f, bufsize ? fbuf : nullptr, bufsize ? _IOFBF : _IONBF, bufsize);
    std::string got;
    char buf[97];
    for (unsigned step = 0;; step++) {
        size_t want = 1 + (got.size() % (sizeof buf - 1));
        if (step % 3 == 0) {
            size_t n = fread(buf, 1, want, f);
            if (n == 0)
                break;
            got.append(buf, n);
        } else if (step % 3 == 1 && !nul) {
            // A line ends at its LF or after want bytes (with a NUL in the
            // input, its length would not show).
            // Every other time the quick read first, which reads a whole
            // line or leaves the stream as it was.
            char *r = buf;
            if (step % 2 || !dos_fgets_quick(buf, static_cast<int>(want + 1), f))
                FUZZ_CHECK(dos_fgets(buf, static_cast<int>(want + 1), f, &r));
            if (!r)
                break;
            size_t n = strlen(buf);
            FUZZ_CHECK(n == want || buf[n - 1] == '\n' || got.size() + n == model.size());
            got.append(buf, n);
        } else {
            int c = getc(f);
            if (c == EOF)
                break;
            got += static_cast<char>(c);
        }
    }
    FUZZ_CHECK(got == model);
    fclose(f);
    return 0;
}
