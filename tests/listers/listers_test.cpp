// The four line-numbered listers run on one table of cases: towards the user
// they behave alike, and differ only where their stores set different limits.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "progtest.h"

using progtest::crlf;

namespace {

// Runs each lister as a separate program on a text.txt and a string of answers, then compares
// output, exit status and the file itself. cases() builds the whole table, and the parameterised
// test picks the rows whose progs name its lister. Expected output is pieced together from the
// prompt P and listing(); answers aren't echoed, so a listing follows its prompt on the same line.
// PROG and the line ends are replaced just before the comparison.
const std::string P = "start line no. = ";

using Pieces = std::vector<std::string>;

// Pieces as the listers store them: "<k>行目のテキスト\n" for k = 1..count.
Pieces numbered_lines(int count)
{
    // k starts at 1, so line k of the listing is p[k - 1].
    Pieces p;
    for (int k = 1; k <= count; k++)
        p.push_back(std::to_string(k) + "行目のテキスト\n");
    return p;
}

std::string joined(const Pieces &p)
{
    std::string s;
    for (const auto &x : p)
        s += x;
    return s;
}

// Lines from..to of pieces, as "%4d: %s" prints them.
std::string listing(const Pieces &p, int from, int to)
{
    // Both ends are included, and to must not exceed the number of pieces. The width of 4 is a
    // minimum: 10000 takes five digits and moves the text right.
    std::string s;
    for (int k = from; k <= to; k++) {
        char num[16];
        snprintf(num, sizeof num, "%4d: ", k);
        s += num + p[k - 1];
    }
    return s;
}

const std::set<std::string> all = {"lnlist", "lnlistb", "lnlistc", "lnlistd"};
const std::set<std::string> tables = {"lnlist", "lnlistb"};  // at most 99 lines

struct Case {
    const char *name;
    std::set<std::string> progs;   // the listers the case holds for
    std::string file;              // contents of text.txt
    std::string input;             // the answers
    std::string out;               // standard output before CR LF conversion
    // These two defaults let a row that expects success on text.txt stop after its output.
    int status = 0;
    std::vector<std::string> args = {"text.txt"};
};

// The file has CR LF, the expected text a bare LF that crlf() converts later.
const std::string five = "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n";
const std::string five_1 =
    "   1: one\n   2: two\n   3: three\n   4: four\n   5: five\n";

// One line of each length around the read limit of 256 bytes, and a last
// line without a new line.
const std::string a253(253, 'a'), b254(254, 'b'), c255(255, 'c'), d600(600, 'd');
// A read takes at most 255 characters. b254 and its new line just fit; c255 fills a piece, so its
// new line becomes piece 4 alone; d600 splits into 255, 255 and 90, pieces 5 to 7.
const std::string long_file =
    a253 + "\n" + b254 + "\n" + c255 + "\n" + d600 + "\n" + "last";
// Pieces 3, 5 and 6 hold no new line, so the next number follows on the same output line.
const std::string long_1 =
    "   1: " + a253 + "\n" + "   2: " + b254 + "\n" +
    "   3: " + c255 + "   4: \n" +
    "   5: " + d600.substr(0, 255) + "   6: " + d600.substr(0, 255) +
    "   7: " + d600.substr(0, 90) + "\n" + "   8: last";

// Pieces adding up to exactly 20000 bytes in the block: 100 pieces whose
// size in store (length + 1 NUL, or + length byte and NUL) is 200.
std::string block_file(int piece_len, int extra)
{
    std::string s;
    // With piece_len 199 a piece is 198 x's and a new line, plus NUL 200 bytes, and 100 of them
    // make 20000. extra lengthens the last piece alone, so 1 gives 20001.
    for (int k = 1; k <= 100; k++)
        s += std::string(piece_len - 1 + (k == 100 ? extra : 0), 'x') + "\n";
    return s;
}

std::vector<Case> cases()
{
    Pieces l90 = numbered_lines(90), l100 = numbered_lines(100), l150 = numbered_lines(150);
    // A new line and its NUL take 2 bytes, so 10000 such pieces fill the 20000 exactly.
    Pieces empty10000(10000, "\n");
    std::string nul10000;
    // The explicit length keeps the leading NUL. Text ends there, so a record is just its length
    // byte and NUL, again 2 bytes, and prints no new line.
    for (int k = 0; k < 10000; k++)
        nul10000 += std::string("\0\n", 2);
    // Must match what block_file(199, 0) writes per line, as last_d must match block_file(198, 0).
    const std::string last_c = std::string(198, 'x') + "\n";
    const std::string last_d = std::string(197, 'x') + "\n";
    // A window shows at most 20 lines, so 30 lists 30 to 49. Answers wrap modulo 65536: 65541 and
    // -65531 both mean 5. Just nine characters of an answer count, so 000000004999 reads as 4. An
    // answer past the last line prints nothing and prompts again.
    return {
        {"no argument", all, "", "", "用法: PROG filename\n", 1, {}},
        {"two arguments", all, "", "", "用法: PROG filename\n", 1, {"text.txt", "more"}},
        {"missing file", all, "", "", "nosuch.txtがオープンできません\n", 1, {"nosuch.txt"}},
        {"directory", all, "", "", "subがオープンできません\n", 1, {"sub"}},

        {"windows of a five-line file", all, five, "1\n5\n6\n7\ne\n",
         P + five_1 + P + "   5: five\n" + P + P + P},
        {"E ends too", all, five, "E\n1\n", P},
        {"refused answers", all, five, "0\n-5\nabc\n\nee\n e\ne \n+0\n32749\n65536\ne\n",
         P + P + P + P + P + P + P + P + P + P + P},
        {"blanks, tabs and a sign", all, five, " \t+4\ne\n",
         P + "   4: four\n   5: five\n" + P},
        {"the answer wraps in 16 bits", all, five, "65541\n-65531\n-65535\ne\n",
         P + "   5: five\n" + P + "   5: five\n" + P + five_1 + P},
        {"an answer past nine characters is cut", all, five,
         "000000004999\n" + std::string(5000, '9') + "\ne         x\n5\ne\n",
         P + "   4: four\n   5: five\n" + P + P + P + "   5: five\n" + P},
        {"a NUL inside an answer", all, five, std::string("5\0x\n3\ne\n", 8),
         P + "   5: five\n" + P + "   3: three\n   4: four\n   5: five\n" + P},
        {"end of input ends the listing", all, five, "2\n", P + listing({"one\n", "two\n", "three\n", "four\n", "five\n"}, 2, 5) + P},
        {"end of input inside an answer", all, five, "4", P + "   4: four\n   5: five\n" + P},
        {"no answer at all", all, five, "", P},
        {"empty file", all, "", "1\n2\ne\n", P + P + P},

        {"hundred lines from 3", all, joined(l100), "3\ne\n", P + listing(l100, 3, 22) + P},
        {"walking on and back", all, joined(l90), "30\n50\n40\n95\n91\n1\n85\n31\ne\n",
         P + listing(l90, 30, 49) + P + listing(l90, 50, 69) + P + listing(l90, 40, 59) +
             P + P + P + listing(l90, 1, 20) + P + listing(l90, 85, 90) + P +
             listing(l90, 31, 50) + P},
        {"99 lines stored of 150", tables, joined(l150), "90\n100\n1000\ne\n",
         P + listing(l150, 90, 99) + P + P + P},
        {"150 lines all stored", {"lnlistc", "lnlistd"}, joined(l150), "90\n140\n151\n152\ne\n",
         P + listing(l150, 90, 109) + P + listing(l150, 140, 150) + P + P + P},

        {"long lines as several pieces", all, long_file, "1\n7\n2\n9\n10\n8\ne\n",
         P + long_1 + P + "   7: " + d600.substr(0, 90) + "\n   8: last" + P +
             long_1.substr(long_1.find("   2: ")) + P + P + P + "   8: last" + P},

        {"exactly 20000 bytes of text", {"lnlistc"}, block_file(199, 0), "100\n99\ne\n",
         P + " 100: " + last_c + P + "  99: " + last_c + " 100: " + last_c + P},
        {"one byte more than 20000", {"lnlistc"}, block_file(199, 1), "1\ne\n",
         "テキストが大きすぎます", 1},
        {"exactly 20000 bytes of records", {"lnlistd"}, block_file(198, 0), "100\n99\ne\n",
         P + " 100: " + last_d + P + "  99: " + last_d + " 100: " + last_d + P},
        {"one byte more than 20000 in records", {"lnlistd"}, block_file(198, 1), "1\ne\n",
         "テキストが大きすぎます", 1},

        {"five-digit line numbers", {"lnlistc"}, joined(empty10000), "9999\n10001\n10002\ne\n",
         P + "9999: \n10000: \n" + P + P + P},
        {"five-digit line numbers in records", {"lnlistd"}, nul10000, "9999\n10001\n10002\n9998\ne\n",
         P + "9999: 10000: " + P + P + P + "9998: 9999: 10000: " + P},
    };
}

class Lister : public ::testing::TestWithParam<std::string> {};

TEST_P(Lister, Cases)
{
    const std::string prog = GetParam();
    for (const Case &c : cases()) {
        if (!c.progs.count(prog))
            continue;
        // All rows run inside one test, so a failure needs the row's name to be found.
        SCOPED_TRACE(c.name);
        progtest::Run r;
        r.program = prog;
        r.args = c.args;
        r.input = c.input;
        r.files = {{"text.txt", c.file}};
        // Made for every row, though just the "directory" row opens it.
        r.prepare = [](const std::string &dir) { std::filesystem::create_directory(dir + "/sub"); };
        progtest::Result res = progtest::run(r);
        std::string want = c.out;
        // Replaces the first PROG only, which suffices as the usage message has one.
        if (auto at = want.find("PROG"); at != std::string::npos)
            want.replace(at, 4, prog);
        // The dump stops at 200 bytes, since some rows print thousands.
        EXPECT_EQ(res.out, crlf(want)) << progtest::hex(res.out.substr(0, 200));
        EXPECT_EQ(res.status, c.status);
        // The lister must leave its input file unchanged.
        EXPECT_EQ(res.files.at("text.txt"), c.file);
    }
}

// The program name becomes part of the test name, where googletest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Listers, Lister,
                         ::testing::Values("lnlist", "lnlistb", "lnlistc", "lnlistd"),
                         [](const auto &info) { return info.param; });

}  // namespace
