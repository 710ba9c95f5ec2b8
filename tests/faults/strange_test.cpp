// Large and strange inputs for the text programs: a line of 100 000 bytes,
// NUL bytes, lone first bytes at line ends, Ctrl-Z in the middle, a file
// without line ends, binary files. No crash, no overrun (the ASan build runs
// these too), and the output the programs define, byte for byte against
// models of their reads, fields and formats.
#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <string>
#include <vector>

#include "progtest.h"

using progtest::crlf;

namespace {

// One case of the suite. The name goes into SCOPED_TRACE, so a failure tells which input was
// running.
struct Input {
    const char *name;
    // The raw bytes of the file. They may hold NULs, so the length counts and the text must not
    // pass through a C string.
    std::string data;
};

// Whole copies are appended until there are enough bytes, then the end is cut, perhaps inside a
// copy: 5000 bytes of the 12-byte "no line end " are 417 copies, 5004 bytes, less 4. An empty s
// with bytes above 0 would loop for ever.
std::string repeat(const std::string &s, size_t bytes)
{
    std::string r;
    while (r.size() < bytes)
        r += s;
    return r.substr(0, bytes);
}

// Pseudo-random bytes, Ctrl-Z left out so that the whole file is read.
std::string noise(size_t n, bool ctrlz)
{
    std::string s;
    // A fixed start value gives the same bytes in each run, so a failure can be repeated.
    uint32_t x = 12345;
    for (size_t i = 0; i < n; i++) {
        // Unsigned arithmetic wraps modulo 2^32 by definition; a signed x would overflow here.
        x = x * 1103515245 + 12345;
        // Bits 16 to 23 are taken, since the low bits of such a generator repeat after a short
        // cycle.
        char c = static_cast<char>(x >> 16);
        s += !ctrlz && c == '\x1a' ? '\x1b' : c;
    }
    return s;
}

// Noise with no NUL and no Ctrl-Z, in lines of 1 to 200 bytes: a table that
// tablefix takes.
std::string shortlines(const std::string &n)
{
    std::string s;
    // k counts the bytes since the last line end. A byte closes the line when k is one more than
    // its value modulo 200: an 'A' (65) does so only as the 66th byte. Past 200 that can no longer
    // happen, so a line that gets so far runs to the next LF in the noise or to 1000 bytes, still
    // under the 1022 that the Tablefix test allows.
    for (size_t i = 0, k = 0; i < n.size(); i++) {
        char c = n[i] == '\0' ? '0' : n[i];
        s += c;
        if (c == '\n')
            k = 0;
        else if (++k == 1 + static_cast<size_t>(static_cast<unsigned char>(n[i]) % 200) || k == 1000)
            s += "\r\n", k = 0;
    }
    return s;
}

// The inputs shared by all the tests below. A new one needs no expected output: each test works
// that out with its models.
std::vector<Input> inputs()
{
    // 2048 bytes, each run of 256 in order. Ctrl-Z is replaced by 0x1b, as it would end the text
    // after 26 bytes.
    std::string all256;
    for (int k = 0; k < 8; k++)
        for (int b = 0; b < 256; b++)
            all256 += static_cast<char>(b == 0x1a ? 0x1b : b);
    // The NUL case gives its length, because a std::string made from a bare literal would stop at
    // the first NUL.
    return {
        {"a line of 100000 bytes", std::string(100000, 'x') + "\r\nend\r\n"},
        {"100000 bytes of double-byte characters", repeat("漢字 ", 100000) + "\r\n"},
        {"NUL bytes", std::string("ab\0cd\r\n\0\r\nef\0\r\n\0\0\0", 17)},
        {"lone first bytes at line ends", "abc\x81\r\n\x82\r\n\xfc\n\x9f\r\r\nlast\xe0"},
        {"Ctrl-Z in the middle", "one\r\ntwo\x1athree\r\nfour\r\n"},
        {"no line ends", repeat("no line end ", 5000)},
        {"every byte value", all256},
        {"binary noise", noise(30000, false)},
        {"binary noise with Ctrl-Z", noise(30000, true)},
        {"CR only", repeat("mac\r", 3000)},
        {"binary noise in short lines", shortlines(noise(30000, false))},
    };
}

// What a DOS text stream reads: up to the first Ctrl-Z, CR LF as LF.
std::string textmode(const std::string &f)
{
    // The cut at Ctrl-Z comes first; without one, find gives npos and substr takes the whole file.
    // A CR is dropped only right before an LF, so CR CR LF becomes CR LF and a lone CR stays.
    std::string t = f.substr(0, f.find('\x1a')), r;
    for (size_t i = 0; i < t.size(); i++)
        if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n'))
            r += t[i];
    return r;
}

// The reads of a line read with a buffer of `size` bytes: up to and with the
// next LF, or size - 1 bytes.
std::vector<std::string> reads(const std::string &text, size_t size)
{
    // With size 1024, a line of 100000 bytes comes back as 97 pieces of 1023 bytes and one of 769
    // bytes and the LF. Empty text gives no reads. The size must be 2 or more: with 1 the step
    // would be 0 and the loop would not end.
    std::vector<std::string> v;
    for (size_t i = 0; i < text.size();) {
        size_t e = text.find('\n', i);
        size_t n = e == std::string::npos ? text.size() - i : e + 1 - i;
        if (n > size - 1)
            n = size - 1;
        v.push_back(text.substr(i, n));
        i += n;
    }
    return v;
}

// What a C program sees of a buffer it treats as a string. A line end behind the NUL is lost with
// the rest.
std::string cstr(const std::string &s)
{
    return s.substr(0, s.find('\0'));
}

// The report programs' lines: 1023-byte reads, the text to the first NUL,
// one LF at the end taken off.
std::vector<std::string> lines(const std::string &file)
{
    std::vector<std::string> v;
    for (const auto &r : reads(textmode(file), 1024)) {
        // Each read yields a line, even if nothing is left of it: "ab\0cd\n" gives "ab", and a
        // read that starts with NUL gives an empty line. A piece of an overlong line has no LF to
        // take off and stands as a line of its own.
        std::string t = cstr(r);
        if (!t.empty() && t.back() == '\n')
            t.pop_back();
        v.push_back(t);
    }
    return v;
}

// Each line gets an LF, the last one too, so the expected copy of a file without a final line end
// is longer by one.
std::string joined(const std::vector<std::string> &v)
{
    std::string s;
    for (const auto &x : v)
        s += x + "\n";
    return s;
}

// CR is not in the set, so a lone CR that textmode kept stays part of a field.
bool white(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The end is trimmed first; the test b < e then stops the second loop on a string of blanks, which
// gives an empty result.
std::string trim(const std::string &s)
{
    size_t b = 0, e = s.size();
    while (e > 0 && white(s[e - 1]))
        e--;
    while (b < e && white(s[b]))
        b++;
    return s.substr(b, e - b);
}

using Fields = std::vector<std::string>;

// Each field cut to 80 bytes, then trimmed.
Fields finish(Fields f)
{
    // The order matters: a field with 80 leading blanks is cut to those blanks and ends up empty.
    for (auto &x : f)
        x = trim(x.substr(0, 80));
    return f;
}

// Blank-separated fields of a line: white space squeezed outside quotes and
// trimmed, then every blank cuts; 40 at most.
Fields words(const std::string &line)
{
    // w is the line with its white space squeezed. Quoted parts go in unchanged with their quotes,
    // but the quotes do not protect them from the cutting below: x  "a  b" becomes x "a  b" and
    // gives four fields, x, "a, an empty one and b".
    std::string w;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '"') {
            size_t e = line.find('"', i + 1);
            // A quote that is never closed takes the rest of the line as it is, runs of blanks
            // included.
            if (e == std::string::npos) {
                w += line.substr(i);
                break;
            }
            w += line.substr(i, e + 1 - i);
            i = e + 1;
        } else if (white(line[i])) {
            w += ' ';
            while (i < line.size() && white(line[i]))
                i++;
        } else {
            w += line[i++];
        }
    }
    w = trim(w);
    Fields f;
    // A blank line has no fields at all, not one empty field. What follows the 40th field is
    // dropped.
    for (size_t p = 0; !w.empty() && f.size() < 40;) {
        size_t e = w.find(' ', p);
        f.push_back(w.substr(p, e == std::string::npos ? std::string::npos : e - p));
        if (e == std::string::npos)
            break;
        p = e + 1;
    }
    return finish(f);
}

// Fields between separators; 40 at most.
Fields separated(const std::string &line, char sep)
{
    Fields f;
    // Nothing is squeezed here: "a,,b" gives three fields with an empty one in the middle, and
    // "a," gives two. In the second case p equals the line's size, which substr still accepts. An
    // empty line has no fields.
    for (size_t p = 0; !line.empty() && f.size() < 40;) {
        size_t e = line.find(sep, p);
        f.push_back(line.substr(p, e == std::string::npos ? std::string::npos : e - p));
        if (e == std::string::npos)
            break;
        p = e + 1;
    }
    return finish(f);
}

// Fields of a width list; a negative width skips.
Fields columns(const std::string &line, const std::vector<int> &widths)
{
    Fields f;
    // Positions and widths count bytes, so a cut may split a double-byte character. With {-1, 4}
    // the line "| ab |" skips the bar, takes " ab " and gives "ab". A line that ends inside a
    // column gives what is there, and later columns give no field.
    size_t pos = 0;
    for (int w : widths) {
        if (pos >= line.size())
            break;
        if (w > 0)
            f.push_back(line.substr(pos, static_cast<size_t>(w)));
        pos += static_cast<size_t>(w > 0 ? w : -w);
    }
    return finish(f);
}

// Field i from 1, empty where the line has none.
std::string at(const Fields &f, size_t i)
{
    return i >= 1 && i <= f.size() ? f[i - 1] : std::string();
}

// The value of a field: the decimal number at its start (no hexadecimal, no
// inf or nan), 0 when there is none.
double value(const std::string &s)
{
    // The number's extent is found by hand because strtod alone would also take "0x10", "inf" and
    // "nan". Here "0x10" is 0, and "1,234" is 1.
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        i++;
    size_t start = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        i++;
    auto digit = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    size_t d = i;
    while (digit(i))
        i++;
    bool any = i > d;
    if (i < s.size() && s[i] == '.') {
        size_t f = ++i;
        while (digit(i))
            i++;
        any = any || i > f;
    }
    // A sign or a point without a digit is no number.
    if (!any)
        return 0.0;
    // The exponent counts only if a digit follows: "1.5e+3kg" is 1500, while "2e" is 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t q = i + 1;
        if (q < s.size() && (s[q] == '+' || s[q] == '-'))
            q++;
        if (digit(q)) {
            while (digit(q))
                q++;
            i = q;
        }
    }
    return strtod(s.substr(start, i - start).c_str(), nullptr);
}

double value(const Fields &f, size_t i)
{
    return value(at(f, i));
}

// The first vsnprintf only measures. It uses up ap, so the second needs its own copy. The string
// has one byte more for the closing NUL, which is then taken off.
std::string format(const char *fmt, ...)
{
    va_list ap, ap2;
    va_start(ap, fmt);
    va_copy(ap2, ap);
    int n = vsnprintf(nullptr, 0, fmt, ap);
    va_end(ap);
    std::string s(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(s.data(), s.size(), fmt, ap2);
    va_end(ap2);
    s.pop_back();
    return s;
}

// The first bytes of double-byte characters in Shift JIS (code page 932). The parameter is
// unsigned because a plain char may be negative, and 0x81 would then match neither range.
bool lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
}

// A range marker in a line: found at a character start only.
bool holds(const std::string &line, const std::string &marker)
{
    // An empty marker is never found. inrange relies on this: with an empty end the range stays
    // open to the last line.
    if (marker.empty())
        return false;
    // The step of 2 jumps over second bytes, which can look like ASCII: in 0x83 0x62 0x62 0x62 a
    // plain search finds "bbb" at the second byte, this one does not. A lone first byte at the end
    // moves i past the size and ends the loop.
    for (size_t i = 0; i < line.size(); i += lead(static_cast<unsigned char>(line[i])) ? 2 : 1)
        if (line.compare(i, marker.size(), marker) == 0)
            return true;
    return false;
}

// The lines of a file in range between the markers, as the range filter
// lets them through.
std::vector<std::string> inrange(const std::vector<std::string> &ls, const std::string &start,
                                 const std::string &end, bool sincl, bool eincl)
{
    std::vector<std::string> v;
    // An empty start marker puts the first line in range already.
    bool r = start.empty();
    for (const auto &l : ls) {
        // The two tests before the push decide about the marker lines themselves, the two after it
        // about the lines that follow. For the lines a, bbb, c, eee, d the flags 1 1 give bbb, c,
        // eee; 0 0 gives c; 1 0 gives bbb, c; 0 1 gives c, eee. A line with both markers leaves
        // the range closed, and a later start marker opens it again.
        bool s = holds(l, start), e = holds(l, end);
        if (s && sincl)
            r = true;
        if (e && !eincl)
            r = false;
        if (r)
            v.push_back(l);
        if (s)
            r = true;
        if (e)
            r = false;
    }
    return v;
}

// A plain byte search, which unlike holds does not look at character starts.
bool contains(const std::string &s, const char *part)
{
    return s.find(part) != std::string::npos;
}

// The report programs on the lines of a file.
std::string columnprint(const std::vector<std::string> &ls, Fields (*split)(const std::string &))
{
    // The widths pad but do not cut, so a longer field pushes the rest of its line to the right.
    // Missing fields print as blanks.
    std::string s;
    for (const auto &l : ls) {
        Fields f = split(l);
        s += format("[%4s][%8s][%8s][%8s]\n", at(f, 1).c_str(), at(f, 2).c_str(), at(f, 3).c_str(),
                    at(f, 4).c_str());
    }
    return s;
}

// Field 4 is printed before field 3.
std::string colpick(const std::vector<std::string> &ls)
{
    std::string s;
    for (const auto &l : ls) {
        Fields f = words(l);
        s += format("%4s%10s%10s\n", at(f, 1).c_str(), at(f, 4).c_str(), at(f, 3).c_str());
    }
    return s;
}

std::string monthsum(const std::vector<std::string> &ls)
{
    std::string s;
    // The index is the field number, so 0 and 1 stay unused.
    double t[5] = {};
    for (const auto &l : ls) {
        Fields f = words(l);
        // The line goes out without its LF, as the row's sum or the heading is put behind it.
        s += l;
        if (at(f, 1) == "月度")
            s += "      合計\n";
        else
            s += format("%10.f\n", value(f, 2) + value(f, 3) + value(f, 4));
        for (size_t i = 2; i <= 4; i++)
            t[i] += value(f, i);
    }
    return s + format("総計%10.f%10.f%10.f%10.f\n", t[2], t[3], t[4], t[2] + t[3] + t[4]);
}

std::string tablesum(const std::vector<std::string> &ls)
{
    std::string s;
    double t[6] = {};
    for (const auto &l : ls) {
        // The widths skip each bar and give a label and five numbers. Field 6, the old row sum, is
        // not read: the sum is worked out again from fields 2 to 5.
        Fields f = columns(l, {-1, 4, -1, 10, -1, 10, -1, 10, -1, 10, -1, 10});
        if (contains(l, "行") || contains(l, "--")) {
            s += l + "\n";
        } else if (at(f, 1) == "計") {
            // The totals of the rows so far. They are not reset, so a second such row would count
            // the earlier rows again.
            s += format("| 計 |%10.f|%10.f|%10.f|%10.f|%10.f|\n", t[2], t[3], t[4], t[5],
                        t[2] + t[3] + t[4] + t[5]);
        } else {
            for (size_t i = 2; i <= 5; i++)
                t[i] += value(f, i);
            s += format("|%3s |%10s|%10s|%10s|%10s|%10.f|\n", at(f, 1).c_str(), at(f, 2).c_str(),
                        at(f, 3).c_str(), at(f, 4).c_str(), at(f, 5).c_str(),
                        value(f, 2) + value(f, 3) + value(f, 4) + value(f, 5));
        }
    }
    return s;
}

std::string acctbook(const std::vector<std::string> &ls)
{
    // The main list and the item lists must split a line in the same way, so both use this.
    auto split = [](const std::string &l) { return columns(l, {8, 10, 10, 10}); };
    std::string s;
    double in = 0, out = 0;
    for (const auto &l : ls) {
        Fields f = split(l);
        if (contains(l, "月日")) {
            s += l + "      残高\n";
        } else if (contains(l, "----")) {
            s += l + "----------\n";
        } else {
            in += value(f, 3);
            out += value(f, 4);
            // The last column is the running balance: after 1000 in and 300 out it shows 700.
            s += format("%-8s%-10s%10s%10s%10.f\n", at(f, 1).c_str(), at(f, 2).c_str(),
                        at(f, 3).c_str(), at(f, 4).c_str(), in - out);
        }
    }
    s += format("        合計      %10.f%10.f%10.f\n", in, out, in - out);
    const char *titles[] = {"\n------------ 食費リスト --------------",
                            "\n------------ 通信費リスト ------------",
                            "\n------------ 交際費リスト ------------"};
    const char *items[] = {"食費", "通信費", "交際費"};
    for (int k = 0; k < 3; k++) {
        s += std::string(titles[k]) + "\n";
        double sub = 0;
        for (const auto &l : ls) {
            Fields f = split(l);
            // The item must equal the whole trimmed field, not just occur in it. Only field 4, the
            // money out, goes into the subtotal.
            if (at(f, 2) == items[k]) {
                s += l + "\n";
                sub += value(f, 4);
            }
        }
        s += format("        小計                %10.f\n", sub);
    }
    return s;
}

std::string qtrsum(const std::vector<std::string> &ls)
{
    std::string s;
    const char *q1 = "第1四半期", *q2 = "第2四半期";
    // The first list stops before the second marker, the second runs from it to the end, and the
    // third is the whole file. Lines before the first marker therefore count only in the grand
    // total.
    const std::vector<std::string> lists[] = {inrange(ls, q1, q2, true, false),
                                              inrange(ls, q2, "", true, false), ls};
    for (int k = 0; k < 3; k++) {
        double t[5] = {};
        for (const auto &l : lists[k]) {
            if (k < 2 && l.empty())
                continue;
            // The third pass prints just its totals.
            if (k < 2)
                s += l + "\n";
            Fields f = words(l);
            for (size_t i = 2; i <= 4; i++)
                t[i] += value(f, i);
        }
        // The first list's totals start from zero too: nothing came before.
        s += format(k < 2 ? "小計%10.f%10.f%10.f\n\n" : "合計%10.f%10.f%10.f\n\n", t[2], t[3], t[4]);
    }
    return s;
}

std::string rangedemo(const std::vector<std::string> &ls)
{
    std::string s;
    // Pairs of start and end flags, in the order in which the sections are printed.
    const int flags[4][2] = {{1, 1}, {0, 0}, {1, 0}, {0, 1}};
    for (const auto &fl : flags) {
        s += format("---------- bbb eee %d %d\n", fl[0], fl[1]);
        for (const auto &l : inrange(ls, "bbb", "eee", fl[0], fl[1]))
            s += l + "\n";
    }
    return s;
}

std::string pickrows(const std::vector<std::string> &ls)
{
    std::string s;
    for (int pass = 0; pass < 2; pass++) {
        s += pass == 0 ? "--------男性だけのリスト--------\n" : "--------波野だけのリスト--------\n";
        for (const auto &l : ls) {
            // A line whose first character after white space is an apostrophe is left out of both
            // lists.
            size_t t = 0;
            while (t < l.size() && white(l[t]))
                t++;
            if (t < l.size() && l[t] == '\'')
                continue;
            Fields f = words(l);
            // The heading goes into both lists. The next test is no else branch, so a heading that
            // also meets the pass's condition is printed twice.
            if (at(f, 1) == "名前")
                s += l + "\n";
            if (pass == 0 ? at(f, 2) == "M" : contains(at(f, 1), "波野"))
                s += l + "\n";
        }
    }
    return s;
}

std::string lineinfo(const std::string &file)
{
    std::string s;
    int k = 0;
    for (const auto &l : lines(file)) {
        char head[96];
        // The length is in bytes and the field count stops at 40. snprintf keeps the head within
        // its buffer.
        snprintf(head, sizeof head, "行番号:%d ﾌｨｰﾙﾄﾞ数:%d 行長さ:%2d [", ++k, static_cast<int>(words(l).size()),
                 static_cast<int>(l.size()));
        s += head + l + "]\n";
    }
    return s + "使用した読込ﾌｧｲﾙ:f.txt\n";
}

std::string yenfix(const std::string &file)
{
    std::string t = textmode(file), r;
    for (size_t i = 0; i < t.size(); i++) {
        r += t[i];
        // A backslash that is the second byte of a character is doubled: 0x95 0x5c becomes 0x95
        // 0x5c 0x5c, while a backslash on its own stays single. Moving i on keeps the second byte
        // from being taken for a first one. A first byte at the very end is just copied.
        if (lead(t[i]) && i + 1 < t.size()) {
            if (t[++i] == '\\')
                r += '\\';
            r += t[i];
        }
    }
    return r;
}

// Printed before each answer is read, the final "e" included.
const std::string P = "start line no. = ";

// A lister asked for every window of 20 lines in turn, then "e". Each keeps
// the text of its 255-byte reads up to the first NUL; lnlistc and lnlistd
// refuse a text larger than their 20000-byte block.
struct Listing {
    // Fed to the program's standard input, one answer per line.
    std::string answers;
    // The expected output with bare LFs; the test passes it through crlf.
    std::string out;
    int status;
};

Listing lister(const std::string &prog, const std::string &file)
{
    std::vector<std::string> p;
    for (const auto &r : reads(textmode(file), 256))
        p.push_back(cstr(r));
    // Each piece costs its bytes plus 1 in lnlistc and plus 2 in lnlistd. Exactly 20000 still
    // fits.
    size_t used = 0;
    for (const auto &x : p)
        used += x.size() + (prog == "lnlistc" ? 1 : 2);
    if ((prog == "lnlistc" || prog == "lnlistd") && used > 20000)
        return {"1\ne\n", "テキストが大きすぎます", 1};
    // These two list 99 pieces at most; the rest is not shown.
    if ((prog == "lnlist" || prog == "lnlistb") && p.size() > 99)
        p.resize(99);
    Listing l{"", "", 0};
    // The bound is one past the last piece, so an empty text still gets one window. 20 pieces give
    // the starts 1 and 21, the second window being empty; 19 give only 1.
    for (size_t k = 1; k <= p.size() + 1; k += 20) {
        l.answers += std::to_string(k) + "\n";
        l.out += P;
        for (size_t j = k; j < k + 20 && j <= p.size(); j++) {
            char num[32];
            snprintf(num, sizeof num, "%4zu: ", j);
            // No LF is added: after a piece that was cut or had a NUL, the next number follows on
            // the same line.
            l.out += num + p[j - 1];
        }
    }
    l.answers += "e\n";
    l.out += P;
    return l;
}

// AddressSanitizer names itself in its report, and UndefinedBehaviorSanitizer writes "runtime
// error". Both go to standard error, so an error shows here even if output and status are as
// expected.
void clean(const progtest::Result &res)
{
    EXPECT_EQ(res.err.find("Sanitizer"), std::string::npos) << res.err.substr(0, 2000);
    EXPECT_EQ(res.err.find("runtime error"), std::string::npos) << res.err.substr(0, 2000);
}

// Every program in these tests is started through here, so that none skips the check of standard
// error.
progtest::Result run(const std::string &prog, const std::vector<std::string> &args,
                     const progtest::Files &files, const std::string &input = "")
{
    progtest::Run r;
    r.program = prog;
    r.args = args;
    r.files = files;
    r.input = input;
    r.timeout_seconds = 120;
    progtest::Result res = progtest::run(r);
    clean(res);
    return res;
}

// The bytes differ: show where, not 100 000 of them.
std::string diff(const std::string &got, const std::string &want)
{
    // If one string is the start of the other, i stops at the shorter size and that side's hex
    // part is empty.
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        i++;
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
           ", first difference at " + std::to_string(i) + ": got " +
           progtest::hex(got.substr(i, 16)) + "want " + progtest::hex(want.substr(i, 16));
}

// The message is built only on failure, and both arguments are then evaluated again, so they must
// have no side effects.
#define EXPECT_BYTES(got, want) EXPECT_TRUE((got) == (want)) << diff(got, want)

TEST(Strange, CopiersAndLinePrinters)
{
    for (const Input &in : inputs()) {
        SCOPED_TRACE(in.name);
        const progtest::Files f = {{"f.txt", in.data}};
        // The three copying programs share this expected text: each read ends as a line with CR
        // LF.
        const std::string copy = crlf(joined(lines(in.data)));

        progtest::Result res = run("linecat", {"-rf.txt"}, f);
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.out, copy);

        res = run("linecopy", {"-rf.txt", "-wout.txt"}, f);
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.files["out.txt"], copy);
        EXPECT_BYTES(res.files["f.txt"], in.data);

        // This one takes no arguments; its file names are fixed.
        res = run("namedcopy", {}, {{"adt1.txt", in.data}});
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.files["out.txt"], copy);

        res = run("lineinfo", {"-rf.txt"}, f);
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.out, crlf(lineinfo(in.data)));

        res = run("yenfix", {"f.txt", "out.txt"}, f);
        EXPECT_EQ(res.status, 0);
        // yenfix is compared as a whole text, not line by line: NULs stay and no line end is
        // added.
        EXPECT_BYTES(res.files["out.txt"], crlf(yenfix(in.data)));
        EXPECT_BYTES(res.files["f.txt"], in.data);
    }
}

TEST(Strange, Listers)
{
    for (const Input &in : inputs()) {
        SCOPED_TRACE(in.name);
        for (const char *prog : {"lnlist", "lnlistb", "lnlistc", "lnlistd"}) {
            SCOPED_TRACE(prog);
            // The model supplies the answers too, since their number depends on how many pieces
            // the text has.
            Listing l = lister(prog, in.data);
            progtest::Result res = run(prog, {"f.txt"}, {{"f.txt", in.data}}, l.answers);
            EXPECT_EQ(res.status, l.status);
            EXPECT_BYTES(res.out, crlf(l.out));
        }
    }
}

// The other report programs against models of their formats.
TEST(Strange, ReportPrograms)
{
    // A table of plain function pointers. The lambdas capture nothing, which lets them convert,
    // both here and as the split argument of columnprint.
    const struct Report {
        const char *prog;
        std::string (*model)(const std::vector<std::string> &);
    } reports[] = {
        {"colpick", colpick},
        {"csvcols", [](const std::vector<std::string> &ls) {
             return columnprint(ls, [](const std::string &l) { return separated(l, ','); });
         }},
        {"tabcols", [](const std::vector<std::string> &ls) {
             return columnprint(ls, [](const std::string &l) { return separated(l, '\t'); });
         }},
        {"fixcols", [](const std::vector<std::string> &ls) {
             return columnprint(ls, [](const std::string &l) { return columns(l, {4, 10, 10, 10}); });
         }},
        {"monthsum", monthsum},
        {"tablesum", tablesum},
        {"acctbook", acctbook},
        {"qtrsum", qtrsum},
        {"rangedemo", rangedemo},
        {"pickrows", pickrows},
    };
    for (const Input &in : inputs()) {
        SCOPED_TRACE(in.name);
        std::vector<std::string> ls = lines(in.data);
        for (const Report &r : reports) {
            SCOPED_TRACE(r.prog);
            progtest::Result res = run(r.prog, {"-rf.txt"}, {{"f.txt", in.data}});
            EXPECT_EQ(res.status, 0);
            // The report programs must leave their input file as it was.
            EXPECT_BYTES(res.files["f.txt"], in.data);
            EXPECT_BYTES(res.out, crlf(r.model(ls)));
        }
    }
}

// tablefix keeps the table whole in TMP.TXT or refuses it: a Ctrl-Z before
// the last byte, a NUL, or a line of more than 1022 bytes is refused before
// either file is touched. Any other table goes line for line into TMP.TXT
// and is rewritten as tablesum prints it.
TEST(Strange, Tablefix)
{
    for (const Input &in : inputs()) {
        SCOPED_TRACE(in.name);
        const std::string &d = in.data;
        size_t z = d.find('\x1a');
        // A Ctrl-Z as the very last byte is allowed, as it hides nothing.
        bool refused = (z != std::string::npos && z + 1 < d.size()) ||
                       d.find('\0') != std::string::npos;
        const std::string t = textmode(d);
        // The length is taken without the LF. A line of 1022 bytes and its LF fill one 1023-byte
        // read exactly, so an accepted line is never split by lines(). Without a further LF, e
        // becomes the size and p then passes it, which ends the loop.
        for (size_t p = 0, e = 0; p <= t.size(); p = e + 1) {
            e = std::min(t.find('\n', p), t.size());
            refused = refused || e - p > 1022;
        }
        progtest::Result res = run("tablefix", {"-rf.txt"}, {{"f.txt", d}});
        if (refused) {
            EXPECT_EQ(res.status, 1);
            // rfind with position 0 tests only the start of the output; the rest of the message is
            // left open.
            EXPECT_EQ(res.out.rfind("\r\n\af.txtは書換できない(", 0), 0u) << res.out;
            // The whole set of files is compared, so a TMP.TXT left behind would fail as well.
            EXPECT_EQ(res.files, (progtest::Files{{"f.txt", d}}));
            continue;
        }
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.files["TMP.TXT"], crlf(joined(lines(d))));
        EXPECT_BYTES(res.files["f.txt"], crlf(tablesum(lines(d))));
    }
}

}  // namespace
