// The quarter and range reports, the filtered lists, the monthly report and
// the column printers, run on small data files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progtest.h"

namespace {

using progtest::crlf;

// Expected whole for a run without -r, together with exit status 1. It opens with a line feed and
// a bell; rows whose program prints a title first put that title in front of it.
const std::string noinput = "\n\a読込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n";

// One run of one program. The last two fields have defaults, so a row that ends after out expects
// status 0 and reads data.txt. A row with other arguments must also spell out its status, since
// the fields are filled in order.
struct Case {
    const char *what;
    const char *program;
    std::string data;   // data.txt, read with -rdata.txt; empty args = no -r
    std::string out;    // standard output, LF for CR LF
    int status = 0;
    // Writing {} in a row replaces this default with an empty list, which is how the rows without
    // -r are made.
    std::vector<std::string> args = {"-rdata.txt"};
};

// Runs the rows one after another. The checks are EXPECT, not ASSERT, so a failing row does not
// keep the later ones from running.
void check(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        // The program name belongs in the trace because several programs share the same row text,
        // "empty line" for one.
        SCOPED_TRACE(std::string(c.program) + ": " + c.what);
        progtest::Run r;
        r.program = c.program;
        r.args = c.args;
        // Laid down for each row, even one that does not name it: without -r the data is there but
        // must not be read, and with -rnone.txt the named file is the one missing.
        r.files["data.txt"] = c.data;
        progtest::Result res = progtest::run(r);
        // Only the expected text passes through crlf; the data goes to the program with the line
        // ends the row gives it. The hex dump makes differing control and double-byte characters
        // visible on failure.
        EXPECT_EQ(res.out, crlf(c.out)) << progtest::hex(res.out);
        EXPECT_EQ(res.status, c.status);
    }
}

std::string sp(int n) { return std::string(n, ' '); }

// Three zeros, as a subtotal of an empty list prints them.
const std::string zeros = "         0         0         0";

TEST(Qtrsum, QuartersSubtotalsAndGrandTotal)
{
    // The 繰越 line stands before the first heading, so it counts in the grand total but in neither
    // subtotal: 110 + 1008 + 1 = 1119 in the first column. The text abc counts as 0.
    const std::string year =
        "年間売上\n"
        "繰越 1 2 3\n"
        "第1四半期\n"
        "1月 100 200 300\n"
        "\n"
        "2月 10 20 30\n"
        "第2四半期\n"
        "4月 1000 2000 3000\n"
        "5月 abc 5 5\n"
        "第3四半期\n"
        "7月 7 7 7\n"
        "第4四半期\n"
        "10月 1 1 1";  // last line without a line feed
    // Subtotals come from two ranges: from the first heading up to the second, and from the second
    // to the end. The grand total takes each line of the file once, so lines lying in both ranges
    // are not doubled: the 2 of "d 2 2 2" is in both subtotals, yet the total stays 5 + 1 + 2 = 8.
    // Heading lines are added too. Sums are rounded only when printed: 1 + 2 + 5.6 = 8.6 gives 9,
    // and with the 9 before the heading 17.6 gives 18. Empty lines are dropped, lines of blanks
    // are kept.
    check({
        {"two quarters, then a third and a fourth in the second list", "qtrsum", year,
         "第1四半期\n"
         "1月 100 200 300\n"
         "2月 10 20 30\n"
         "小計       110       220       330\n\n"
         "第2四半期\n"
         "4月 1000 2000 3000\n"
         "5月 abc 5 5\n"
         "第3四半期\n"
         "7月 7 7 7\n"
         "第4四半期\n"
         "10月 1 1 1\n"
         "小計      1008      2013      3013\n\n"
         "合計      1119      2235      3346\n\n"},
        {"no quarter headings", "qtrsum", "a 1 2 3\nb 4 5 6\n",
         "小計" + zeros + "\n\n小計" + zeros + "\n\n合計         5         7         9\n\n"},
        {"no second quarter: the first runs to the end", "qtrsum",
         "x 9 9 9\n第1四半期 1 1 1\na 1 2 3\n\n  \nb -4 5.6 x\n",
         "第1四半期 1 1 1\na 1 2 3\n  \nb -4 5.6 x\n"
         "小計        -2         9         4\n\n"
         "小計" + zeros + "\n\n"
         "合計         7        18        13\n\n"},
        {"the heading matched inside a line", "qtrsum",
         "--第2四半期-- 5\nc 1 1 1\n--第1四半期--\nd 2 2 2\n",
         "--第1四半期--\nd 2 2 2\n小計         2         2         2\n\n"
         "--第2四半期-- 5\nc 1 1 1\n--第1四半期--\nd 2 2 2\n"
         "小計         8         3         3\n\n"
         "合計         8         3         3\n\n"},
        {"empty file", "qtrsum", "",
         "小計" + zeros + "\n\n小計" + zeros + "\n\n合計" + zeros + "\n\n"},
        {"no -r: only the message", "qtrsum", "a 1 2 3\n", noinput, 1, {}},
        {"missing file", "qtrsum", "", "\n\anone.txtが読込用にｵｰﾌﾟﾝできない\n", 1,
         {"-rnone.txt"}},
    });
}

TEST(Rangedemo, FourFlagPairs)
{
    // The first digit tells whether the bbb line that opens a range is printed, the second whether
    // the eee line that closes it is.
    const std::string t11 = "---------- bbb eee 1 1\n", t00 = "---------- bbb eee 0 0\n",
                      t10 = "---------- bbb eee 1 0\n", t01 = "---------- bbb eee 0 1\n";
    // The whole data is gone through once per title, in the order 11, 00, 10, 01. A marker counts
    // anywhere in a line, as xbbbx shows, but BBB opens nothing, so the x after it appears in no
    // list.
    check({
        {"aaa bbb ccc eee fff", "rangedemo", "aaa\nbbb\nccc\neee\nfff\n",
         t11 + "bbb\nccc\neee\n" + t00 + "ccc\n" + t10 + "bbb\nccc\n" + t01 + "ccc\neee\n"},
        {"no bbb: titles only", "rangedemo", "aaa\nccc\neee\nfff\n", t11 + t00 + t10 + t01},
        {"bbb without eee runs to the end", "rangedemo", "aaa\nxbbbx\nccc\nddd",
         t11 + "xbbbx\nccc\nddd\n" + t00 + "ccc\nddd\n" + t10 + "xbbbx\nccc\nddd\n" + t01 +
             "ccc\nddd\n"},
        {"the range opens again, markers compared with case", "rangedemo",
         "bbb\neee\nBBB\nx\nbbb\ny\neee\n",
         t11 + "bbb\neee\nbbb\ny\neee\n" + t00 + "y\n" + t10 + "bbb\nbbb\ny\n" + t01 +
             "eee\ny\neee\n"},
        {"no -r: the first title, then the message", "rangedemo", "bbb\n", t11 + noinput, 1,
         {}},
        // the title comes before the input is opened
        {"a missing file: the first title, then the message", "rangedemo", "",
         t11 + "\n\anone.txtが読込用にｵｰﾌﾟﾝできない\n", 1, {"-rnone.txt"}},
    });
}

TEST(Pickrows, MenAndSurname)
{
    // Each line tries one edge of the tests: a quote counts as a comment mark only as the first
    // character after blanks or tabs, so O'Brien stays; m and 男 are not M; 波野 counts inside the
    // first field (大波野) but not in the third (田中).
    const std::string persons =
        "' 社員名簿 M\n"
        "名前 性別 年齢\n"
        "波野太郎 M 30\n"
        "山田花子 F 25\n"
        "  '波野次郎 M 45\n"
        "\t'波野三郎 M 46\n"
        "大波野 F 40\n"
        "佐藤 m 20\n"
        "鈴木 男 33\n"
        "田中 M 波野\n"
        "O'Brien  M\t41\n"
        "\n"
        "波野 M 50\n";
    // The header test and the field test write independently. "名前 M" passes both in the first list
    // and comes out twice; in the second list only the header test fits, so it comes out once.
    check({
        {"comments passed over, header in both lists", "pickrows", persons,
         "--------男性だけのリスト--------\n"
         "名前 性別 年齢\n"
         "波野太郎 M 30\n"
         "田中 M 波野\n"
         "O'Brien  M\t41\n"
         "波野 M 50\n"
         "--------波野だけのリスト--------\n"
         "名前 性別 年齢\n"
         "波野太郎 M 30\n"
         "大波野 F 40\n"
         "波野 M 50\n"},
        {"a line that passes both tests is written twice", "pickrows", "名前 M\n",
         "--------男性だけのリスト--------\n名前 M\n名前 M\n"
         "--------波野だけのリスト--------\n名前 M\n"},
        {"only comments", "pickrows", "'名前 M\n 'x\n",
         "--------男性だけのリスト--------\n--------波野だけのリスト--------\n"},
        {"no -r: the first title, then the message", "pickrows", "",
         "--------男性だけのリスト--------\n" + noinput, 1, {}},
        {"a missing file: the first title, then the message", "pickrows", "",
         "--------男性だけのリスト--------\n\n\anone.txtが読込用にｵｰﾌﾟﾝできない\n", 1,
         {"-rnone.txt"}},
    });
}

TEST(Monthsum, RowSumsAndTotals)
{
    // Amounts are summed unrounded and rounded for print: 20 + 40.4 shows as 60, and 170 + 280 +
    // 440.4 as 890. The first line gets the word 合計 instead of a sum, yet its numbers still enter
    // the totals: 1a and 2 count as 1 and 2, so the last total is 3 + 3 = 6. An empty line gets a
    // sum of 0.
    check({
        {"header, empty line, two amounts", "monthsum",
         "月度 売上 仕入 経費\n"
         "4月 100 50 20\n"
         "\n"
         "5月 200 80\n"
         "6月 300 100 40.4\n",
         "月度 売上 仕入 経費      合計\n"
         "4月 100 50 20       170\n"
         "         0\n"
         "5月 200 80       280\n"
         "6月 300 100 40.4       440\n"
         "総計       600       230        60       890\n"},
        {"header texts that begin with a number are added", "monthsum", "月度 1a 2\nx 1 1 1\n",
         "月度 1a 2      合計\nx 1 1 1         3\n"
         "総計         2         3         1         6\n"},
        {"empty file", "monthsum", "",
         "総計         0         0         0         0\n"},
        {"no -r: only the message", "monthsum", "", noinput, 1, {}},
    });
}

TEST(ColumnPrinters, SeparatorModes)
{
    // Columns are right-aligned in at least 4, 8, 8 and 8 places; missing fields print as blanks.
    const std::string empty4 = "[    ][        ][        ][        ]\n";
    // Ten bytes over the 80 a field may hold.
    const std::string long90(90, 'z');
    // The order of cutting and trimming shows in the numbers: 10 blanks and 100 letters are cut to
    // 80 bytes, and trimming then leaves 70 letters; trimming first would leave 80. Only the ends
    // are trimmed, so "y  y" keeps its inner blanks. The colpick rows print words 1, 4 and 3 in
    // widths 4, 10 and 10, hence 24 blanks for an empty line; with three words the middle column
    // stays blank, 10 + 9 = 19 blanks before z.
    check({
        {"empty line", "csvcols", "\n", empty4},
        {"1,2,3,4,5", "csvcols", "1,2,3,4,5\n", "[   1][       2][       3][       4]\n"},
        {"a,,c", "csvcols", "a,,c\n", "[   a][        ][       c][        ]\n"},
        {"blanks around commas and inside fields", "csvcols", " x , y  y ,z \r\n",
         "[   x][    y  y][       z][        ]\n"},
        {"quotes do not join, long fields widen", "csvcols", "\"a,b\",abcdefghij\n",
         "[  \"a][      b\"][abcdefghij][        ]\n"},
        {"no comma: the line cut to 80 bytes", "csvcols", long90 + "\n",
         "[" + std::string(80, 'z') + "][        ][        ][        ]\n"},
        {"a field cut to 80 bytes before it is trimmed", "csvcols",
         sp(10) + std::string(100, 'a') + ",x\n",
         "[" + std::string(70, 'a') + "][       x][        ][        ]\n"},
        {"empty line", "tabcols", "\n", empty4},
        {"1..5 by tabs", "tabcols", "1\t2\t3\t4\t5\n", "[   1][       2][       3][       4]\n"},
        {"a, empty, c", "tabcols", "a\t\tc\n", "[   a][        ][       c][        ]\n"},
        {"blanks around tabs, a comma inside", "tabcols", " a,b \t y  y \tz\n",
         "[ a,b][    y  y][       z][        ]\n"},
        {"a field cut to 80 bytes before it is trimmed", "tabcols",
         "x\t" + sp(10) + std::string(100, 'a') + "\n",
         "[   x][" + std::string(70, 'a') + "][        ][        ]\n"},
        {"empty line", "colpick", "\n", sp(24) + "\n"},
        {"a b c d", "colpick", "a b c d\n", "   a" + sp(9) + "d" + sp(9) + "c\n"},
        {"runs of blanks and tabs, more words", "colpick", "  1 \t 2  3\t4 5\n",
         "   1" + sp(9) + "4" + sp(9) + "3\n"},
        {"fewer than four words", "colpick", "x  y z\n", "   x" + sp(19) + "z\n"},
        {"long words are not cut", "colpick", "abcdef b cccccccccccc\n",
         "abcdef" + sp(10) + "cccccccccccc\n"},
        {"no -r: only the message", "csvcols", "", noinput, 1, {}},
        {"no -r: only the message", "tabcols", "", noinput, 1, {}},
        {"no -r: only the message", "colpick", "", noinput, 1, {}},
    });
}

TEST(ColumnPrinters, FixedWidths)
{
    // The input is cut by bytes into 4, 10, 10 and 10, then trimmed, then printed in at least 4,
    // 8, 8 and 8 places. So "abcdefghij" gives abcd and the six letters efghij after two blanks,
    // while a full column of ten widens its bracket.
    check({
        {"empty line", "fixcols", "\n", "[    ][        ][        ][        ]\n"},
        {"four columns, the rest ignored", "fixcols",
         "abcd0123456789ABCDEFGHIJklmnopqrstEXTRA\n",
         "[abcd][0123456789][ABCDEFGHIJ][klmnopqrst]\n"},
        {"short lines", "fixcols", "ab\nabcdefghij\n",
         "[  ab][        ][        ][        ]\n[abcd][  efghij][        ][        ]\n"},
        {"columns trimmed", "fixcols", " 1   x y      z   \n",
         "[   1][     x y][       z][        ]\n"},
        // 漢 is 8Ah BFh: its bytes fall into columns 1 and 2.
        {"a double-byte character cut at the border", "fixcols", "abc漢字\n",
         "[abc\x8A][     \xBF\x8E\x9A][        ][        ]\n"},
        {"no -r: only the message", "fixcols", "", noinput, 1, {}},
    });
}

// "-w" is honoured: the file is created empty and receives nothing.
TEST(Reports, OutputOptionReceivesNothing)
{
    for (const char *program : {"qtrsum", "rangedemo", "pickrows", "monthsum", "fixcols",
                                "csvcols", "tabcols", "colpick"}) {
        SCOPED_TRACE(program);
        progtest::Run r;
        r.program = program;
        r.args = {"-rdata.txt", "-wout.txt"};
        // A single line serves all eight programs; it holds bbb so that rangedemo finds a range to
        // print.
        r.files["data.txt"] = "bbb 1 2 3\n";
        // Old content is put there so that an output file left untouched or appended to would fail
        // the comparison with an empty string.
        r.files["out.txt"] = "old\n";
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.status, 0);
        EXPECT_EQ(res.files["out.txt"], "");
    }
}

}  // namespace
