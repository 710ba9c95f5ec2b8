/*
 * Runs linecat, linecopy, namedcopy and lineinfo as separate processes and compares what they
 * print, return and leave on disk. Most tests describe a run as a Case and hand it to check();
 * those that need a terminal, standard error or a prepared directory fill in a progtest::Run
 * themselves. The messages are built by the constants and functions at the top, so a changed
 * wording is changed there once. Expected output is written with LF and converted in check(), but
 * expected files are compared raw and need crlf where the program writes CR LF.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/resource.h>
#include <vector>

#include "progtest.h"
#include "vtscreen.h"

using progtest::crlf;

namespace {

const std::string noinput = "\n\a読込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n";
const std::string nooutput = "\n\a書込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n";
// Unlike the other messages this one does not begin with a new line.
const std::string badwrite = "\aﾌｧｲﾙ書込ができない\n";
std::string noread(const std::string &n) { return "\n\a" + n + "が読込用にｵｰﾌﾟﾝできない\n"; }
std::string nowrite(const std::string &n) { return "\n\a" + n + "が書込用にｵｰﾌﾟﾝできない\n"; }
std::string busyread(const std::string &n) { return "\n\a" + n + "は読込用にｵｰﾌﾟﾝされている\n"; }
std::string busywrite(const std::string &n) { return "\n\a" + n + "は書込用にｵｰﾌﾟﾝされている\n"; }
// The refused name is repeated in full on a line of its own.
std::string toolong(const std::string &n) { return "\n\aﾌｧｲﾙ名が長すぎる(79文字まで)\n" + n + "\n"; }

// Differs from "", which demands that the file exists and is empty.
const char none[] = "\x01";  // a file that must not exist afterwards

struct Case {
    std::string program;
    std::vector<std::string> args;
    progtest::Files files;
    std::string out;  // standard output, as the program writes it (LF)
    int status;
    progtest::Files after;  // files expected afterwards (only those named)
};

// Files that c.after does not name are not looked at, so a case that cares about a leftover file
// must list it.
void check(const Case &c, long fsize_limit = -1)
{
    progtest::Run r;
    r.program = c.program;
    r.args = c.args;
    r.files = c.files;
    r.fsize_limit = fsize_limit;
    progtest::Result res = progtest::run(r);
    std::string what = c.program;
    // Cut to 40 bytes so that the 300-byte names do not flood a failure message.
    for (const auto &a : c.args)
        what += " " + a.substr(0, 40);
    EXPECT_EQ(res.out, crlf(c.out)) << what << "\n" << progtest::hex(res.out.substr(0, 200));
    EXPECT_EQ(res.status, c.status) << what;
    for (const auto &[name, data] : c.after) {
        auto f = res.files.find(name);
        if (data == none) {
            EXPECT_EQ(f, res.files.end()) << what << ": " << name;
            continue;
        }
        // ASSERT leaves check() here, before the missing entry is dereferenced; the caller's loop
        // still goes on to its next case.
        ASSERT_NE(f, res.files.end()) << what << ": " << name;
        EXPECT_EQ(f->second, data) << what << ": " << name;
    }
}

// One line of lineinfo's report. The length is padded to two places, so an empty line shows " 0"
// and one of 1023 bytes shows all its digits.
std::string info(int no, int fields, int len, const std::string &text)
{
    char head[80];
    snprintf(head, sizeof head, "行番号:%d ﾌｨｰﾙﾄﾞ数:%d 行長さ:%2d [", no, fields, len);
    // The text is joined outside the buffer, so a line of 1023 bytes need not fit in head.
    return head + text + "]\n";
}

}  // namespace

// The programs take a line in pieces of at most 1023 bytes, and each piece counts as a line: 1500
// bytes come out as 1023 and 477. With exactly 1023 bytes the newline no longer fits, is read by
// itself and gives an extra empty line. A last line without a newline gets one.
TEST(LinePrograms, Lines)
{
    std::string x1500(1500, 'x');
    std::string y1023(1023, 'y');
    // The length is given because a string made from the bare literal would end at its first byte.
    // The program prints nothing of "abc", since the NUL ends that line.
    std::string nul("\0abc\nd\n", 7);
    // The namedcopy cases show its default files, adt1.txt and out.txt, being opened before the
    // options are applied: -wother.txt still leaves an old out.txt empty. Lengths in the lineinfo
    // cases are bytes, so 東京 千葉 is 4 + 1 + 4 = 9.
    Case cases[] = {
        {"linecat", {"-rin.txt"}, {{"in.txt", "one\ntwo words\n"}}, "one\ntwo words\n", 0, {}},
        {"linecat", {"-Rin.txt", "ignored"}, {{"in.txt", "last"}}, "last\n", 0, {}},
        {"linecat", {"-rin.txt"}, {{"in.txt", "ab\r\ncd\r\n"}}, "ab\ncd\n", 0, {}},
        {"linecat", {"-rin.txt"}, {{"in.txt", ""}}, "", 0, {}},
        {"linecat", {"-rin.txt"}, {{"in.txt", x1500 + "\n"}}, x1500.substr(0, 1023) + "\n" + x1500.substr(0, 477) + "\n", 0, {}},
        {"linecat", {"-rin.txt"}, {{"in.txt", y1023 + "\n"}}, y1023 + "\n\n", 0, {}},
        {"linecat", {"-rin.txt"}, {{"in.txt", nul}}, "\nd\n", 0, {}},
        // -w is honoured though nothing is written to it
        {"linecat", {"-rin.txt", "-wout.txt"}, {{"in.txt", "a\n"}, {"out.txt", "old"}}, "a\n", 0, {{"out.txt", ""}}},
        {"linecopy", {"-rin.txt", "-wout.txt"}, {{"in.txt", "a\nb c\nlast"}}, "", 0, {{"out.txt", crlf("a\nb c\nlast\n")}}},
        {"linecopy", {"-rin.txt", "-Wout.txt"}, {{"in.txt", x1500}}, "", 0,
         {{"out.txt", crlf(x1500.substr(0, 1023) + "\n" + x1500.substr(0, 477) + "\n")}}},
        {"linecopy", {"-rin.txt", "-wout.txt"}, {{"in.txt", ""}}, "", 0, {{"out.txt", ""}}},
        {"linecopy", {"-rin.txt"}, {{"in.txt", ""}}, "", 0, {}},
        {"linecopy", {"-rin.txt"}, {{"in.txt", "a\n"}}, nooutput, 1, {}},
        {"namedcopy", {}, {{"adt1.txt", "1 2\n3 4\n"}}, "", 0, {{"out.txt", crlf("1 2\n3 4\n")}}},
        {"namedcopy", {}, {{"ADT1.TXT", "dos\n"}}, "", 0, {{"out.txt", crlf("dos\n")}}},
        {"namedcopy", {}, {{"adt1.txt", ""}}, "", 0, {{"out.txt", ""}}},
        {"namedcopy", {"-rother.txt"}, {{"adt1.txt", "no\n"}, {"other.txt", "yes\n"}}, "", 0,
         {{"out.txt", crlf("yes\n")}}},
        {"namedcopy", {"-wother.txt"}, {{"adt1.txt", "x\n"}, {"out.txt", "old"}}, "", 0,
         {{"out.txt", ""}, {"other.txt", crlf("x\n")}}},
        {"lineinfo", {"-rin.txt"}, {{"in.txt", "a b\n  two   words \n\n\n\nhello world!\n"}},
         info(1, 2, 3, "a b") + info(2, 2, 14, "  two   words ") + info(3, 0, 0, "") + info(4, 0, 0, "") +
             info(5, 0, 0, "") + info(6, 2, 12, "hello world!") + "使用した読込ﾌｧｲﾙ:in.txt\n",
         0, {}},
        {"lineinfo", {"-rin.txt"}, {{"in.txt", ""}}, "使用した読込ﾌｧｲﾙ:in.txt\n", 0, {}},
        {"lineinfo", {"-rin.txt"}, {{"in.txt", x1500 + "\n東京 千葉"}},
         info(1, 1, 1023, x1500.substr(0, 1023)) + info(2, 1, 477, x1500.substr(0, 477)) +
             info(3, 2, 9, "東京 千葉") + "使用した読込ﾌｧｲﾙ:in.txt\n",
         0, {}},
    };
    for (const auto &c : cases)
        check(c);
}

// Looks for the report of the fifth line alone, so the rest of the output and the status may
// differ without failing here.
TEST(LinePrograms, TheExampleLine)
{
    Case c{"lineinfo", {"-rin.txt"}, {{"in.txt", "1\n2\n3\n4\n\n"}}, "", 0, {}};
    progtest::Run r;
    r.program = c.program;
    r.args = c.args;
    r.files = c.files;
    progtest::Result res = progtest::run(r);
    EXPECT_NE(res.out.find(crlf("行番号:5 ﾌｨｰﾙﾄﾞ数:0 行長さ: 0 []\n")), std::string::npos)
        << progtest::hex(res.out);
}

TEST(LinePrograms, LineNumbersPast32767)
{
    std::string in, out;
    for (int i = 1; i <= 40000; i++) {
        in += "x\n";
        out += info(i, 1, 1, "x");
    }
    check({"lineinfo", {"-rin.txt"}, {{"in.txt", in}}, out + "使用した読込ﾌｧｲﾙ:in.txt\n", 0, {}});
}

TEST(LinePrograms, OptionsAndFailures)
{
    std::string long300(300, 'n');
    // A name must be joined to its option: "-r" followed by "in.txt" asks for a file with an empty
    // name.
    Case cases[] = {
        {"linecat", {}, {}, noinput, 1, {}},
        {"lineinfo", {"-wout.txt"}, {}, noinput, 1, {{"out.txt", ""}}},
        {"linecat", {"-rmissing.txt"}, {}, noread("missing.txt"), 1, {}},
        {"linecat", {"-r", "in.txt"}, {{"in.txt", "a\n"}}, noread(""), 1, {}},
        {"linecat", {"-rsub"}, {{"sub/x", ""}}, noread("sub"), 1, {}},  // a directory
        // the last -r is the input; every one must exist
        {"linecat", {"-ra.txt", "-rb.txt"}, {{"a.txt", "A\n"}, {"b.txt", "B\n"}}, "B\n", 0, {}},
        {"linecat", {"-ra.txt", "-rb.txt"}, {{"b.txt", "B\n"}}, noread("a.txt"), 1, {}},
        {"linecopy", {"-rin.txt", "-wa.txt", "-wb.txt"}, {{"in.txt", "x\n"}}, "", 0,
         {{"a.txt", ""}, {"b.txt", crlf("x\n")}}},
        {"linecopy", {"-rin.txt", "-wno/such/dir.txt"}, {{"in.txt", "x\n"}}, nowrite("no/such/dir.txt"), 1, {}},
        {"linecopy", {"-rin.txt", "-win.txt/x"}, {{"in.txt", "x\n"}}, nowrite("in.txt/x"), 1, {}},
        // the clash: the input is opened first, whatever the order
        {"linecat", {"-rin.txt", "-win.txt"}, {{"in.txt", "keep\n"}}, busyread("in.txt"), 1, {{"in.txt", "keep\n"}}},
        {"linecopy", {"-win.txt", "-rin.txt"}, {{"in.txt", "keep\n"}}, busyread("in.txt"), 1, {{"in.txt", "keep\n"}}},
        // other spellings of the same file clash too
        {"linecopy", {"-rin.txt", "-wIN.TXT"}, {{"in.txt", "keep\n"}}, busyread("IN.TXT"), 1, {{"in.txt", "keep\n"}}},
        {"linecopy", {"-rin.txt", "-w./in.txt"}, {{"in.txt", "keep\n"}}, busyread("./in.txt"), 1, {{"in.txt", "keep\n"}}},
        {"namedcopy", {"-rout.txt"}, {{"adt1.txt", "a\n"}, {"out.txt", "old\n"}}, busywrite("out.txt"), 1,
         {{"out.txt", ""}}},
        {"namedcopy", {"-rOUT.TXT"}, {{"adt1.txt", "a\n"}}, busywrite("OUT.TXT"), 1, {{"out.txt", ""}}},
        {"namedcopy", {"-wadt1.txt"}, {{"adt1.txt", "a\n"}}, busyread("adt1.txt"), 1, {{"adt1.txt", "a\n"}}},
        {"namedcopy", {"-rother.txt"}, {{"other.txt", "a\n"}}, noread("adt1.txt"), 1, {{"out.txt", none}}},
        // names longer than 79 bytes are refused, never cut
        {"linecat", {"-r" + long300}, {}, toolong(long300), 1, {}},
        {"linecopy", {"-rin.txt", "-w" + long300}, {{"in.txt", "a\n"}}, toolong(long300), 1, {}},
        {"linecat", {"-r" + std::string(79, 'k')}, {{std::string(79, 'k'), "ok\n"}}, "ok\n", 0, {}},
    };
    for (const auto &c : cases)
        check(c);
}

// The error must be reported whether it strikes in the middle of the copy or when buffered output
// is flushed at the end.
TEST(LinePrograms, WriteErrors)
{
    // 23 bytes a line, 460000 in all, more than an ordinary stdio buffer holds, so writing fails
    // while lines are still being read.
    std::string big;
    for (int i = 0; i < 20000; i++)
        big += "line of the input file\n";
    // an error while writing, and one that shows only at the program's end
    check({"linecopy", {"-rin.txt", "-w/dev/full"}, {{"in.txt", big}}, badwrite, 1, {}});
    // The 7 bytes of output wait in the buffer, so the device refuses them when they are flushed.
    check({"linecopy", {"-rin.txt", "-w/dev/full"}, {{"in.txt", "small\n"}}, badwrite, 1, {}});
    check({"namedcopy", {"-w/dev/full"}, {{"adt1.txt", "small\n"}}, badwrite, 1, {}});
    check({"linecopy", {"-rin.txt", "-wout.txt"}, {{"in.txt", big}}, badwrite, 1, {}}, 4000);
    // 40 bytes and CR LF make 42, over the limit of 30.
    check({"linecopy", {"-rin.txt", "-wout.txt"}, {{"in.txt", std::string(40, 's') + "\n"}}, badwrite, 1, {}}, 30);
    // The counterpart that must succeed: "small" with CR LF is exactly 7 bytes, and a file may
    // grow up to the limit itself.
    check({"linecopy", {"-rin.txt", "-wout.txt"}, {{"in.txt", "small\n"}}, "", 0, {{"out.txt", "small\r\n"}}}, 7);

    // standard output that cannot be written: the message can only go to
    // standard error
    progtest::Run r;
    r.program = "linecat";
    r.args = {"-rin.txt"};
    r.files = {{"in.txt", big}};
    r.fsize_limit = 1000;
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 1);
    EXPECT_EQ(res.err, crlf(badwrite));
}

// One Run is reused throughout, so whatever a step does not set again, such as the terminal,
// carries over from the step before.
TEST(LinePrograms, Console)
{
    progtest::Run r;
    r.terminal = progtest::Terminal::ctty;
    r.program = "lineinfo";
    r.args = {"-rcon"};
    r.typed = "a b c\n\n";
    // Ctrl-D means end of input to the terminal when it comes at the start of a line, which is why
    // the typed text ends in a newline first.
    r.typed += '\x04';
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.out, crlf(info(1, 3, 5, "a b c") + info(2, 0, 0, "") + "使用した読込ﾌｧｲﾙ:con\n"));

    // keyboard in, screen out: -rcon and -wcon do not clash
    r.program = "linecopy";
    r.args = {"-rcon", "-wcon"};
    r.typed = "typed line\n";
    r.typed += '\x04';
    res = progtest::run(r);
    EXPECT_EQ(res.status, 0) << res.out;
    EXPECT_EQ(res.out, "");
    progtest::VtScreen v = progtest::vt_screen(res.tty);
    EXPECT_EQ(v.line(0), "typed line");
    // Row 1 shows that the text appeared once; an echo of the typing as well as the copy would
    // leave the cursor on row 2.
    EXPECT_EQ(v.cursor_row, 1);

    // only the console's own spelling "con" is exempt from the name test
    r.program = "linecopy";
    r.args = {"-rCON", "-wCON"};
    r.typed = "typed line\n";
    r.typed += '\x04';
    res = progtest::run(r);
    EXPECT_EQ(res.status, 1);
    EXPECT_EQ(res.out, crlf("\n\aCONは読込用にｵｰﾌﾟﾝされている\n")) << progtest::hex(res.out);
    // The clash is found before anything is read from or written to the terminal.
    EXPECT_EQ(res.tty, "");

    // without a terminal the console cannot be opened
    r.terminal = progtest::Terminal::none;
    r.program = "linecat";
    r.args = {"-rcon"};
    r.typed.clear();
    res = progtest::run(r);
    EXPECT_EQ(res.status, 1);
    EXPECT_EQ(res.out, crlf(noread("con")));
}

TEST(LinePrograms, MemoryStaysConstant)
{
    // The largest child so far sets the high-water mark: run the short input
    // first, then one 200 times longer, and compare the peaks.
    auto peak = [] {
        // For children, ru_maxrss is the peak of the largest one waited for, not a sum, and it
        // never falls.
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return u.ru_maxrss;  // KiB
    };
    auto copy = [](size_t lines) {
        progtest::Run r;
        r.program = "linecopy";
        r.args = {"-rin.txt", "-wout.txt"};
        // The file is written line by line in the run's directory, so the test itself does not
        // hold the long input as a string.
        r.prepare = [lines](const std::string &dir) {
            FILE *f = fopen((dir + "/in.txt").c_str(), "w");
            for (size_t i = 0; i < lines; i++)
                fputs("0123456789 abcdefghij 0123456789 abcdefghij\n", f);
            fclose(f);
        };
        r.timeout_seconds = 120;
        EXPECT_EQ(progtest::run(r).status, 0);
    };
    copy(5000);
    long small = peak();
    copy(1000000);
    long large = peak();
    // The long input is 44 MB (1000000 lines of 44 bytes). A program that kept it in memory would
    // go far past the 8 MiB of slack, which leaves room for ordinary variation.
    EXPECT_LT(large, small + 8 * 1024) << small << " KiB, then " << large << " KiB";
}
