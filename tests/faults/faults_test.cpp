// Failing systems under the programs that write files: an output that cannot
// grow (/dev/full, a file size limit), a directory where a file is expected,
// a path through a regular file, a missing input, a directory or an unreadable
// file given as input. Each run must end with its one message and status 1,
// and leave every input file as it was. Root ignores permission bits, so none
// of these faults rests on them.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <map>
#include <set>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "progtest.h"

namespace fs = std::filesystem;
using progtest::crlf;
using progtest::Files;

namespace {

const std::string nowrite = "が書込用にｵｰﾌﾟﾝできない\n";
const std::string noread = "が読込用にｵｰﾌﾟﾝできない\n";
const std::string busyread = "は読込用にｵｰﾌﾟﾝされている\n";
const std::string badwrite = "\aﾌｧｲﾙ書込ができない\n";

// The field file library's messages for a name.
std::string lib(const std::string &name, const std::string &what)
{
    return "\n\a" + name + what;
}

const std::string small = "一行目\r\nsecond line\r\n";

// 20 000 bytes in lines: more than any stream buffer holds.
std::string big()
{
    std::string s;
    for (int k = 0; s.size() < 20000; k++)
        s += "行 " + std::to_string(k) + " of a longer text file\r\n";
    return s;
}

// A ruled table, as the table programs read it.
const std::string table =
    "|行   |      1月|      2月|      3月|      4月|      合計|\r\n"
    "|----|----------|----------|----------|----------|----------|\r\n"
    "|  A |       100|       200|       300|       400|          |\r\n"
    "|  B |        10|        20|        30|        40|          |\r\n"
    "| 計 |          |          |          |          |          |\r\n";

// Short rows that the recalculation writes out 61 columns wide: the copy in
// TMP.TXT fits a limit that the rewritten table passes.
std::string short_rows()
{
    std::string s;
    for (int k = 0; k < 10; k++)
        s += "|A|1|2|3|4|\r\n";
    return s;
}

// A directory and a hard link in every scratch directory, and beside it a
// symbolic link that points at itself (../loop: outside, so that the files
// of the directory can still be listed).
void places(const std::string &dir)
{
    fs::create_directory(dir + "/sub");
    if (!fs::is_symlink(dir + "/../loop"))
        fs::create_symlink("loop", dir + "/../loop");
    if (fs::exists(dir + "/in.txt"))
        fs::create_hard_link(dir + "/in.txt", dir + "/link.txt");
}

struct Case {
    const char *name;
    std::string program;
    std::vector<std::string> args;
    Files files;                   // the fixtures; all are inputs unless named in outputs
    std::string out;               // the one message expected on standard output
    std::set<std::string> outputs = {};  // files the run may create or change
    long fsize_limit = -1;
    Files after = {};              // files that must hold exactly this afterwards
    std::set<std::string> absent = {};   // files the run must not create
    bool mentions = false;         // out need only be contained in the message
};

std::vector<Case> cases()
{
    const Files in = {{"in.txt", small}};
    const Files bigin = {{"in.txt", big()}};
    const Files adt = {{"adt1.txt", small}};
    const Files tab = {{"table.txt", table}};
    return {
        // linecopy: the "-r" file to the "-w" file.
        {"linecopy onto a full device", "linecopy", {"-rin.txt", "-w/dev/full"}, in, badwrite},
        {"linecopy onto a full device, many buffers", "linecopy", {"-rin.txt", "-w/dev/full"},
         bigin, badwrite},
        {"linecopy past a file size limit", "linecopy", {"-rin.txt", "-wout.txt"}, bigin,
         badwrite, {"out.txt"}, 4096},
        {"linecopy into a directory", "linecopy", {"-rin.txt", "-wsub"}, in, lib("sub", nowrite)},
        {"linecopy through a regular file", "linecopy", {"-rin.txt", "-win.txt/out.txt"}, in,
         lib("in.txt/out.txt", nowrite)},
        {"linecopy from a missing file", "linecopy", {"-rnone.txt", "-wout.txt"}, in,
         lib("none.txt", noread), {}, -1, {}, {"out.txt"}},
        {"linecopy from a directory", "linecopy", {"-rsub", "-wout.txt"}, in,
         lib("sub", noread), {}, -1, {}, {"out.txt"}},
        {"linecopy from a path through a file", "linecopy", {"-rin.txt/x", "-wout.txt"}, in,
         lib("in.txt/x", noread), {}, -1, {}, {"out.txt"}},
        {"linecopy from a link loop", "linecopy", {"-r../loop", "-wout.txt"}, in,
         lib("../loop", noread), {}, -1, {}, {"out.txt"}},
        {"linecopy onto its input by a path", "linecopy", {"-rin.txt", "-w./in.txt"}, in,
         lib("./in.txt", busyread)},
        {"linecopy onto its input in capitals", "linecopy", {"-rin.txt", "-wIN.TXT"}, in,
         lib("IN.TXT", busyread)},
        {"linecopy onto its input by a hard link", "linecopy", {"-rin.txt", "-wlink.txt"}, in,
         lib("link.txt", busyread)},

        // namedcopy: adt1.txt to out.txt, or the "-r" and "-w" files.
        {"namedcopy onto a full device", "namedcopy", {"-w/dev/full"}, adt, badwrite, {"out.txt"}},
        {"namedcopy past a file size limit", "namedcopy", {}, {{"adt1.txt", big()}}, badwrite,
         {"out.txt"}, 4096},
        {"namedcopy with out.txt a directory", "namedcopy", {}, adt, lib("out.txt", nowrite)},
        {"namedcopy through a regular file", "namedcopy", {"-wadt1.txt/x"}, adt,
         lib("adt1.txt/x", nowrite), {"out.txt"}},
        {"namedcopy without adt1.txt", "namedcopy", {"-rin.txt"}, in, lib("adt1.txt", noread),
         {}, -1, {}, {"out.txt"}},
        {"namedcopy from a directory", "namedcopy", {"-rsub"}, adt, lib("sub", noread),
         {"out.txt"}},

        // tablefix: the table through TMP.TXT and back.
        {"tablefix with TMP.TXT a directory", "tablefix", {"-rtable.txt"}, tab,
         lib("TMP.TXT", nowrite)},
        {"tablefix from a missing table", "tablefix", {"-rnone.txt"}, tab,
         lib("none.txt", noread), {}, -1, {}, {"TMP.TXT"}},
        {"tablefix from a directory", "tablefix", {"-rsub"}, tab, lib("sub", noread), {}, -1,
         {}, {"TMP.TXT"}},
        {"tablefix through a regular file", "tablefix", {"-rtable.txt/x"}, tab,
         lib("table.txt/x", noread), {}, -1, {}, {"TMP.TXT"}},
        {"tablefix from an unreadable file", "tablefix", {"-r/proc/self/mem"}, tab,
         lib("/proc/self/mem", noread), {"TMP.TXT"}},
        {"tablefix on the work file in capitals", "tablefix", {"-rTMP.TXT"},
         {{"TMP.TXT", table}}, lib("TMP.TXT", busyread)},
        {"tablefix on the work file in small letters", "tablefix", {"-rtmp.txt"},
         {{"tmp.txt", table}}, lib("TMP.TXT", busyread)},
        {"tablefix past a file size limit in the copy", "tablefix", {"-rtable.txt"},
         {{"table.txt", big()}}, badwrite, {"TMP.TXT"}, 4096},
        // The rewrite fails: the table is cut short, and TMP.TXT keeps it whole.
        {"tablefix past a file size limit in the rewrite", "tablefix", {"-rtable.txt"},
         {{"table.txt", short_rows()}}, badwrite, {"TMP.TXT", "table.txt"}, 300,
         {{"TMP.TXT", short_rows()}}},

        // yenfix: a copy with second-byte backslashes doubled.
        {"yenfix onto a full device", "yenfix", {"in.txt", "/dev/full"}, in, "/dev/full", {},
         -1, {}, {}, true},
        {"yenfix onto a full device, many buffers", "yenfix", {"in.txt", "/dev/full"}, bigin,
         "/dev/full", {}, -1, {}, {}, true},
        {"yenfix past a file size limit", "yenfix", {"in.txt", "out.txt"}, bigin, "out.txt",
         {"out.txt"}, 4096, {}, {}, true},
        {"yenfix into a directory", "yenfix", {"in.txt", "sub"}, in, "subがオープンできません\n"},
        {"yenfix through a regular file", "yenfix", {"in.txt", "in.txt/x"}, in,
         "in.txt/xがオープンできません\n"},
        {"yenfix from a missing file", "yenfix", {"none.txt", "out.txt"}, in,
         "none.txtがオープンできません\n", {}, -1, {}, {"out.txt"}},
        {"yenfix from a directory", "yenfix", {"sub", "out.txt"}, in,
         "subがオープンできません\n", {}, -1, {}, {"out.txt"}},
        {"yenfix from a link loop", "yenfix", {"../loop", "out.txt"}, in,
         "../loopがオープンできません\n", {}, -1, {}, {"out.txt"}},
        {"yenfix from an unreadable file", "yenfix", {"/proc/self/mem", "out.txt"}, in,
         "/proc/self/mem", {"out.txt"}, -1, {}, {}, true},
        {"yenfix onto its input", "yenfix", {"in.txt", "in.txt"}, in, "in.txt", {}, -1, {}, {},
         true},
        {"yenfix onto its input in capitals", "yenfix", {"in.txt", "IN.TXT"}, in, "IN.TXT", {},
         -1, {}, {}, true},
        {"yenfix onto its input by a hard link", "yenfix", {"in.txt", "link.txt"}, in,
         "link.txt", {}, -1, {}, {}, true},
        {"yenfix without arguments", "yenfix", {}, in, "用法: yenfix fromfile tofile\n"},
    };
}

// No report of a sanitizer: the ASan build runs these same cases.
void clean(const progtest::Result &res)
{
    EXPECT_EQ(res.err.find("Sanitizer"), std::string::npos) << res.err;
    EXPECT_EQ(res.err.find("runtime error"), std::string::npos) << res.err;
}

void check(const Case &c, const progtest::Result &res)
{
    if (c.mentions)
        EXPECT_NE(res.out.find(c.out), std::string::npos) << res.out;
    else
        EXPECT_EQ(res.out, crlf(c.out)) << progtest::hex(res.out);
    EXPECT_EQ(res.status, 1);
    clean(res);
    for (const auto &[name, data] : c.files) {
        if (c.outputs.count(name))
            continue;
        ASSERT_TRUE(res.files.count(name)) << name << " is gone";
        EXPECT_EQ(res.files.at(name), data) << name << " changed";
    }
    for (const auto &[name, data] : c.after) {
        ASSERT_TRUE(res.files.count(name)) << name;
        EXPECT_EQ(res.files.at(name), data) << name;
    }
    for (const auto &name : c.absent)
        EXPECT_FALSE(res.files.count(name)) << name << " was created";
}

TEST(Faults, EndWithAMessageAndLeaveTheInputs)
{
    for (const Case &c : cases()) {
        SCOPED_TRACE(c.name);
        progtest::Run r;
        r.program = c.program;
        r.args = c.args;
        r.files = c.files;
        r.fsize_limit = c.fsize_limit;
        std::string name = c.name;
        r.prepare = [name](const std::string &dir) {
            places(dir);
            if (name == "namedcopy with out.txt a directory")
                fs::create_directory(dir + "/out.txt");
            if (name == "tablefix with TMP.TXT a directory")
                fs::create_directory(dir + "/TMP.TXT");
        };
        check(c, progtest::run(r));
    }
}

// The immutable flag stops root too: the table can be read but not
// rewritten, so the second pass of tablefix cannot open it.
bool set_immutable(const std::string &path, bool on)
{
    int fd = open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

TEST(Faults, TablefixCannotRewriteTheTable)
{
    std::string held;
    progtest::Run r;
    r.program = "tablefix";
    r.args = {"-rtable.txt"};
    r.files = {{"table.txt", table}};
    bool immutable = false;
    r.prepare = [&](const std::string &dir) {
        held = dir + "/table.txt";
        immutable = set_immutable(held, true);
    };
    progtest::Result res = progtest::run(r);
    if (!held.empty() && immutable) {
        // The scratch directory could not be removed with the flag on.
        set_immutable(held, false);
        std::error_code ec;
        fs::remove_all(fs::path(held).parent_path().parent_path(), ec);
    }
    if (!immutable)
        GTEST_SKIP() << "the file system has no immutable flag";
    Case c{"tablefix cannot rewrite the table", "tablefix", {}, {{"table.txt", table}},
           lib("table.txt", nowrite), {"TMP.TXT"}, -1, {{"TMP.TXT", table}}};
    check(c, res);
}

// Standard output that cannot grow: every program that writes to it says so
// on standard error and ends with status 1, not 0, whether it writes
// through a stream or through the MS-DOS character output.
TEST(Faults, EveryProgramOnAFullDevice)
{
    struct Prog {
        const char *name;
        std::vector<std::string> args = {};
        progtest::Terminal terminal = progtest::Terminal::none;
        std::string typed = "";
        std::string err = "";  // what the program itself writes there first
    };
    const Prog progs[] = {
        {"linecat", {"-rin.txt"}}, {"lineinfo", {"-rin.txt"}}, {"acctbook", {"-rin.txt"}},
        {"qtrsum", {"-rin.txt"}}, {"rangedemo", {"-rin.txt"}}, {"tablesum", {"-rin.txt"}},
        {"pickrows", {"-rin.txt"}}, {"monthsum", {"-rin.txt"}}, {"colpick", {"-rin.txt"}},
        {"csvcols", {"-rin.txt"}}, {"fixcols", {"-rin.txt"}}, {"tabcols", {"-rin.txt"}},
        {"strdemo"}, {"opedemo"}, {"jisround"}, {"leadbyte"}, {"charpos"}, {"bytepos"},
        {"strfind"}, {"halfcopy"}, {"oneline"}, {"mbtype"},
        {"pgview", {"in.txt"}}, {"pgviewv", {"in.txt"}}, {"pgviewk", {"in.txt"}},
        {"lnlist", {"in.txt"}}, {"lnlistb", {"in.txt"}}, {"lnlistc", {"in.txt"}},
        {"lnlistd", {"in.txt"}},
        {"play", {"*ﾄﾚﾐ"}}, {"liotest"}, {"hilbertlio"}, {"hilbert"},
        {"escmenu"}, {"outdirect"}, {"outstdio"}, {"vram98"},
        {"keyint86"}, {"keyintdos"},
        {"casefilter", {}, progtest::Terminal::ctty, "1\n",
         "menu\r\n  1: to upper\r\n  2: to lower\r\n  3: end\r\nn="},
        {"envparent"}, {"spawnee"}, {"farhuge"},
    };
    for (const Prog &p : progs) {
        SCOPED_TRACE(p.name);
        progtest::Run r;
        r.program = "/bin/sh";
        r.args = {"-c", "exec \"$0\" \"$@\" >/dev/full", progtest::bin(p.name)};
        r.args.insert(r.args.end(), p.args.begin(), p.args.end());
        r.files = {{"in.txt", big()}};
        r.input = "1\n" + std::string(40, '\n');
        r.env = {{"MACHINE_CLOCK", "virtual"}};
        r.terminal = p.terminal;
        r.typed = p.typed;
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.status, 1);
        EXPECT_EQ(res.err, p.err + crlf(badwrite)) << progtest::hex(res.err);
        EXPECT_EQ(res.files.at("in.txt"), big());
    }
}

// A read error in the middle of the input is no end of the file: the
// program ends with the message for the input and status 1, and an output
// that holds only part of the input is never passed for a copy.
// /proc/self/mem opens, and its first read fails (EIO).
TEST(Faults, ReadErrorIsReported)
{
    const Files in = {{"in.txt", small}};
    const std::vector<std::vector<std::string>> runs = {
        {"linecopy", "-r/proc/self/mem", "-wout.txt"},
        {"namedcopy", "-r/proc/self/mem"},
        {"linecat", "-r/proc/self/mem"},
    };
    for (const auto &argv : runs) {
        SCOPED_TRACE(argv[0]);
        progtest::Run r;
        r.program = argv[0];
        r.args.assign(argv.begin() + 1, argv.end());
        r.files = {{"in.txt", small}, {"adt1.txt", small}};
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.status, 1);
        EXPECT_EQ(res.out, progtest::crlf("\n\a/proc/self/memが読込用にｵｰﾌﾟﾝできない\n"));
        EXPECT_EQ(res.files.at("in.txt"), small);
    }
}

}  // namespace
