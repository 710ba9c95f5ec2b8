// The household accounts report and the two table recalculations, run on
// small data files; tablefix also under real faults, where the table must
// never be lost.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "progtest.h"

namespace {

using progtest::crlf;
using progtest::hex;

// acctbook and tablefix both print this when no -r is given. Like the two messages below, it ends
// in a bare LF, so it has to go through crlf before it is compared with a program's output.
const std::string noinput = "\n\a読込用ﾌｧｲﾙがｵｰﾌﾟﾝされていない\n";
const std::string writefail = "\aﾌｧｲﾙ書込ができない\n";
const std::string workbusy = "\n\aTMP.TXTは読込用にｵｰﾌﾟﾝされている\n";

// Texts are Shift-JIS here, so sizes count bytes as the columns do.
std::string lj(std::string s, size_t n)
{
    // The test has to come before the subtraction: for a text longer than n the unsigned
    // difference would wrap to a huge count and append would throw. Such a text is returned uncut,
    // so a column that is too narrow shifts the ones after it.
    if (s.size() < n)
        s.append(n - s.size(), ' ');
    return s;
}

std::string rj(const std::string &s, size_t n)
{
    // Same guard as in lj: a text of n bytes or more comes back as it is, and n - s.size() is
    // computed just where it cannot wrap.
    return s.size() < n ? std::string(n - s.size(), ' ') + s : s;
}

// One line of an account book: date, item, income, expense.
std::string book(const std::string &date, const std::string &item, const std::string &in,
                 const std::string &out)
{
    // The widths add up to 8 + 10 + 10 + 10 = 38 bytes, the length of head and rule38 as well. The
    // balance goes into the ten columns after that, which is why the expected rows append ten-byte
    // texts to a book line.
    return lj(date, 8) + lj(item, 10) + rj(in, 10) + rj(out, 10);
}

std::string repeat(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; i++)
        r += s;
    return r;
}

// The file as the programs read it back: each line ended by CR LF.
std::string lines(const std::vector<std::string> &v)
{
    // A bare LF is added here; callers pass the result through crlf where they want DOS text, and
    // the in-place tablefix test feeds the LF form on purpose. An empty vector gives an empty
    // file, not one empty line.
    std::string s;
    for (const auto &l : v)
        s += l + "\n";
    return s;
}

// Shorthand for runs that need just arguments and files. Tests that type at a terminal, prepare
// the directory or limit the file size fill in a progtest::Run themselves.
progtest::Result run(const char *program, std::vector<std::string> args, progtest::Files files)
{
    progtest::Run r;
    r.program = program;
    r.args = std::move(args);
    r.files = std::move(files);
    return progtest::run(r);
}

// ---------------------------------------------------------------- acctbook

const std::string head = "月日    項目            収入      支出";
const std::string rule38(38, '-');
const std::string food = "\n------------ 食費リスト --------------\n";
const std::string phone = "\n------------ 通信費リスト ------------\n";
const std::string party = "\n------------ 交際費リスト ------------\n";

// The label part is 28 bytes wide, so the number lands in the expense column, bytes 28 to 37 of a
// book line.
std::string subtotal(const std::string &n) { return "        小計                " + rj(n, 10) + "\n"; }

TEST(Acctbook, Reports)
{
    // The fraction in e3 checks the rounding: the balance after it is 700 - 250.25 = 449.75 and is
    // expected as 450, while the expenses add up to 783.25 and are expected as 783. e6 is a food
    // entry with income alone, so it is listed but the food subtotal stays 300 + 80 = 380. e7 and
    // e8 merely contain the word for food and must not appear in that list.
    const std::string e1 = book("4/1", "給料", "1000", ""), e2 = book("4/2", "食費", "", "300"),
                      e3 = book("4/3", "通信費", "", "250.25"),
                      e4 = book("4/4", "交際費", "", "120"), e5 = book("4/5", "食費", "", "80"),
                      e6 = book("4/6", "食費", "50", ""), e7 = book("4/7", "食費代", "", "11"),
                      e8 = book("4/8", "外食費", "", "22");
    // The first line holds both the heading word and dashes, and must be treated as the heading.
    // The entry whose item is dashes is treated as a rule: it gets ten dashes instead of a balance
    // and its 100 counts nowhere, so the balance after the next entry is -500 and the income total
    // is 200.
    const std::string both = "----月日----", dashes = book("4/1", "----", "100", ""),
                      minus = book("4/2", "食費", "", "500"), pay = book("4/3", "給料", "200", "");
    // data is written to book.txt as it stands, with LF line ends, and out is written with LF and
    // converted when compared. Leaving args out gives -rbook.txt, whereas an explicit {} passes no
    // argument at all.
    struct Case {
        const char *what;
        std::string data, out;
        int status = 0;
        std::vector<std::string> args = {"-rbook.txt"};
    } cases[] = {
        {"book with balance; items matched exactly; an income-only entry adds nothing",
         lines({head, rule38, e1, e2, e3, e4, e5, e6, e7, e8}),
         head + "      残高\n" + rule38 + "----------\n" +
             e1 + "      1000\n" + e2 + "       700\n" + e3 + "       450\n" +
             e4 + "       330\n" + e5 + "       250\n" + e6 + "       300\n" +
             e7 + "       289\n" + e8 + "       267\n" +
             "        合計            1050       783       267\n" +
             food + e2 + "\n" + e5 + "\n" + e6 + "\n" + subtotal("380") +
             phone + e3 + "\n" + subtotal("250") +
             party + e4 + "\n" + subtotal("120")},
        {"header with a rule in it, ---- as an item, an empty line, a negative balance",
         lines({both, dashes, minus, "", pay}),
         both + "      残高\n" + dashes + "----------\n" + minus + "      -500\n" +
             std::string(38, ' ') + "      -500\n" + pay + "      -300\n" +
             "        合計             200       500      -300\n" +
             food + minus + "\n" + subtotal("500") + phone + subtotal("0") + party +
             subtotal("0")},
        {"an empty book: every list closes with 0", "",
         "        合計               0         0         0\n" + food + subtotal("0") + phone +
             subtotal("0") + party + subtotal("0")},
        {"last line without a line feed", e2,
         e2 + "      -300\n        合計               0       300      -300\n" + food + e2 +
             "\n" + subtotal("300") + phone + subtotal("0") + party + subtotal("0")},
        {"no -r: the message and nothing else", lines({e1}), noinput, 1, {}},
        {"missing file", "", "\n\anone.txtが読込用にｵｰﾌﾟﾝできない\n", 1, {"-rnone.txt"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // book.txt is created for every case, so the missing-file case has to name another file to
        // fail.
        progtest::Result res = run("acctbook", c.args, {{"book.txt", c.data}});
        EXPECT_EQ(res.out, crlf(c.out)) << hex(res.out);
        EXPECT_EQ(res.status, c.status);
    }
}

// The report and the three lists each read the input from its start, and a keyboard cannot be
// rewound, so the same line is typed once for each reading. The entry belongs to the last list:
// its subtotal of 40 comes out only if the fourth reading really gets the line again, and the two
// lists before it must close with 0.
TEST(Acctbook, ConsoleIsReadFourTimes)
{
    const std::string e = book("4/2", "交際費", "", "40");
    progtest::Run r;
    r.program = "acctbook";
    r.args = {"-rcon"};
    r.terminal = progtest::Terminal::ctty;
    r.env = {{"MACHINE_CONSOLE", "raw"}};
    // Ctrl-D at the start of a line ends one reading of the keyboard.
    for (int i = 0; i < 4; i++)
        r.typed += e + "\n\x04";
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.out, crlf(e + "       -40\n        合計               0        40       -40\n" +
                            food + subtotal("0") + phone + subtotal("0") + party + e + "\n" +
                            subtotal("40")))
        << hex(res.out);
    EXPECT_EQ(res.status, 0);
}

// ------------------------------------------------------ tablesum, tablefix

const std::string rule = "|----|----------|----------|----------|----------|----------|";
// The heading and the rules pass through unchanged because of what they hold: the row word in the
// first, double dashes in the others. A changed heading without that word would be recomputed like
// a data row.
const std::string heading = "| 行 |    春    |    夏    |    秋    |    冬    |   合計   |";
const std::string nototal = "| 計 |          |          |          |          |          |";

// Rows are kept without line ends, so that each test can choose LF or CR LF. One set of tables
// serves both programs, which must compute the same result and differ in where they put it.
struct Table {
    const char *what;
    std::vector<std::string> in, out;
};

// In the third table row B gives 10 + 30 = 40: the empty cell and abc count as nothing and the old
// 12 is replaced. The grand total is 1000 + 40 = 1040, equal to 110 + 200 + 330 + 400. With two
// total rows, the second shows 1 + 2 = 3 in each column; 4 would mean that the first total row had
// been added in as data. For the fractions, 12.6 + 0.25 = 12.85 is printed as 13, and 0.25 alone
// as 0.
const Table tables[] = {
    {"a data row gets its sum",
     {"|  A |       100|       200|       300|       400|          |"},
     {"|  A |       100|       200|       300|       400|      1000|"}},
    {"left-aligned values and a one-byte label come out right-aligned",
     {"|A   |100       |200       |  300     |400       |          |"},
     {"|  A |       100|       200|       300|       400|      1000|"}},
    {"the total row filled; old row sums, empty and non-numeric cells ignored",
     {rule, heading, rule,
      "|  A |       100|       200|       300|       400|      9999|",
      "|  B |        10|          |        30|   abc    |        12|",
      rule, nototal, rule},
     {rule, heading, rule,
      "|  A |       100|       200|       300|       400|      1000|",
      "|  B |        10|          |        30|       abc|        40|",
      rule,
      "| 計 |       110|       200|       330|       400|      1040|",
      rule}},
    {"rows holding 行 or -- are copied and not added",
     {"|銀行|       100|          |          |          |          |",
      "|  X |  --      |         5|          |          |          |",
      "|  Y |         1|         2|         3|         4|          |",
      "| 計 |         9|         9|         9|         9|        36|"},
     {"|銀行|       100|          |          |          |          |",
      "|  X |  --      |         5|          |          |          |",
      "|  Y |         1|         2|         3|         4|        10|",
      "| 計 |         1|         2|         3|         4|        10|"}},
    {"four-byte labels come out one column wider",
     {"|ABCD|         1|         2|         3|         4|          |",
      "|東京|         5|          |          |          |          |"},
     {"|ABCD |         1|         2|         3|         4|        10|",
      "|東京 |         5|          |          |          |         5|"}},
    {"rows after a total row still count; a second total row totals them all",
     {"|  A |         1|         1|         1|         1|          |", nototal,
      "|  B |         2|         2|         2|         2|          |", nototal},
     {"|  A |         1|         1|         1|         1|         4|",
      "| 計 |         1|         1|         1|         1|         4|",
      "|  B |         2|         2|         2|         2|         8|",
      "| 計 |         3|         3|         3|         3|        12|"}},
    {"short and empty lines; fractions keep their text, sums are whole",
     {"|  F |      12.6|      0.25|", "", nototal},
     {"|  F |      12.6|      0.25|          |          |        13|",
      "|    |          |          |          |          |         0|",
      "| 計 |        13|         0|         0|         0|        13|"}},
    {"an empty table", {}, {}},
};

TEST(Tablesum, Recalculates)
{
    for (const Table &t : tables) {
        SCOPED_TRACE(t.what);
        progtest::Result res = run("tablesum", {"-rt.txt"}, {{"t.txt", crlf(lines(t.in))}});
        EXPECT_EQ(res.out, crlf(lines(t.out))) << hex(res.out);
        EXPECT_EQ(res.status, 0);
    }
}

// tablefix writes its result over the file it read and prints nothing, so the checks are on files:
// the table holds the new rows and TMP.TXT the old ones. The -w argument must neither redirect the
// result nor create a file.
TEST(Tablefix, RewritesInPlaceAndKeepsTheOldTable)
{
    for (const Table &t : tables) {
        SCOPED_TRACE(t.what);
        // LF-only lines: the copy and the table come back as DOS text.
        progtest::Result res = run("tablefix", {"-rt.txt", "-wother.txt"}, {{"t.txt", lines(t.in)}});
        EXPECT_EQ(res.out, "");
        EXPECT_EQ(res.status, 0);
        EXPECT_EQ(res.files["t.txt"], crlf(lines(t.out))) << hex(res.files["t.txt"]);
        EXPECT_EQ(res.files["TMP.TXT"], crlf(lines(t.in)));
        EXPECT_FALSE(res.files.count("other.txt")) << "-w is not for tablefix";
    }
}

TEST(Tablefix, SecondRunChangesNothing)
{
    const std::string table = crlf(lines({rule, heading, rule,
                                          "|A   |100       |       200|       300|       400|          |",
                                          "|  BC|        10|        20|        30|        40|         1|",
                                          rule, nototal, rule}));
    progtest::Result first = run("tablefix", {"-rt.txt"}, {{"t.txt", table}});
    ASSERT_EQ(first.status, 0);
    // Without this check the test could pass on a table that needed no change at all. Here the
    // first run must realign the cells, fill the total row and replace the 1 at the end of row BC
    // by 10 + 20 + 30 + 40 = 100.
    ASSERT_NE(first.files["t.txt"], table);
    progtest::Result second = run("tablefix", {"-rt.txt"}, {{"t.txt", first.files["t.txt"]}});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.files["t.txt"], first.files["t.txt"]);
    // The second run makes its copy from the table it finds, so TMP.TXT now holds the corrected
    // table and the original one is gone from both files.
    EXPECT_EQ(second.files["TMP.TXT"], first.files["t.txt"]);
}

// tablesum sends the table to its output, while tablefix writes back to the name it read from.
// With con that name is the terminal, so the rows must show up in res.tty and res.out must stay
// empty.
TEST(Tablefix, ConsoleTableGoesToTheScreen)
{
    const std::vector<std::string> in = {"|  A |       100|       200|       300|       400|          |",
                                         nototal};
    const std::vector<std::string> out = {"|  A |       100|       200|       300|       400|      1000|",
                                          "| 計 |       100|       200|       300|       400|      1000|"};
    for (const char *program : {"tablesum", "tablefix"}) {
        SCOPED_TRACE(program);
        progtest::Run r;
        r.program = program;
        r.args = {"-rcon"};
        r.terminal = progtest::Terminal::ctty;
        r.env = {{"MACHINE_CONSOLE", "raw"}};
        // A single Ctrl-D is enough here, unlike in the acctbook test: the table is typed once,
        // and for tablefix the typed rows must then be found in TMP.TXT.
        r.typed = lines(in) + "\x04";
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.status, 0);
        if (std::string(program) == "tablesum") {
            EXPECT_EQ(res.out, crlf(lines(out))) << hex(res.out);
        } else {
            EXPECT_EQ(res.out, "");
            EXPECT_EQ(res.tty, crlf(lines(out))) << hex(res.tty);
            EXPECT_EQ(res.files["TMP.TXT"], crlf(lines(in)));
        }
    }
}

// ---------------------------------------------------------- tablefix faults

const std::string table = crlf(lines({rule, heading, rule,
                                      "|  A |       100|       200|       300|       400|          |",
                                      rule, nototal, rule}));

// Data rows without their sum cell grow by eleven bytes when recomputed, so a
// file size limit can let the copy through and stop the table.
const std::string shortrow = "|  A |       100|       200|       300|       400|";

// One failing run of tablefix and the state it must leave behind. The test expects exit status 1
// for each entry, so the status is not a field.
struct Fault {
    const char *what;
    std::vector<std::string> args;
    progtest::Files files;
    // Called with the scratch directory to add what files cannot express, such as links and
    // directories. The hard link case relies on the files being there already, since link fails
    // without an existing target. It is nullptr where nothing is to be added.
    std::function<void(const std::string &)> prepare;
    // In bytes, or -1 where no limit is wanted. The 100 used below stops the copy early: the table
    // has 7 rows of 61 bytes plus CR LF, 441 bytes in all, so the limit falls within the second
    // row.
    long fsize_limit;
    std::string out;
    const char *table;  // the file that must still hold the table, if any
    // "none" is also expected where the name exists but is a directory or a link leading to no
    // regular file. "any" leaves the file unchecked: it may be a partial copy, or a link to the
    // table itself.
    const char *work;   // TMP.TXT afterwards: "table", "empty", "old", "none", "any"
};

// Creating the work file empties it, so tablefix has to notice that the table and TMP.TXT are one
// file before it opens anything for writing. The cases reach that one file by name, by letter
// case, by path and by links; the others make the copy itself fail, which must leave the table
// untouched.
TEST(TablefixFaults, TheTableIsNeverLost)
{
    // The prepare functions hold this by reference, so it must outlive the loop that runs them;
    // being a local of the same test, it does.
    auto in = [](const std::string &dir, const char *p) { return dir + "/" + p; };
    // In the last entry the file opens without trouble, but reading at offset 0 fails because
    // nothing is mapped at that address of the process. That reaches the read error path, which is
    // expected to give the same message as a failed open.
    const Fault faults[] = {
        {"no -r: the work file is created empty", {}, {{"t.txt", table}}, nullptr, -1, noinput,
         "t.txt", "empty"},
        {"a missing table: the work file is not touched", {"-rnone.txt"},
         {{"t.txt", table}, {"TMP.TXT", "old\r\n"}}, nullptr, -1,
         "\n\anone.txtが読込用にｵｰﾌﾟﾝできない\n", "t.txt", "old"},
        {"the work file by its name", {"-rTMP.TXT"}, {{"TMP.TXT", table}}, nullptr, -1, workbusy,
         "TMP.TXT", "table"},
        {"the work file in lower case", {"-rtmp.txt"}, {{"TMP.TXT", table}}, nullptr, -1, workbusy,
         "TMP.TXT", "table"},
        {"the work file through a directory", {"-r./TMP.TXT"}, {{"TMP.TXT", table}}, nullptr, -1,
         workbusy, "TMP.TXT", "table"},
        {"the work file existing only in lower case", {"-rtmp.txt"}, {{"tmp.txt", table}}, nullptr,
         -1, workbusy, "tmp.txt", "none"},
        {"a symbolic link to the work file", {"-rlink.txt"}, {{"TMP.TXT", table}},
         [&](const std::string &d) { ASSERT_EQ(symlink("TMP.TXT", in(d, "link.txt").c_str()), 0); },
         -1, workbusy, "TMP.TXT", "table"},
        {"a hard link to the work file", {"-rhard.txt"}, {{"TMP.TXT", table}},
         [&](const std::string &d) {
             // Both names are built with in() because link resolves them from the test's own
             // working directory; symlink merely stores its first argument, which is later
             // resolved from the link's directory. Neither name of a hard link refers to the
             // other, so comparing or resolving paths cannot reveal the clash; the identity of the
             // file has to be compared.
             ASSERT_EQ(link(in(d, "TMP.TXT").c_str(), in(d, "hard.txt").c_str()), 0);
         },
         -1, workbusy, "TMP.TXT", "table"},
        {"the work file a link to the table", {"-rt.txt"}, {{"t.txt", table}},
         [&](const std::string &d) { ASSERT_EQ(symlink("t.txt", in(d, "TMP.TXT").c_str()), 0); },
         -1, workbusy, "t.txt", "any"},
        {"the work file cannot be created: a directory", {"-rt.txt"}, {{"t.txt", table}},
         [&](const std::string &d) { ASSERT_EQ(mkdir(in(d, "TMP.TXT").c_str(), 0755), 0); }, -1,
         "\n\aTMP.TXTが書込用にｵｰﾌﾟﾝできない\n", "t.txt", "none"},
        {"the work file cannot be created: a path through a file", {"-rt.txt"},
         {{"t.txt", table}, {"plain", "x"}},
         [&](const std::string &d) {
             // plain is an ordinary file, so a path leading through it cannot be opened, not even
             // by root, whom permission bits would not stop.
             ASSERT_EQ(symlink("plain/TMP.TXT", in(d, "TMP.TXT").c_str()), 0);
         },
         -1, "\n\aTMP.TXTが書込用にｵｰﾌﾟﾝできない\n", "t.txt", "none"},
        {"the work file on a full device", {"-rt.txt"}, {{"t.txt", table}},
         [&](const std::string &d) { ASSERT_EQ(symlink("/dev/full", in(d, "TMP.TXT").c_str()), 0); },
         -1, writefail, "t.txt", "none"},
        {"the copy stopped by the file size limit", {"-rt.txt"}, {{"t.txt", table}}, nullptr, 100,
         writefail, "t.txt", "any"},
        {"a read error while copying", {"-r/proc/self/mem"}, {}, nullptr, -1,
         "\n\a/proc/self/memが読込用にｵｰﾌﾟﾝできない\n", nullptr, "empty"},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.what);
        progtest::Run r;
        r.program = "tablefix";
        r.args = f.args;
        r.files = f.files;
        r.prepare = f.prepare;
        r.fsize_limit = f.fsize_limit;
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.out, crlf(f.out)) << hex(res.out);
        EXPECT_EQ(res.status, 1);
        // The read error case has no table in the directory, so there is nothing to compare. In
        // the others the bytes must match exactly, also where the table is TMP.TXT itself.
        if (f.table) {
            EXPECT_EQ(res.files[f.table], table);
        }
        const std::string work = f.work;
        if (work == "none") {
            EXPECT_FALSE(res.files.count("TMP.TXT"));
        } else if (work != "any") {
            // Presence is checked apart from the contents, because an absent file could otherwise
            // pass for an empty one.
            EXPECT_TRUE(res.files.count("TMP.TXT"));
            EXPECT_EQ(res.files["TMP.TXT"], work == "table" ? table : work == "old" ? "old\r\n" : "");
        }
    }
}

// What the library's reads cannot bring whole into TMP.TXT (a Ctrl-Z before
// the end, a NUL, a line of more than 1023 bytes) is refused before either
// file is touched; the same bytes one short of the limit are recomputed.
TEST(TablefixFaults, TableTheReadsCannotKeepWholeIsRefused)
{
    // Row a adds up to 1000 and row b to 1 + 2 + 3 + 4 = 10. The cases split b after 9 bytes,
    // which is 3 blanks into its first value cell: a Ctrl-Z is inserted there, while the NUL
    // replaces the blank at that place and so keeps the row's length.
    const std::string a = "|  A |       100|       200|       300|       400|          |";
    const std::string b = "|  B |         1|         2|         3|         4|          |";
    const std::string a_fixed = "|  A |       100|       200|       300|       400|      1000|";
    const std::string b_fixed = "|  B |         1|         2|         3|         4|        10|";
    // The line number counts from 1 and the file is named as it was given after -r, so T.TXT is
    // expected in the message even though the file is t.txt. The result already has CR LF, as the
    // other expected messages in this table do, and is compared without a further conversion.
    auto refused = [](const char *file, int line, const char *why) {
        return crlf("\n\a" + std::string(file) + "は書換できない(" + std::to_string(line) + "行目" +
                    why + ")\n");
    };
    const char *ctrlz = "にCtrl-Zがある";
    const char *nul = "にNULがある";
    const char *toolong = "が1022ﾊﾞｲﾄを超える";
    // The limit lies between these two. A CR counts as part of the line unless it belongs to the
    // CR LF at the end, so 1022 bytes with an extra CR are refused like 1023. When 1022 bytes are
    // accepted, the new row keeps 4 of them as label and 4 times 10 as cells, 44 in all, and the
    // whole line survives in TMP.TXT alone.
    const std::string x1022(1022, 'x'), x1023(1023, 'x');
    struct Case {
        const char *what;
        std::vector<std::string> args;
        std::string table;
        std::string out;    // empty: recomputed
        std::string fixed = "";  // the table afterwards, when recomputed
        std::string copy = "";   // and TMP.TXT
    } cases[] = {
        {"a Ctrl-Z before the last row", {"-rt.txt"}, a + "\r\n\x1a" + b + "\r\n",
         refused("t.txt", 2, ctrlz)},
        {"a Ctrl-Z inside a row", {"-rt.txt"}, a + "\r\n" + b.substr(0, 9) + "\x1a" + b.substr(9),
         refused("t.txt", 2, ctrlz)},
        {"two Ctrl-Z at the end", {"-rt.txt"}, a + "\r\n\x1a\x1a", refused("t.txt", 2, ctrlz)},
        {"a Ctrl-Z as the last byte ends the file", {"-rt.txt"}, a + "\r\n" + b + "\r\n\x1a", "",
         crlf(a_fixed + "\n" + b_fixed + "\n"), crlf(a + "\n" + b + "\n")},
        {"a NUL in a cell", {"-rt.txt"}, a + "\r\n" + b.substr(0, 9) + std::string(1, '\0') + b.substr(10) + "\r\n",
         refused("t.txt", 2, nul)},
        {"a NUL on an empty line", {"-rt.txt"}, a + "\r\n\r\n" + std::string(1, '\0') + "\r\n",
         refused("t.txt", 3, nul)},
        // 1022 bytes and the line end fill a read; the copy in TMP.TXT ends
        // every line, the last one too.
        {"1023 bytes and CR LF", {"-rt.txt"}, a + "\r\n" + x1023 + "\r\n", refused("t.txt", 2, toolong)},
        {"1023 bytes and LF", {"-rt.txt"}, x1023 + "\n", refused("t.txt", 1, toolong)},
        {"1023 bytes at the end, no line end", {"-rt.txt"}, a + "\n" + x1023,
         refused("t.txt", 2, toolong)},
        {"1022 bytes, a CR and CR LF", {"-rt.txt"}, x1022 + "\r\r\n", refused("t.txt", 1, toolong)},
        {"1022 bytes and CR LF", {"-rt.txt"}, x1022 + "\r\n", "",
         crlf("|xxxx |xxxxxxxxxx|xxxxxxxxxx|xxxxxxxxxx|xxxxxxxxxx|         0|\n"), x1022 + "\r\n"},
        {"1022 bytes at the end, no line end", {"-rt.txt"}, x1022, "",
         crlf("|xxxx |xxxxxxxxxx|xxxxxxxxxx|xxxxxxxxxx|xxxxxxxxxx|         0|\n"), x1022 + "\r\n"},
        // The table is found as the library finds it; its messages come first.
        {"the table by another letter case", {"-rT.TXT"}, a + "\r\n\x1a" + b,
         refused("T.TXT", 2, ctrlz)},
        {"the last -r is the table", {"-rt.txt", "-rnone.txt", "-Rt.txt"}, std::string(1, '\0'),
         crlf("\n\anone.txtが読込用にｵｰﾌﾟﾝできない\n")},
        {"the work file as the table", {"-rTMP.TXT"}, std::string(1, '\0'), crlf(workbusy)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool work = c.args[0] == "-rTMP.TXT";
        const std::string tablename = work ? "TMP.TXT" : "t.txt";
        // Apart from the case where the table is TMP.TXT itself, an old work file is put there
        // first, so that a refusal which had already emptied or replaced it would show.
        const progtest::Files before = work ? progtest::Files{{"TMP.TXT", c.table}}
                                            : progtest::Files{{"t.txt", c.table}, {"TMP.TXT", "old\r\n"}};
        progtest::Result res = run("tablefix", c.args, before);
        // An empty message marks the accepted tables. They must be recomputed, with the old work
        // file replaced by the copy.
        if (c.out.empty()) {
            EXPECT_EQ(res.out, "");
            EXPECT_EQ(res.status, 0);
            EXPECT_EQ(res.files["t.txt"], c.fixed) << hex(res.files["t.txt"]);
            EXPECT_EQ(res.files["TMP.TXT"], c.copy);
            continue;
        }
        EXPECT_EQ(res.out, c.out) << hex(res.out);
        EXPECT_EQ(res.status, 1);
        // The whole set of files is compared, so a file left behind under another name fails the
        // test too.
        EXPECT_EQ(res.files, before) << "both files as they were";
    }
}

TEST(TablefixFaults, WriteErrorsInTheRewrite)
{
    // In the small table two rows grow by 11 bytes, from 293 to 315 in all, so little that the
    // error comes at the end. 3000 empty lines take 6000 bytes and become rows of 63, so the limit
    // is passed in the 96th row. In the last case the limit is 3000 + 120000 = 123000 bytes; the
    // 1500 full rows take 94500 of them, and the rest runs out among the copied lines.
    struct Case {
        const char *what;
        std::string table;
    } cases[] = {
        // The error shows when the output is written out at the end.
        {"a small table", crlf(lines({rule, shortrow, shortrow, nototal, rule}))},
        // Empty lines become whole rows: the limit is met in the formatted rows.
        {"in the formatted rows", repeat("\r\n", 3000)},
        // The rows grow first; the limit is met while the copied lines are put.
        {"in the copied lines", repeat("\r\n", 1500) + repeat("--\r\n", 30000)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        progtest::Run r;
        r.program = "tablefix";
        r.args = {"-rt.txt"};
        r.files = {{"t.txt", c.table}};
        // Room for the whole copy, not for the grown table.
        r.fsize_limit = static_cast<long>(c.table.size());
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.out, crlf(writefail)) << hex(res.out);
        EXPECT_EQ(res.status, 1);
        // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both texts on a failure and the
        // largest has 123000 bytes.
        EXPECT_TRUE(res.files["TMP.TXT"] == c.table) << "the old table is in the work file";
        // How much of the new table was written is left open; the complete old one is in TMP.TXT.
        // The size just confirms that the limit was in force.
        EXPECT_LE(res.files["t.txt"].size(), c.table.size());
    }
}

// Root writes through permission bits; an immutable file it cannot open for
// writing. It lies outside the scratch directory, so that its flag can be
// taken off again before the directory is removed.
TEST(TablefixFaults, TableThatCannotBeOpenedForWriting)
{
    // mkdtemp writes the name it chose over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tablefix.XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl, path = dir + "/t.txt";
    // The stream is a temporary that ends with this statement, so the bytes are written and the
    // file is closed before it is made immutable.
    std::ofstream(path, std::ios::binary) << table;
    int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    // The flags are read first so that the file's others are kept when the new one is added, and
    // && skips the change when the reading failed. Setting this flag needs a privilege and a file
    // system that supports it, so a failure here leads to a skip and not to a test failure.
    bool immutable = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                     (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable) {
        // GTEST_SKIP returns from the test, so the descriptor and the directory have to be
        // released before it.
        close(fd);
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "files cannot be made immutable here";
    }
    progtest::Result res = run("tablefix", {"-r" + path}, {});
    // The flag must come off before remove_all, because an immutable file cannot be deleted even
    // by root. The descriptor has been kept open for this, and nothing between setting and
    // clearing the flag returns early. For the same reason the checks wait until the directory is
    // gone, with the contents read into after beforehand.
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);
    std::ifstream back(path, std::ios::binary);
    std::string after((std::istreambuf_iterator<char>(back)), {});
    std::filesystem::remove_all(dir);

    EXPECT_EQ(res.out, crlf("\n\a" + path + "が書込用にｵｰﾌﾟﾝできない\n")) << hex(res.out);
    EXPECT_EQ(res.status, 1);
    EXPECT_EQ(after, table);
    // The copy is complete although the rewrite could not begin, which shows that it is made
    // before the table is opened for writing. It lies in the directory of the run and not beside
    // the table.
    EXPECT_EQ(res.files["TMP.TXT"], table);
}

}  // namespace
