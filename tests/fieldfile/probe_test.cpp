// The library's failures end the program: message on standard output, status 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progtest.h"

using progtest::crlf;

namespace {

std::string probe() { return std::string(TESTBIN) + "/ffprobe"; }

// One run and its expected result. The cases fill it by position, so field order matters and the
// defaulted field must stay last.
struct Case {
    std::vector<std::string> args;
    progtest::Files files;
    std::string out;
    int status;
    progtest::Files after;  // files expected afterwards (only those named)
    long fsize_limit = -1;
};

// Puts the arguments into every failure message, since all cases share these checks and a line
// number alone cannot tell them apart.
void check(const Case &c)
{
    progtest::Run r;
    r.program = probe();
    r.args = c.args;
    r.files = c.files;
    r.fsize_limit = c.fsize_limit;
    progtest::Result res = progtest::run(r);
    std::string what;
    for (const auto &a : c.args)
        what += a + " ";
    // Cases write plain \n and the conversion to CR LF happens here. The hex dump makes control
    // bytes such as \a visible.
    EXPECT_EQ(res.out, crlf(c.out)) << what << "\n" << progtest::hex(res.out);
    EXPECT_EQ(res.status, c.status) << what;
    // File contents are compared byte for byte, so a case that expects CR LF in a file must call
    // crlf itself.
    for (const auto &[name, data] : c.after) {
        auto f = res.files.find(name);
        // Stops before end() is dereferenced. It leaves only check, so the caller's loop still
        // runs the next case.
        ASSERT_NE(f, res.files.end()) << what << name;
        EXPECT_EQ(f->second, data) << what << name;
    }
}

}  // namespace

TEST(Probe, FieldSpecifications)
{
    std::string spec101(101, '1');
    // 98 spaces and two digits make exactly the 100 characters allowed; the width of 10 then cuts
    // abcdefghijkl to abcdefghij.
    std::string spec100 = std::string(98, ' ') + "10";
    Case cases[] = {
        {{"split", "8 0 10", "-rin.txt"}, {{"in.txt", "abc\n"}}, "\a幅指定誤り\n[8 0 10]\n", 1, {}},
        {{"split", "8 x 10", "-rin.txt"}, {{"in.txt", "abc\n"}}, "\a幅指定誤り\n[8 x 10]\n", 1, {}},
        {{"split", "  ", "-rin.txt"}, {{"in.txt", "abc\n"}}, "\a幅指定誤り\n[  ]\n", 1, {}},
        {{"split", spec101, "-rin.txt"}, {{"in.txt", "abc\n"}},
         "\a幅指定文字列が長すぎる(100文字まで)\n" + spec101 + "\n", 1, {}},
        {{"split", spec100, "-rin.txt"}, {{"in.txt", "abcdefghijkl\n"}}, "1:[abcdefghij]\n", 0, {}},
        // one failure, one message: output still buffered is not reported too
        {{"split", "0", "-rin.txt", "-w/dev/full"}, {{"in.txt", "abc\n"}}, "\a幅指定誤り\n[0]\n", 1, {}},
        // a bad specification shows at the first line only
        {{"split", "0", "-rin.txt"}, {{"in.txt", ""}}, "", 0, {}},
    };
    for (const auto &c : cases)
        check(c);
}

TEST(Probe, PassesAndOutput)
{
    // Written as in the first case below, each line takes 2 + 10 + 2 = 14 bytes, 140 in all, which
    // exceeds the file size limit of 100.
    std::string tenlines;
    for (int i = 0; i < 10; i++)
        tenlines += "abcdefghij\n";
    Case cases[] = {
        // only the second pass's output remains in the file
        {{"passes", "-rin.txt", "-wout.txt"}, {{"in.txt", "a\nb\n"}}, "", 0,
         {{"out.txt", crlf("2:a\n2:b\n")}}},
        {{"passes", "-rin.txt"}, {{"in.txt", "a\n"}}, "\n\a書込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n", 1, {}},
        // a write that fails when the buffer is written out, at the close
        // between the passes
        {{"passes", "-rin.txt", "-w/dev/full"}, {{"in.txt", "a\n"}}, "\aﾌｧｲﾙ書込ができない\n", 1, {}},
        {{"passes", "-rin.txt", "-wout.txt"}, {{"in.txt", tenlines}}, "\aﾌｧｲﾙ書込ができない\n", 1, {}, 100},
        {{"put", "50% %d", "-wout.txt"}, {}, "6\n", 0, {{"out.txt", "50% %d"}}},
        {{"put", "x"}, {}, "\n\a書込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n", 1, {}},
        // at the program's end
        {{"put", "x", "-w/dev/full"}, {}, "1\n\aﾌｧｲﾙ書込ができない\n", 1, {}},
    };
    for (const auto &c : cases)
        check(c);
}

TEST(Probe, SizedReads)
{
    // A size of 4 yields at most three characters per read, so abcdefg comes back as abc, def and
    // g. The newline is dropped, and a last line without one still counts.
    Case cases[] = {
        {{"linen", "4", "-rin.txt"}, {{"in.txt", "abcdefg\nh"}}, "[abc]\n[def]\n[g]\n[h]\n", 0, {}},
        {{"linen", "4"}, {}, "\n\a読込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n", 1, {}},
    };
    for (const auto &c : cases)
        check(c);
}

TEST(Probe, RangeMarkers)
{
    std::string lines = "aaa\nbbb\nccc\neee\nfff\n";
    // One character over the limit, tried as start and as end marker; 79 characters are accepted
    // and simply match no line.
    std::string m80(80, 'm');
    Case cases[] = {
        {{"range", "bbb", "eee", "1", "1", "-rin.txt"}, {{"in.txt", lines}}, "1:[bbb]\n1:[ccc]\n1:[eee]\n", 0, {}},
        {{"range", m80, "", "1", "0", "-rin.txt"}, {{"in.txt", lines}},
         "\a範囲指定文字列が長すぎる(79文字まで)\n" + m80 + "\n", 1, {}},
        {{"range", "", m80, "1", "0", "-rin.txt"}, {{"in.txt", lines}},
         "\a範囲指定文字列が長すぎる(79文字まで)\n" + m80 + "\n", 1, {}},
        {{"range", std::string(79, 'm'), "", "1", "0", "-rin.txt"}, {{"in.txt", lines}}, "", 0, {}},
    };
    for (const auto &c : cases)
        check(c);
}
