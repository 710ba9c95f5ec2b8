// Each fast path of the streams and the splitter against its plain form:
// the line-end conversions of the DOS streams and the 16-byte masks of
// fieldsplit against their byte-by-byte forms, the machine's printf
// formatting against the C library's, and the DOS-form writes into a
// stream's buffer against a model of text mode (every LF as CR LF), at any
// buffer size.
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "dos/dosfile.h"
#include "dos/format.h"
#include "dos/lineends.h"
#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "linemask.h"

namespace {

void masks(const std::string &s, char c)
{
    // Every window of 16 bytes, the input padded.
    std::string p = s + std::string(16, '\0');
    for (size_t i = 0; i + 16 <= p.size(); i++) {
        LineMask v = linemask(p.data() + i, c), b = linemask_plain(p.data() + i, c);
        FUZZ_CHECK(v.white == b.white && v.stop == b.stop && v.nul == b.nul);
    }
}

// Both conversions of the line ends, at every length of the input and, for
// writing, every room; reading also in place, as the stream does.
void lineends(const std::string &s, size_t room)
{
    std::string a(s.size() + 1, '\0'), b(s.size() + 1, '\0');
    for (bool hold : {false, true}) {
        bool ha = false, hb = false;
        size_t na = from_crlf(a.data(), s.data(), s.size(), hold ? &ha : nullptr);
        size_t nb = from_crlf_plain(b.data(), s.data(), s.size(), hold ? &hb : nullptr);
        FUZZ_CHECK(na == nb && ha == hb && a.compare(0, na, b, 0, nb) == 0);
        std::string in = s;
        bool hi = false;
        size_t ni = from_crlf(in.data(), in.data(), in.size(), hold ? &hi : nullptr);
        FUZZ_CHECK(ni == nb && hi == hb && in.compare(0, ni, b, 0, nb) == 0);
        // As a stream's read lays the bytes out: a gap before, room after.
        std::string g = std::string(CRLF_GAP, '\x55') + s + std::string(CRLF_GAP, '\n');
        bool hg = false;
        size_t ng = from_crlf_gap(g.data(), s.size(), hold ? &hg : nullptr);
        FUZZ_CHECK(ng == nb && hg == hb && g.compare(0, ng, b, 0, nb) == 0);
    }
    std::string da(room, '\0'), db(room, '\0');
    size_t ta, tb;
    size_t oa = to_crlf(da.data(), room, s.data(), s.size(), &ta);
    size_t ob = to_crlf_plain(db.data(), room, s.data(), s.size(), &tb);
    FUZZ_CHECK(oa == ob && ta == tb && da.compare(0, oa, db, 0, ob) == 0);
}

int machine_format(char *out, size_t cap, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int n = dos_format(out, cap, fmt, ap);
    va_end(ap);
    return n;
}

// One conversion with its argument, as the machine and as the C library
// format it; where the machine formats it at all, the bytes are the same.
template <typename T> void same_format(const std::string &fmt, T arg, size_t cap)
{
    char mine[256], libc[512];
    int n = machine_format(mine, cap, fmt.c_str(), arg);
    int m = snprintf(libc, sizeof libc, fmt.c_str(), arg);
    if (n < 0) {
        return;  // left to the C library
    }
    FUZZ_CHECK(m >= 0 && static_cast<size_t>(n) <= cap);
    FUZZ_CHECK(std::string(mine, static_cast<size_t>(n)) == std::string(libc, static_cast<size_t>(m)));
}

void formats(FuzzInput &in)
{
    while (in.n > 0) {
        uint8_t kind = in.byte();
        std::string flag = kind & 0x80 ? "-" : "";
        std::string width = kind & 0x40 ? std::to_string(in.byte() % 24) : "";
        std::string lit = std::string("a") + static_cast<char>('0' + kind % 10);
        size_t cap = 1 + in.byte() % 120;
        switch (kind % 5) {
        case 0: {
            std::string s = in.str().substr(0, 60);
            same_format("%" + flag + width + "s" + lit, s.c_str(), cap);
            break;
        }
        case 1:
            same_format(lit + "%" + flag + width + "d",
                        static_cast<int>(static_cast<uint32_t>(in.i16()) * (kind & 0x20 ? 65537u : 1u)), cap);
            break;
        case 2: {
            // Any bits: huge, tiny, negative zero, halves, NaN.
            uint64_t bits = 0;
            for (int k = 0; k < 8; k++)
                bits = bits << 8 | in.byte();
            double d;
            memcpy(&d, &bits, sizeof d);
            same_format("%" + flag + width + (kind & 0x20 ? ".0f" : ".f"), d, cap);
            break;
        }
        case 3: {
            // Whole numbers and halves near them, where rounding is decided.
            double d = in.i16() / 4.0 * (kind & 0x20 ? 1e5 : 1);
            same_format("%" + flag + width + ".f" + lit, d, cap);
            break;
        }
        default:
            same_format(lit + "%%" + lit + "%s", "x", cap);
            break;
        }
    }
}

// Writes the input's pieces to a DOS text stream through the fast writes and
// the C library's own functions mixed; the file must hold the model.
void writes(FuzzInput &in)
{
    int fd = memfd_create("fastpaths", 0);
    FUZZ_CHECK(fd >= 0);
    FILE *f = dos_fdopen(dup(fd), "w", false);
    FUZZ_CHECK(f != nullptr);
    // A small buffer of the given size, so that pieces cross its end.
    static char buf[256];
    size_t size = 1 + in.byte() % sizeof buf;
    setvbuf(f, buf, size < 4 ? _IONBF : _IOFBF, size);
    std::string model;
    while (in.n > 0) {
        uint8_t op = in.byte();
        std::string piece = in.str().substr(0, 300);
        bool ok = true;
        switch (op % 5) {
        case 0:
            // The quick write first, or the whole; either falls back to the
            // C library's own when it does not serve the stream.
            if (!(op & 0x40 && dos_write_quick(f, piece.data(), piece.size(), op & 0x80)) &&
                !dos_write(f, piece.data(), piece.size(), op & 0x80, &ok))
                ok = fwrite(piece.data(), 1, piece.size(), f) == piece.size() &&
                     (!(op & 0x80) || fputc('\n', f) != EOF);
            model += piece + (op & 0x80 ? "\n" : "");
            break;
        case 1:
            for (char c : piece)
                if (!(op & 0x40 && dos_putc_quick(c, f)) && !dos_putc(c, f, &ok))
                    ok = fputc(c, f) != EOF;
            model += piece;
            break;
        case 2:
            // The C library's own, then brought into DOS form.
            ok = fprintf(f, "%s|\n", piece.c_str()) >= 0;
            dos_settle(f);
            model += piece + "|\n";
            break;
        case 3: {
            int r;
            char arg[8] = "ab\ncd";
            auto call = [&](const char *fmt, ...) {
                va_list ap;
                va_start(ap, fmt);
                bool done = dos_vfprintf(f, fmt, ap, &r);
                va_end(ap);
                return done;
            };
            if (!call("%5s<%d\n", arg, static_cast<int>(op)))
                fprintf(f, "%5s<%d\n", arg, static_cast<int>(op));
            char expect[32];
            snprintf(expect, sizeof expect, "%5s<%d\n", arg, static_cast<int>(op));
            model += expect;
            break;
        }
        default:
            fflush(f);
            break;
        }
        FUZZ_CHECK(ok);
    }
    FUZZ_CHECK(fclose(f) == 0);
    std::string dos;
    for (char c : model) {
        if (c == '\n')
            dos += '\r';
        dos += c;
    }
    std::string got(static_cast<size_t>(lseek(fd, 0, SEEK_END)), '\0');
    FUZZ_CHECK(pread(fd, got.data(), got.size(), 0) == static_cast<ssize_t>(got.size()));
    close(fd);
    FUZZ_CHECK(got == dos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    std::string all(reinterpret_cast<const char *>(data), size);
    masks(all, static_cast<char>(data[0]));
    lineends(all.substr(1), data[0] % 2 ? all.size() * 2 : data[0] % 97);
    FuzzInput f(data + 1, size - 1);
    formats(f);
    FuzzInput w(data + 1, size - 1);
    writes(w);
    return 0;
}
