// instr_w with arbitrary patterns: the result is -1 with an empty out, or an
// offset in s with out the text from there, which the pattern matches as a
// wildcard pattern, within the anchors. out has exactly strlen(s) + 1 bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "sjstring.h"

namespace {

// Does the whole of t match w, "?" any one byte and "*" any run?
bool glob(const std::string &w, const std::string &t)
{
    std::vector<char> row(t.size() + 1, 0), next(t.size() + 1);
    row[0] = 1;
    for (char c : w) {
        next.assign(t.size() + 1, 0);
        for (size_t j = 0; j <= t.size(); j++) {
            if (c == '*')
                next[j] = row[j] || (j > 0 && next[j - 1]);
            else if (j > 0)
                next[j] = row[j - 1] && (c == '?' || c == t[j - 1]);
        }
        row.swap(next);
    }
    return row[t.size()];
}

bool starts(const std::string &s, const char *p)
{
    return s.compare(0, strlen(p), p) == 0;
}

bool ends(const std::string &s, const char *p)
{
    size_t k = strlen(p);
    return s.size() >= k && s.compare(s.size() - k, k, p) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    std::string pat = in.str();
    std::string s = in.rest();
    if (s.size() > 4000)
        return 0;
    Room rs(s, 0), rp(pat, 0), out("", s.size() + 1);
    memset(out.get(), 'x', out.size);  // what is not written stays visible
    int16_t r = instr_w(rs.get(), rp.get(), out.get());
    FUZZ_CHECK(rs.str() == s && rp.str() == pat);
    FUZZ_CHECK(out.has_nul());
    std::string got = out.str();
    const long L = static_cast<long>(s.size());

    if (pat.empty() || pat == "^" || pat == "$") {
        FUZZ_CHECK(r == -1);
    } else if (pat == "^$") {
        FUZZ_CHECK(r == (s.empty() ? 0 : -1));
    } else if (s.empty()) {
        FUZZ_CHECK(r == -1);
    }
    if (r == -1) {
        FUZZ_CHECK(got.empty());
        return 0;
    }
    FUZZ_CHECK(r >= 0 && r + static_cast<long>(got.size()) <= L);
    FUZZ_CHECK(s.compare(r, got.size(), got) == 0);

    // The working pattern: 80 bytes at most, the anchors taken off.
    std::string w = pat.substr(0, 80);
    bool head = false, tail = false;
    if (ends(w, "*$"))
        w.pop_back();
    if (starts(w, "^*"))
        w.erase(0, 1);
    if (starts(w, "^")) {
        head = true;
        w.erase(0, 1);
    }
    if (ends(w, "$")) {
        tail = true;
        w.pop_back();
    }
    if (head)
        FUZZ_CHECK(r == 0);
    if (tail || ends(w, "*"))
        FUZZ_CHECK(r + static_cast<long>(got.size()) == L);
    if (starts(w, "*"))
        FUZZ_CHECK(r == 0);
    else if (!tail)  // the first piece is found at a character start
        FUZZ_CHECK(r < L && classes(s)[r] != 2);
    // A piece of the one byte 01h stands for the rest of s: no plain wildcard.
    if (w.find('\x01') == std::string::npos && !w.empty())
        FUZZ_CHECK(glob(w, got));
    return 0;
}
