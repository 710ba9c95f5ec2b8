/*
 * Runs the kanji programs one at a time through progtest::run and compares their exit status,
 * output and files byte for byte. Narrow string literals here stand for Shift-JIS bytes: 表 must be
 * 95h 5Ch for the expected values to hold. Expected console text is written with LF and passed
 * through crlf, while file contents are compared as they stand. The mbtype tests vary the locale
 * variables, and the yenfix tests feed it files and look at what it leaves on disk.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <string>
#include <vector>

#include "progtest.h"

using progtest::crlf;
using progtest::hex;

namespace {

// Asks the C library itself: newlocale gives null when the locale is not installed.
bool have_sjis_locale()
{
    // A null base makes a new locale object, so the test process keeps its own locale.
    locale_t l = newlocale(LC_ALL_MASK, "ja_JP.SJIS", nullptr);
    if (!l)
        return false;
    freelocale(l);
    return true;
}

}  // namespace

// In charpos and bytepos the string is 8B F3, 82 C6, 8A 43, then ABCDE. The byte search stops at
// offset 5, the 43h inside 海. The character search steps over the three pairs to offset 6 and
// finds the real C at 8.
TEST(KanjiPrograms, Demonstrations)
{
    struct Case {
        std::string program;
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {"jisround", {},
         "string=亜\nシフトJIS1=88  シフトJIS2=9F\nJIS1=30  JIS2=21\nシフトJIS1=88  シフトJIS2=9F\n"},
        {"jisround", {"ignored", "args"},
         "string=亜\nシフトJIS1=88  シフトJIS2=9F\nJIS1=30  JIS2=21\nシフトJIS1=88  シフトJIS2=9F\n"},
        {"leadbyte", {}, "string=今日は\nss[0]は漢字\n文字は「今」\n"},
        {"charpos", {}, "空と海ABCDE\n'C'の位置=8\n"},
        {"bytepos", {}, "空と海ABCDE\n'C'の位置=5\n"},
        {"strfind", {}, "CABCDE\nCABCDE\n"},
        // The lone first byte of 気 pairs with the p that follows it.
        {"halfcopy", {}, std::string("お元気ですか") + "\x82\xA8\x8C\xB3\x8B" + "program end\n"},
        {"oneline", {}, "日本語の文字を一行表示します。\n"},
    };
    for (const auto &c : cases) {
        progtest::Run r;
        r.program = c.program;
        r.args = c.args;
        auto res = progtest::run(r);
        EXPECT_EQ(res.status, 0) << c.program;
        EXPECT_EQ(res.out, crlf(c.out)) << c.program << ": " << hex(res.out);
    }
}

namespace {

// The bytes are a, b, c, 91 53 for 全 and 8A 70 for 角. A second byte reads 0 because 53h and 70h,
// judged alone, are ordinary characters. The first bytes at 3 and 5 read 1 here and -1 in the
// single-byte result below.
const std::string mbtype_932 = crlf("ss=abc全角\n") + "0:0 1:0 2:0 3:1 4:0 5:1 6:0 ";
const std::string mbtype_single = crlf("ss=abc全角\n") + "0:0 1:0 2:0 3:-1 4:0 5:-1 6:0 ";

// In order of precedence; by the POSIX rule an empty value counts as unset and the next one
// decides.
struct Locale {
    std::string lc_all, lc_ctype, lang;
};

void expect_mbtype(const Locale &l, const std::string &out)
{
    progtest::Run r;
    r.program = "mbtype";
    r.env = {{"LC_ALL", l.lc_all}, {"LC_CTYPE", l.lc_ctype}, {"LANG", l.lang}};
    auto res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.out, out) << "LC_ALL=" << l.lc_all << " LC_CTYPE=" << l.lc_ctype
                            << " LANG=" << l.lang;
}

}  // namespace

// The locales are tried with LC_ALL alone, with LC_CTYPE against a different LANG, and with LANG
// as the last resort.
TEST(KanjiPrograms, MbtypeUnderShiftJisLocale)
{
    // Without the locale mbtype would give the single-byte result, so the test is skipped and does
    // not fail.
    if (!have_sjis_locale())
        GTEST_SKIP() << "ja_JP.SJIS is not installed (scripts/install-deps makes it)";
    for (const Locale &l : {Locale{"ja_JP.SJIS", "", ""}, Locale{"", "ja_JP.SJIS", "C"},
                            Locale{"", "", "ja_JP.SJIS"},
                            // the character set is the character type's alone
                            Locale{"", "ja_JP.SJIS", "xx_XX.UTF-8"}})
        expect_mbtype(l, mbtype_932);
    // LC_ALL wins over the others.
    expect_mbtype({"C", "ja_JP.SJIS", "ja_JP.SJIS"}, mbtype_single);
}

// Needs no Shift-JIS locale. C.UTF-8 belongs here too: a multibyte locale of another character set
// still gives -1 for 91h and 8Ah.
TEST(KanjiPrograms, MbtypeUnderSingleByteLocale)
{
    for (const Locale &l : {Locale{"C", "", ""}, Locale{"C.UTF-8", "", ""}, Locale{"", "", ""},
                            // a locale that is not installed leaves the C library in "C"
                            Locale{"xx_XX.SJIS", "", ""}, Locale{"", "", "xx_XX.SHIFT_JIS"}})
        expect_mbtype(l, mbtype_single);
}

// A 5Ch is doubled when it is the second byte of a pair, and pairs are counted from the left. 95
// 5C 5C becomes 95 5C 5C 5C: the first 5Ch gains a copy, the last is a plain backslash. In 81 81
// 5C the two 81h form the pair, so the 5Ch stays single.
TEST(KanjiPrograms, YenfixCopies)
{
    struct Case {
        const char *what;
        std::string in, out;  // the files' bytes
    } cases[] = {
        {"empty", "", ""},
        {"表", "\x95\x5C", "\x95\x5C\x5C"},
        {"ソ能十予", "\x83\x5C\x94\x5C\x8F\x5C\x97\x5C", "\x83\x5C\x5C\x94\x5C\x5C\x8F\x5C\x5C\x97\x5C\x5C"},
        {"a\\b", "a\\b", "a\\b"},
        {"表 then a backslash", "\x95\x5C\x5C", "\x95\x5C\x5C\x5C"},
        {"81h 81h 5Ch", "\x81\x81\x5C", "\x81\x81\x5C"},
        {"katakana", "\xB1\x5C\xDF\x5C\xA1\x5C", "\xB1\x5C\xDF\x5C\xA1\x5C"},
        {"ends in a first byte", "ab\x95", "ab\x95"},
        {"CR LF kept", "表\r\n予定表\r\n", "表\\\r\n予\\定表\\\r\n"},
        {"LF as a second byte", "\x81\r\nx\n", "\x81\r\nx\r\n"},
        {"lone CR", "a\rb\r", "a\rb\r"},
        {"Ctrl-Z ends the input", "表\x1A表", "表\\"},
        {"first byte before Ctrl-Z", "\x95\x1A\x5C", "\x95"},
    };
    for (const auto &c : cases) {
        progtest::Run r;
        r.program = "yenfix";
        r.args = {"in.txt", "out.txt"};
        r.files = {{"in.txt", c.in}};
        auto res = progtest::run(r);
        EXPECT_EQ(res.status, 0) << c.what;
        EXPECT_EQ(res.out, "") << c.what;
        EXPECT_EQ(hex(res.files["out.txt"]), hex(c.out)) << c.what;
    }
}

// Every byte value followed by 5Ch: only a first byte has it doubled.
TEST(KanjiPrograms, YenfixFirstByteRanges)
{
    std::string in, out;
    for (int b = 0; b < 256; b++) {
        // LF is written as CR LF and 1Ah ends the input, as the cases above show, so neither would
        // come through as a plain pair.
        if (b == '\n' || b == '\r' || b == 0x1A || b == 0x5C)
            continue;
        // 80h, A0h to DFh and FDh to FFh fall outside both ranges, so 81 5C becomes 81 5C 5C but
        // B1 5C stays as it is.
        bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        in += static_cast<char>(b);
        in += '\x5C';
        out += static_cast<char>(b);
        out += lead ? "\x5C\x5C" : "\x5C";
    }
    progtest::Run r;
    r.program = "yenfix";
    r.args = {"in.txt", "out.txt"};
    r.files = {{"in.txt", in}};
    auto res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(hex(res.files["out.txt"]), hex(out));
}

// Each case must exit with 1 and print exactly one message, the usage line for a wrong number of
// arguments.
TEST(KanjiPrograms, YenfixFailures)
{
    const std::string usage = crlf("用法: yenfix fromfile tofile\n");
    // 6 bytes a line, 120000 in all, far past the limit of 1000 used below.
    std::string big;
    for (int i = 0; i < 20000; i++)
        big += "表示\r\n";
    struct Case {
        std::vector<std::string> args;
        std::string out;
        long fsize_limit;
        bool out_created;  // out.txt exists afterwards
    } cases[] = {
        {{}, usage, -1, false},
        {{"in.txt"}, usage, -1, false},
        {{"in.txt", "out.txt", "more"}, usage, -1, false},
        {{"missing.txt", "out.txt"}, crlf("missing.txtがオープンできません\n"), -1, false},
        {{"in.txt", "in.txt/out.txt"}, crlf("in.txt/out.txtがオープンできません\n"), -1, false},
        {{"in.txt", "dir"}, crlf("dirがオープンできません\n"), -1, false},
        // The input itself, under any name, is never emptied.
        {{"in.txt", "in.txt"}, crlf("in.txtがオープンできません\n"), -1, false},
        {{"in.txt", "IN.TXT"}, crlf("IN.TXTがオープンできません\n"), -1, false},
        {{"in.txt", "./link.txt"}, crlf("./link.txtがオープンできません\n"), -1, false},
        // A full disk, at the end of a short file and in the middle of a long one.
        {{"in.txt", "/dev/full"}, crlf("/dev/fullに書き込めません\n"), -1, false},
        {{"big.txt", "out.txt"}, crlf("out.txtに書き込めません\n"), 1000, true},
        {{"/proc/self/mem", "out.txt"}, crlf("/proc/self/memが読めません\n"), -1, true},
    };
    for (const auto &c : cases) {
        progtest::Run r;
        r.program = "yenfix";
        r.args = c.args;
        r.files = {{"in.txt", "表\r\n"}, {"big.txt", big}};
        r.fsize_limit = c.fsize_limit;
        // The link's target is relative, so it resolves to the in.txt beside it.
        r.prepare = [](const std::string &dir) {
            std::filesystem::create_directory(dir + "/dir");
            std::filesystem::create_symlink("in.txt", dir + "/link.txt");
        };
        auto res = progtest::run(r);
        std::string what = c.args.empty() ? "(none)" : c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(res.status, 1) << what;
        EXPECT_EQ(res.out, c.out) << what;
        // The output is created once both names have been accepted. A failed read or write
        // therefore leaves out.txt behind, while a usage error or a failed open does not.
        EXPECT_EQ(res.files.count("out.txt"), c.out_created ? 1u : 0u) << what;
        EXPECT_EQ(res.files["in.txt"], "表\r\n") << what;
    }
}
