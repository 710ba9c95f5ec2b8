// Large and strange inputs for the text programs: a line of 100 000 bytes,
// NUL bytes, lone first bytes at line ends, Ctrl-Z in the middle, a file
// without line ends, binary files. No crash, no overrun (the ASan build runs
// these too), and the output the programs define: the copiers, line printers,
// yenfix and the listers against models of their reads; the other report
// programs line for line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "progtest.h"

using progtest::crlf;

namespace {

struct Input {
    const char *name;
    std::string data;
};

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
    uint32_t x = 12345;
    for (size_t i = 0; i < n; i++) {
        x = x * 1103515245 + 12345;
        char c = static_cast<char>(x >> 16);
        s += !ctrlz && c == '\x1a' ? '\x1b' : c;
    }
    return s;
}

std::vector<Input> inputs()
{
    std::string all256;
    for (int k = 0; k < 8; k++)
        for (int b = 0; b < 256; b++)
            all256 += static_cast<char>(b == 0x1a ? 0x1b : b);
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
    };
}

// What a DOS text stream reads: up to the first Ctrl-Z, CR LF as LF.
std::string textmode(const std::string &f)
{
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
        std::string t = cstr(r);
        if (!t.empty() && t.back() == '\n')
            t.pop_back();
        v.push_back(t);
    }
    return v;
}

std::string joined(const std::vector<std::string> &v)
{
    std::string s;
    for (const auto &x : v)
        s += x + "\n";
    return s;
}

bool white(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Blank-separated fields of a line: white space squeezed outside quotes and
// trimmed, then every blank cuts; 40 at most.
int fieldcount(const std::string &line)
{
    std::string w;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '"') {
            size_t e = line.find('"', i + 1);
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
    size_t b = 0, e = w.size();
    while (e > 0 && white(w[e - 1]))
        e--;
    while (b < e && white(w[b]))
        b++;
    w = w.substr(b, e - b);
    if (w.empty())
        return 0;
    int n = 1;
    for (char c : w)
        n += c == ' ';
    return n > 40 ? 40 : n;
}

std::string lineinfo(const std::string &file)
{
    std::string s;
    int k = 0;
    for (const auto &l : lines(file)) {
        char head[96];
        snprintf(head, sizeof head, "行番号:%d ﾌｨｰﾙﾄﾞ数:%d 行長さ:%2d [", ++k, fieldcount(l),
                 static_cast<int>(l.size()));
        s += head + l + "]\n";
    }
    return s + "使用した読込ﾌｧｲﾙ:f.txt\n";
}

bool lead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9f) || (c >= 0xe0 && c <= 0xfc);
}

std::string yenfix(const std::string &file)
{
    std::string t = textmode(file), r;
    for (size_t i = 0; i < t.size(); i++) {
        r += t[i];
        if (lead(t[i]) && i + 1 < t.size()) {
            if (t[++i] == '\\')
                r += '\\';
            r += t[i];
        }
    }
    return r;
}

const std::string P = "start line no. = ";

// A lister asked for every window of 20 lines in turn, then "e". Each keeps
// the text of its 255-byte reads up to the first NUL; lnlistc and lnlistd
// refuse a text larger than their 20000-byte block.
struct Listing {
    std::string answers;
    std::string out;
    int status;
};

Listing lister(const std::string &prog, const std::string &file)
{
    std::vector<std::string> p;
    for (const auto &r : reads(textmode(file), 256))
        p.push_back(cstr(r));
    size_t used = 0;
    for (const auto &x : p)
        used += x.size() + (prog == "lnlistc" ? 1 : 2);
    if ((prog == "lnlistc" || prog == "lnlistd") && used > 20000)
        return {"1\ne\n", "テキストが大きすぎます", 1};
    if ((prog == "lnlist" || prog == "lnlistb") && p.size() > 99)
        p.resize(99);
    Listing l{"", "", 0};
    for (size_t k = 1; k <= p.size() + 1; k += 20) {
        l.answers += std::to_string(k) + "\n";
        l.out += P;
        for (size_t j = k; j < k + 20 && j <= p.size(); j++) {
            char num[32];
            snprintf(num, sizeof num, "%4zu: ", j);
            l.out += num + p[j - 1];
        }
    }
    l.answers += "e\n";
    l.out += P;
    return l;
}

void clean(const progtest::Result &res)
{
    EXPECT_EQ(res.err.find("Sanitizer"), std::string::npos) << res.err.substr(0, 2000);
    EXPECT_EQ(res.err.find("runtime error"), std::string::npos) << res.err.substr(0, 2000);
}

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
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i])
        i++;
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
           ", first difference at " + std::to_string(i) + ": got " +
           progtest::hex(got.substr(i, 16)) + "want " + progtest::hex(want.substr(i, 16));
}

#define EXPECT_BYTES(got, want) EXPECT_TRUE((got) == (want)) << diff(got, want)

TEST(Strange, CopiersAndLinePrinters)
{
    for (const Input &in : inputs()) {
        SCOPED_TRACE(in.name);
        const progtest::Files f = {{"f.txt", in.data}};
        const std::string copy = crlf(joined(lines(in.data)));

        progtest::Result res = run("linecat", {"-rf.txt"}, f);
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.out, copy);

        res = run("linecopy", {"-rf.txt", "-wout.txt"}, f);
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.files["out.txt"], copy);
        EXPECT_BYTES(res.files["f.txt"], in.data);

        res = run("namedcopy", {}, {{"adt1.txt", in.data}});
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.files["out.txt"], copy);

        res = run("lineinfo", {"-rf.txt"}, f);
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.out, crlf(lineinfo(in.data)));

        res = run("yenfix", {"f.txt", "out.txt"}, f);
        EXPECT_EQ(res.status, 0);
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
            Listing l = lister(prog, in.data);
            progtest::Result res = run(prog, {"f.txt"}, {{"f.txt", in.data}}, l.answers);
            EXPECT_EQ(res.status, l.status);
            EXPECT_BYTES(res.out, crlf(l.out));
        }
    }
}

// The other report programs print a line of their own for each line read
// (or for none), closed by their totals; the count of LF bytes tells.
TEST(Strange, ReportPrograms)
{
    struct Report {
        const char *prog;
        int per_line;  // lines printed for each line read
        int more;      // titles and totals
        const char *last;  // the start of the closing line
    };
    const Report reports[] = {
        {"colpick", 1, 0, nullptr},
        {"csvcols", 1, 0, nullptr},
        {"tabcols", 1, 0, nullptr},
        {"fixcols", 1, 0, nullptr},
        {"monthsum", 1, 1, "総計"},
        {"tablesum", 1, 0, nullptr},
        {"acctbook", 1, 10, "        小計"},
        {"qtrsum", 0, 6, "合計"},
        {"rangedemo", 0, 4, nullptr},
        {"pickrows", 0, 2, nullptr},
    };
    for (const Input &in : inputs()) {
        SCOPED_TRACE(in.name);
        std::vector<std::string> ls = lines(in.data);
        for (const Report &r : reports) {
            SCOPED_TRACE(r.prog);
            progtest::Result res = run(r.prog, {"-rf.txt"}, {{"f.txt", in.data}});
            EXPECT_EQ(res.status, 0);
            EXPECT_BYTES(res.files["f.txt"], in.data);
            size_t lf = 0;
            for (char c : res.out)
                lf += c == '\n';
            if (r.per_line) {
                EXPECT_EQ(lf, r.per_line * ls.size() + r.more);
            } else {
                EXPECT_GE(lf, static_cast<size_t>(r.more));
            }
            if (r.last) {
                EXPECT_NE(res.out.rfind(r.last), std::string::npos);
            }
        }
    }
}

// tablefix rewrites its table from the copy in TMP.TXT, which holds the
// lines as read; the rewrite reads that copy again, a row for each line.
TEST(Strange, Tablefix)
{
    for (const Input &in : inputs()) {
        SCOPED_TRACE(in.name);
        progtest::Result res = run("tablefix", {"-rf.txt"}, {{"f.txt", in.data}});
        EXPECT_EQ(res.status, 0);
        EXPECT_BYTES(res.files["TMP.TXT"], crlf(joined(lines(in.data))));
        size_t lf = 0;
        for (char c : res.files["f.txt"])
            lf += c == '\n';
        EXPECT_EQ(lf, lines(res.files["TMP.TXT"]).size());
    }
}

}  // namespace
