// Byte classes and white space on arbitrary bytes: kanjichk against the walk
// from offset 0, topchar and lastchar against a scan, and delspc in every
// mode against a model, in a block of exactly the string's size (delspc never
// lengthens a string, so it gets no room beyond the NUL).
#include <cstdint>
#include <string>

#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "sjstring.h"

namespace {

std::string model_delspc(const std::string &s, int16_t mode)
{
    std::string r;
    switch (static_cast<uint16_t>(mode)) {
    case 0:
        for (char c : s)
            if (!white(c))
                r += c;
        return r;
    case 1:
        for (size_t i = 0; i < s.size();) {
            if (s[i] == '"') {
                size_t e = s.find('"', i + 1);
                if (e == std::string::npos)
                    return r + s.substr(i);
                r += s.substr(i, e + 1 - i);
                i = e + 1;
            } else if (white(s[i])) {
                r += ' ';
                while (i < s.size() && white(s[i]))
                    i++;
            } else {
                r += s[i++];
            }
        }
        return r;
    case 2: {
        size_t i = 0;
        while (i < s.size() && white(s[i]))
            i++;
        return s.substr(i);
    }
    case 3: {
        size_t n = s.size();
        while (n > 0 && white(s[n - 1]))
            n--;
        return s.substr(0, n);
    }
    case 4:
        return model_delspc(model_delspc(s, 3), 2);
    case 5:
        return !s.empty() && s.back() == '\n' ? s.substr(0, s.size() - 1) : s;
    default:
        return s;
    }
}

int model_topchar(const std::string &s)
{
    for (unsigned char c : s)
        if (!white(c))
            return c;
    return 0;
}

int model_lastchar(const std::string &s)
{
    for (size_t n = s.size(); n > 0; n--)
        if (!white(s[n - 1]))
            return static_cast<unsigned char>(s[n - 1]);
    return 0;
}

void check_kanjichk(const std::string &s, const std::vector<int> &cls, int16_t i)
{
    Room r(s, 0);
    int16_t got = kanjichk(r.get(), i);
    int16_t want = i < 0 || static_cast<size_t>(i) >= s.size() ? -1 : cls[i];
    FUZZ_CHECK(got == want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    int16_t mode = in.i16();
    int16_t at = in.i16();
    std::string s = in.rest();
    if (s.size() > 8000)
        return 0;

    // Every class by the walk; a second byte only ever follows a first byte.
    std::vector<int> cls = classes(s);
    for (size_t i = 0; i < cls.size(); i++)
        FUZZ_CHECK(cls[i] != 2 || (i > 0 && cls[i - 1] == 1));
    if (s.size() <= 300) {
        for (int i = -1; i <= static_cast<int>(s.size()); i++)
            check_kanjichk(s, cls, static_cast<int16_t>(i));
    } else {
        for (int16_t i : {int16_t(-1), int16_t(0), int16_t(s.size() - 1), int16_t(s.size()), at})
            check_kanjichk(s, cls, i);
    }
    check_kanjichk(s, cls, INT16_MIN);
    check_kanjichk(s, cls, INT16_MAX);

    {
        Room r(s, 0);
        FUZZ_CHECK(topchar(r.get()) == model_topchar(s));
        FUZZ_CHECK(lastchar(r.get()) == model_lastchar(s));
        FUZZ_CHECK(r.str() == s);
    }

    for (int16_t m : {int16_t(-1), int16_t(0), int16_t(1), int16_t(2), int16_t(3), int16_t(4),
                      int16_t(5), int16_t(6), mode}) {
        Room r(s, 0);
        delspc(r.get(), m);
        std::string got = r.str();
        FUZZ_CHECK(got.size() <= s.size());
        FUZZ_CHECK(got == model_delspc(s, m));
    }
    return 0;
}
