// The searches on arbitrary bytes: instr and instr_qm give the first
// character start where the pattern matches; str_ct and replace_n count the
// occurrences met on the character walk; replace_n gives what a model built
// on std::string gives, in a block of exactly the room the caller must give.
#include <cstdint>
#include <string>

#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "sjstring.h"

namespace {

bool equal_at(const std::string &s, size_t i, const std::string &pat, bool qm)
{
    if (i + pat.size() > s.size())
        return false;
    for (size_t j = 0; j < pat.size(); j++)
        if (!(qm && pat[j] == '?') && pat[j] != s[i + j])
            return false;
    return true;
}

// The first character start at which pat lies wholly in s and matches.
int model_find(const std::string &s, const std::string &pat, bool qm)
{
    if (qm && pat.empty())
        return -1;
    std::vector<int> cls = classes(s);
    for (size_t i = 0; i <= s.size(); i++)
        if ((i == s.size() || cls[i] != 2) && equal_at(s, i, pat, qm))
            return static_cast<int>(i);
    return -1;
}

size_t next_candidate(const std::string &s, size_t i)
{
    return i + (lead(static_cast<unsigned char>(s[i])) ? 2 : 1);
}

int model_count(const std::string &s, const std::string &pat)
{
    int count = 0;
    for (size_t i = 0; i + pat.size() <= s.size();) {
        if (equal_at(s, i, pat, false)) {
            count++;
            i += pat.size();
        } else {
            i = next_candidate(s, i);
        }
    }
    return count;
}

// replace_n step by step; n = -1 means at most 9999. The count test follows
// every examined candidate, so n = 0 or n < -1 still takes an occurrence at
// offset 0.
int model_replace(std::string &s, const std::string &old, const std::string &rep, int n)
{
    if (n == -1)
        n = 9999;
    int count = 0;
    if (s.size() < old.size())
        return 0;
    for (size_t i = 0;;) {
        size_t next;
        if (s.compare(i, old.size(), old) == 0) {
            s.replace(i, old.size(), rep);
            count++;
            next = i + rep.size();
        } else {
            next = next_candidate(s, i);
        }
        if (count >= n || next + old.size() > s.size())
            return count;
        i = next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    int op = in.byte() % 4;
    int16_t n = in.i16();
    std::string s = in.str();
    std::string pat = in.str();
    std::string rep = in.rest();
    if (s.size() > 8000)
        return 0;
    std::vector<int> cls = classes(s);
    Room r(s, 0);
    Room p(pat, 0);

    switch (op) {
    case 0:
    case 1: {
        bool qm = op == 1;
        int16_t got = qm ? instr_qm(r.get(), p.get()) : instr(r.get(), p.get());
        FUZZ_CHECK(got == model_find(s, pat, qm));
        if (got >= 0) {  // a character start, and a match lying wholly in s
            FUZZ_CHECK(static_cast<size_t>(got) + pat.size() <= s.size());
            FUZZ_CHECK(static_cast<size_t>(got) == s.size() || cls[got] != 2);
            FUZZ_CHECK(equal_at(s, got, pat, qm));
        }
        break;
    }
    case 2: {
        int16_t got = str_ct(r.get(), p.get());
        if (!pat.empty()) {
            FUZZ_CHECK(got == model_count(s, pat));
            FUZZ_CHECK(got >= 0 && static_cast<size_t>(got) * pat.size() <= s.size());
        }
        break;
    }
    case 3: {
        std::string want = s;
        int count = model_replace(want, pat, rep, n);
        if (pat.empty()) {  // outside the domain: it must return and stay in s
            replace_n(r.get(), p.get(), rep.c_str(), n);
            FUZZ_CHECK(r.has_nul() && r.str().size() <= s.size());
            break;
        }
        if (want.size() > 30000)  // past 16-bit lengths
            break;
        // The longest the string gets is its final length when it grows.
        Room w(s, (want.size() > s.size() ? want.size() : s.size()) + 1);
        int16_t got = n == -1 ? replace(w.get(), p.get(), rep.c_str())
                              : replace_n(w.get(), p.get(), rep.c_str(), n);
        FUZZ_CHECK(got == count);
        FUZZ_CHECK(w.str() == want);
        // Every occurrence counted is replaced: replace counts what str_ct counts.
        if (n == -1)
            FUZZ_CHECK(got == str_ct(r.get(), p.get()));
        break;
    }
    }
    FUZZ_CHECK(r.str() == s && p.str() == pat);
    return 0;
}
