// The layout operations on arbitrary bytes and widths, each in a block of
// exactly the room its caller must give, against models of the operations.
// Only strlenset minds double-byte characters; the others count bytes.
#include <cstdint>
#include <string>

#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "sjstring.h"

namespace {

std::string trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (e > 0 && white(s[e - 1]))
        e--;
    while (b < e && white(s[b]))
        b++;
    return s.substr(b, e - b);
}

std::string model_strlenset(const std::string &s, int n)
{
    if (static_cast<int>(s.size()) < n)
        return s + std::string(n - s.size(), ' ');
    if (n < 0)
        return s;
    std::string r = s.substr(0, n);
    if (n > 0 && classes(s)[n - 1] == 1)
        r[n - 1] = ' ';
    return r;
}

// Room for a string of `len` bytes and its NUL.
size_t room(long len)
{
    return len < 0 ? 0 : static_cast<size_t>(len) + 1;
}

size_t max(size_t a, size_t b)
{
    return a > b ? a : b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    int op = in.byte() % 9;
    int16_t n = in.i16();
    std::string s = in.str();
    std::string src = in.rest();
    const long L = static_cast<long>(s.size());
    if (L > 8000)
        return 0;

    switch (op) {
    case 0: {  // strlenset: n + 1 bytes of room
        Room r(s, room(n));
        strlenset(r.get(), n);
        std::string got = r.str();
        FUZZ_CHECK(got == model_strlenset(s, n));
        FUZZ_CHECK(n < 0 || got.size() == static_cast<size_t>(n));
        break;
    }
    case 1: {  // strins: strlen(dst) + strlen(src) + 1
        Room r(s, room(L + static_cast<long>(src.size())));
        FUZZ_CHECK(strins(r.get(), src.c_str()) == r.get());
        FUZZ_CHECK(r.str() == src + s);
        break;
    }
    case 2: {  // strleft: into its own 256 bytes, s untouched
        Room r(s, 0);
        char *got = strleft(r.get(), n);
        FUZZ_CHECK(got == strleft_buf);
        FUZZ_CHECK(memchr(strleft_buf, 0, sizeof strleft_buf) != nullptr);
        std::string want = n <= 0 ? "" : s.substr(0, n > 255 ? 255 : n);
        FUZZ_CHECK(n < 0 || std::string(got) == want);
        FUZZ_CHECK(strlen(got) <= 255 && s.compare(0, strlen(got), got) == 0);
        FUZZ_CHECK(r.str() == s);
        break;
    }
    case 3: {  // strright: a pointer to the last n bytes, compared unsigned
        Room r(s, 0);
        char *got = strright(r.get(), n);
        uint16_t w = static_cast<uint16_t>(n);
        long want = L > w ? L - w : 0;
        FUZZ_CHECK(got == r.get() + want);
        FUZZ_CHECK(r.str() == s);
        break;
    }
    case 4:    // centering, flushleft, flushright: w + 1 when the trimmed
    case 5:    // text is shorter, else only the string's own bytes
    case 6: {
        std::string t = trim(s);
        long T = static_cast<long>(t.size());
        Room r(s, T < n ? room(n) : 0);
        std::string want = t;
        if (op == 4) {
            centering(r.get(), n);
            if (T < n)
                want = model_strlenset(std::string((n - T) / 2, ' ') + t, n);
        } else if (op == 5) {
            flushleft(r.get(), n);
            if (T < n)
                want = model_strlenset(t, n);
        } else {
            flushright(r.get(), n);
            if (T < n)
                want = std::string(n - T, ' ') + t;
        }
        FUZZ_CHECK(r.str() == want);
        break;
    }
    case 7: {  // textopen: strlen(s) + n + 1; a negative n is outside the domain
        Room r(s, max(room(L + n), room(L)));
        textopen(r.get(), n);
        std::string got = r.str();
        if (n >= 0)
            FUZZ_CHECK(got == std::string(n, ' ') + s);
        else
            FUZZ_CHECK(got.size() <= s.size());
        break;
    }
    case 8: {  // textpack: the string's own bytes
        Room r(s, 0);
        textpack(r.get(), n);
        std::string got = r.str();
        if (n >= 0)
            FUZZ_CHECK(got == (L < n ? "" : s.substr(n)));
        else
            FUZZ_CHECK(got.size() <= s.size());
        break;
    }
    }
    return 0;
}
