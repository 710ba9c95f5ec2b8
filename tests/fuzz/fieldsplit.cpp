// fieldsplit with arbitrary lines and specification strings, against a model
// of the four modes: at most 40 fields of at most 80 bytes, the slots above
// fieldcnt empty, fieldval and fieldlen those of the texts, the line and the
// totals untouched; a bad specification ends the program with status 1 and
// its message, exactly when the model refuses it. sumfields and sumclear
// follow the values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "exittrap.h"
#include "fieldfile.h"
#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "sjstring.h"

namespace {

struct Model {
    std::string refusal;  // the message, when the specification is refused
    bool widthmode = false;
    int widthcnt = 0;
    std::vector<std::string> fields;
    bool wide = false;    // a width above 80: a cut or a refusal are both sound
    bool huge = false;    // a width token beyond 16 bits: only the invariants hold
};

bool space(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (e > 0 && white(s[e - 1]))
        e--;
    while (b < e && white(s[b]))
        b++;
    return s.substr(b, e - b);
}

// A token as atoi reads it; `huge` when its value does not fit 16 bits.
long token(const std::string &t, bool &huge)
{
    size_t i = 0;
    while (i < t.size() && space(t[i]))
        i++;
    int sign = 1;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        sign = t[i++] == '-' ? -1 : 1;
    long v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; i++) {
        v = v * 10 + (t[i] - '0');
        if (v > 100000)
            v = 100000;
    }
    if (v > 32767 + (sign < 0))
        huge = true;
    return sign * v;
}

// The decimal number at the start of a field, as the report totals read it:
// no hexadecimal, no inf or nan.
double number(const std::string &s)
{
    size_t i = 0;
    while (i < s.size() && space(s[i]))
        i++;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        i++;
    size_t d = i;
    while (i < s.size() && isdigit(static_cast<unsigned char>(s[i])))
        i++;
    bool any = i > d;
    if (i < s.size() && s[i] == '.') {
        size_t f = ++i;
        while (i < s.size() && isdigit(static_cast<unsigned char>(s[i])))
            i++;
        any = any || i > f;
    }
    if (!any)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t q = i + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-'))
            q++;
        if (q < s.size() && isdigit(static_cast<unsigned char>(s[q]))) {
            while (q < s.size() && isdigit(static_cast<unsigned char>(s[q])))
                q++;
            i = q;
        }
    }
    return strtod(s.substr(start, i - start).c_str(), nullptr);
}

Model model(const std::string &line, const std::string &spec, bool keep)
{
    Model m;
    if (spec.size() > 100) {
        m.refusal = "\a幅指定文字列が長すぎる(100文字まで)\n" + spec + "\n";
        return m;
    }
    std::string work = line.substr(0, 1023);
    char sep = 0;
    if (spec.empty() || spec == " ") {
        sep = ' ';
        std::vector<char> b(work.begin(), work.end());
        b.push_back('\0');
        delspc(b.data(), DELSPC_COMPRESS);
        delspc(b.data(), DELSPC_BOTH);
        work = b.data();
    } else if (spec == "\t" || spec == ",") {
        sep = spec[0];
    } else {
        m.widthmode = true;
        std::vector<long> widths;
        for (size_t i = 0; widths.size() < 40;) {
            while (i < spec.size() && spec[i] == ' ')
                i++;
            if (i == spec.size())
                break;
            size_t e = spec.find(' ', i);
            if (e == std::string::npos)
                e = spec.size();
            widths.push_back(token(spec.substr(i, e - i), m.huge));
            i = e;
        }
        if (widths.empty())
            widths.push_back(0);
        m.widthcnt = static_cast<int>(widths.size());
        for (long w : widths) {
            if (w == 0) {
                m.refusal = "\a幅指定誤り\n[" + spec + "]\n";
                return m;
            }
            m.wide = m.wide || w > 80;
        }
        long pos = 0, len = static_cast<long>(work.size());
        for (long w : widths) {
            if (pos >= len)
                break;
            if (w > 0)
                m.fields.push_back(work.substr(pos, std::min(w, 80L)));
            pos += w > 0 ? w : -w;
        }
    }
    if (sep && !work.empty()) {
        for (size_t p = 0;;) {
            size_t e = work.find(sep, p);
            m.fields.push_back(work.substr(p, std::min(e, work.size()) - p).substr(0, 80));
            if (e == std::string::npos || m.fields.size() == 40)
                break;
            p = e + 1;
        }
    }
    if (!keep)
        for (auto &f : m.fields)
            f = trim(f);
    return m;
}

struct Split {
    const char *line;
    const char *spec;
};

void split(void *p)
{
    Split *s = static_cast<Split *>(p);
    fieldsplit(s->line, s->spec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    uint8_t flags = in.byte();
    static const char *const fixed[] = {"", " ", "\t", ","};
    std::string spec = (flags & 7) < 4 ? fixed[flags & 7] : in.str();
    std::string line = in.rest();
    bool keep = flags & 8;
    keepblank = keep;

    Model m = model(line, spec, keep);
    Room rl(line, 0), rs(spec, 0);
    Split args{rl.get(), rs.get()};
    for (int i = 0; i <= 40; i++)
        fieldtotal[i] = i;
    Trapped t = trapped(split, &args);
    FUZZ_CHECK(rl.str() == line && rs.str() == spec);
    for (int i = 0; i <= 40; i++)
        FUZZ_CHECK(fieldtotal[i] == i);

    if (t.exited) {
        FUZZ_CHECK(t.status == 1);
        if (m.refusal.empty()) {  // only a width above 80 may be refused besides
            FUZZ_CHECK(m.wide && t.out == "\a幅指定誤り\n[" + spec + "]\n");
        } else {
            FUZZ_CHECK(t.out == m.refusal);
        }
        return 0;
    }
    FUZZ_CHECK(m.refusal.empty() && t.out.empty());

    // What holds for every split.
    FUZZ_CHECK(fieldcnt >= 0 && fieldcnt <= 40);
    FUZZ_CHECK(widthmode == m.widthmode && widthcnt >= 0 && widthcnt <= 40);
    for (int i = 0; i <= 40; i++) {
        FUZZ_CHECK(memchr(fieldtext[i], 0, sizeof fieldtext[i]) != nullptr);
        std::string f = fieldtext[i];
        if (i == 0 || i > fieldcnt) {
            FUZZ_CHECK(f.empty() && fieldval[i] == 0.0 && fieldlen[i] == 0);
            continue;
        }
        FUZZ_CHECK(f.size() <= 80);
        FUZZ_CHECK(fieldlen[i] == static_cast<int16_t>(f.size()));
        FUZZ_CHECK(fieldval[i] == number(f));
        FUZZ_CHECK(keep || trim(f) == f);
    }

    // The fields themselves, unless the outcome is left open.
    if (!m.huge) {
        FUZZ_CHECK(widthcnt == m.widthcnt);
        FUZZ_CHECK(fieldcnt == static_cast<int16_t>(m.fields.size()));
        for (int i = 1; i <= fieldcnt; i++)
            FUZZ_CHECK(fieldtext[i] == m.fields[i - 1]);
    }

    sumclear();
    for (int i = 0; i <= 40; i++)
        FUZZ_CHECK(fieldtotal[i] == 0.0);
    sumfields();
    sumfields();
    for (int i = 0; i <= 40; i++)
        FUZZ_CHECK(fieldtotal[i] == fieldval[i] + fieldval[i]);
    return 0;
}
