// envparent, spawnee and farhuge, and the program execution and command
// processor of the machine under them.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "progtest.h"
#include "vtscreen.h"

namespace fs = std::filesystem;
using progtest::crlf;
using progtest::hex;

namespace {

// Runs the built envparent, spawnee and farhuge as separate processes and compares their output
// byte for byte. The envparent tests give the parent a fixed environment, place some kind of
// spawnee in the run's directory through files and prepare, and expect the parent's listing, the
// child's output and the parent's listing again. Varying the child's file, COMSPEC and PATH shows
// which file is picked and which command processor runs it. The last two tests run spawnee and
// farhuge on their own.
const std::string parent_head = crlf("----------親側環境変数\n");
const std::string child_out = crlf("----------子側環境変数\nTST=C:\\BIN\\TOOL\nHOME=C:\\USR\n");

// A run of prog with exactly the environment env, whatever the test's own.
progtest::Run with_env(const std::string &prog, const std::vector<std::string> &env)
{
    progtest::Run r;
    r.program = "/usr/bin/env";
    // With -i, env starts from an empty environment, adds the NAME=value words and takes the first
    // word without an equals sign as the program, so the entries of env must come before the path.
    r.args = {"-i"};
    r.args.insert(r.args.end(), env.begin(), env.end());
    r.args.push_back(progtest::bin(prog));
    return r;
}

// The listing of the machine's own command processor for env.
std::string listing(const std::vector<std::string> &env)
{
    std::string s;
    for (const std::string &e : env)
        s += e + "\n";
    // An empty env gives an empty string, so the parent's heading then stands with no lines under
    // it.
    return crlf(s);
}

void link_spawnee(const std::string &dir, const std::string &name = "spawnee")
{
    // The name may carry a directory, as in sub/spawnee; for a plain name the parent is dir itself
    // and nothing needs creating.
    fs::create_directories(fs::path(dir / fs::path(name)).parent_path());
    fs::create_symlink(progtest::bin("spawnee"), fs::path(dir) / name);
}

void make_runnable(const std::string &dir, const std::vector<std::string> &names)
{
    // This replaces the file's mode with 0744. The file must already exist, because
    // fs::permissions throws on a missing one.
    for (const std::string &n : names)
        fs::permissions(fs::path(dir) / n, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace

// Whatever envparent's own environment, the child sees just its two
// variables, and the two listings are the parent's environment, unchanged.
TEST(Envparent, ChildGetsExactlyTwoVariables)
{
    // The first set has a useless PATH, so spawnee must be found in the current directory, and its
    // own TST and HOME must not reach the child. The last set has near misses of TST and an empty
    // HOME, which the parent still has to list as they are.
    std::vector<std::vector<std::string>> envs = {
        {"PATH=/nonexistent", "TST=mine", "HOME=/home/me", "PROMPT=$P$G"},
        {},
        {"COMSPEC=/nonexistent/COMMAND.COM", "tst=lower", "TSTX=x", "HOME="},
    };
    for (const auto &env : envs) {
        progtest::Run r = with_env("envparent", env);
        r.prepare = [](const std::string &dir) { link_spawnee(dir); };
        progtest::Result res = progtest::run(r);
        std::string list = listing(env);
        EXPECT_EQ(res.out, parent_head + list + child_out + parent_head + list) << hex(res.out);
        EXPECT_EQ(res.err, "");
        EXPECT_EQ(res.status, 0);
    }
}

// Parent and child share one screen, as on the PC: at a terminal the
// child's lines stand between the parent's, and the parent goes on below
// them. The child's screen comes back with it, also on the recorded screen.
TEST(Envparent, ParentAndChildShareTheScreen)
{
    progtest::Run r = with_env("envparent", {"A=1", "MACHINE_SCREENS=scr"});
    r.prepare = [](const std::string &dir) { link_spawnee(dir); };
    r.terminal = progtest::Terminal::all;
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    const char *want[] = {"----------\xE8\xA6\xAA\xE5\x81\xB4\xE7\x92\xB0\xE5\xA2\x83\xE5\xA4\x89\xE6\x95\xB0",
                          "A=1", "MACHINE_SCREENS=scr",
                          "----------\xE5\xAD\x90\xE5\x81\xB4\xE7\x92\xB0\xE5\xA2\x83\xE5\xA4\x89\xE6\x95\xB0",
                          "TST=C:\\BIN\\TOOL", "HOME=C:\\USR",
                          "----------\xE8\xA6\xAA\xE5\x81\xB4\xE7\x92\xB0\xE5\xA2\x83\xE5\xA4\x89\xE6\x95\xB0",
                          "A=1", "MACHINE_SCREENS=scr", ""};
    progtest::VtScreen v = progtest::vt_screen(res.out);
    std::istringstream shot(res.files["scr/001.txt"]);
    for (int row = 0; row < 10; row++) {
        EXPECT_EQ(v.line(row), want[row]) << row;
        std::string line;
        std::getline(shot, line);
        EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), want[row]) << row;
    }
    EXPECT_EQ(res.files.count("scr/002.txt"), 0u);
    // No file of the hand-over is left behind, and the child never saw it.
    EXPECT_EQ(res.out.find("MACHINE_HANDOFF"), std::string::npos);
}

// Without a child to run, nothing is written for it.
TEST(Envparent, MissingChild)
{
    struct Case {
        const char *what;
        std::function<void(const std::string &)> prepare;
    } cases[] = {
        {"no spawnee at all", [](const std::string &) {}},
        {"only along PATH", [](const std::string &dir) { link_spawnee(dir, "sub/spawnee"); }},
        {"directories of its names",
         [](const std::string &dir) {
             // A directory with a fitting name does not count as a child, neither under the bare
             // name nor under .com.
             fs::create_directory(dir + "/spawnee");
             fs::create_directory(dir + "/spawnee.com");
         }},
    };
    std::vector<std::string> env = {"PATH=sub:/nonexistent", "TST=mine"};
    for (const Case &c : cases) {
        progtest::Run r = with_env("envparent", env);
        r.prepare = c.prepare;
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.out, parent_head + listing(env) + parent_head + listing(env)) << c.what;
        EXPECT_EQ(res.status, 0) << c.what;
    }
}

// The child's name is tried as .com, .exe, .bat and the bare name, letter case
// ignored; a .bat runs through the command processor with the child's
// environment.
TEST(Envparent, ChildLookupOrder)
{
    const std::string com = "#!/bin/sh\necho com\n", exe = "#!/bin/sh\necho exe\n";
    // The batch file's set prints the two variables without spawnee's heading, which tells it from
    // the linked spawnee in the case that has both.
    const std::string bat = "@echo off\r\nset\r\n";
    struct Case {
        progtest::Files files;
        bool bare;  // the real spawnee as the bare name too
        std::string child;
    } cases[] = {
        {{{"spawnee.com", com}, {"spawnee.exe", exe}}, true, "com\n"},
        {{{"spawnee.exe", exe}}, true, "exe\n"},
        {{{"SPAWNEE.COM", com}, {"spawnee.exe", exe}}, false, "com\n"},
        {{{"spawnee.exe", exe}, {"spawnee.bat", bat}}, false, "exe\n"},
        {{{"spawnee.bat", bat}}, true, crlf("TST=C:\\BIN\\TOOL\nHOME=C:\\USR\n")},
        {{{"Spawnee.Bat", bat}}, false, crlf("TST=C:\\BIN\\TOOL\nHOME=C:\\USR\n")},
    };
    std::vector<std::string> env = {"TST=mine"};
    for (const Case &c : cases) {
        progtest::Run r = with_env("envparent", env);
        r.files = c.files;
        r.prepare = [&c](const std::string &dir) {
            for (const auto &f : c.files)
                make_runnable(dir, {f.first});
            if (c.bare)
                link_spawnee(dir);
        };
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.out, parent_head + listing(env) + c.child + parent_head + listing(env))
            << c.files.begin()->first << ": " << hex(res.out);
    }
}

// The command processor: COMSPEC's program with "/c" and the command, else
// command.com along PATH, else the machine's own.
TEST(Envparent, CommandProcessor)
{
    // One line shows which processor ran, with what arguments and with which TST. In the last case
    // the brackets hold the child's C:\BIN\TOOL, although the processor was chosen by the parent's
    // COMSPEC, which is not one of the child's two variables.
    const std::string tool = "#!/bin/sh\nprintf '%s\\n' \"${0##*/} $* [$TST]\"\n";
    progtest::Files files = {{"tools/cmd.sh", tool}, {"tools/command.com", tool}, {"tools/plain", tool}};
    struct Case {
        std::vector<std::string> env;
        bool bat;  // spawnee.bat in place of spawnee
        std::string set, child;
    } cases[] = {
        {{"COMSPEC=tools/cmd.sh", "PATH=tools"}, false, "cmd.sh /c set []\n", child_out},
        {{"COMSPEC=/nonexistent", "PATH=/nonexistent:tools"}, false, "command.com /c set []\n", child_out},
        {{"COMSPEC=tools", "PATH=tools"}, false, "command.com /c set []\n", child_out},
        {{"COMSPEC=tools/plain", "PATH=tools", "TST=mine"}, false, "command.com /c set [mine]\n", child_out},
        {{"COMSPEC=tools/cmd.sh"}, true, "cmd.sh /c set []\n", "cmd.sh /c spawnee.bat [C:\\BIN\\TOOL]\n"},
    };
    for (const Case &c : cases) {
        progtest::Run r = with_env("envparent", c.env);
        r.files = files;
        if (c.bat)
            r.files["spawnee.bat"] = "set\r\n";
        r.prepare = [&c](const std::string &dir) {
            // tools/plain is not made runnable here, and the case whose COMSPEC names it expects
            // command.com from PATH instead, just as when COMSPEC names the directory tools.
            make_runnable(dir, {"tools/cmd.sh", "tools/command.com"});
            if (!c.bat)
                link_spawnee(dir);
        };
        progtest::Result res = progtest::run(r);
        // The tool is a shell script whose lines end in a bare newline, so c.set is compared
        // without crlf.
        EXPECT_EQ(res.out, parent_head + c.set + c.child + parent_head + c.set) << c.env[0] << ": " << hex(res.out);
    }
}

// The machine's own command processor running a batch file line by line.
TEST(Envparent, OwnProcessorRunsBatch)
{
    progtest::Run r = with_env("envparent", {});
    // Leading blanks before a command are skipped, and echo drops one blank after its name, so two
    // blanks leave " child's batch". Setting TST to nothing removes it, hence set lists HOME and
    // then EXTRA. prog receives EXTRA too, and the unknown nosuch only adds a message on standard
    // error.
    r.files = {
        {"spawnee.bat", "@echo off\r\nrem not shown\r\n  echo  child's batch\r\nset TST=\r\nset EXTRA=1\r\n"
                        "set\r\nprog one two\r\nnosuch\r\n"},
        {"prog", "#!/bin/sh\nprintf '%s|' \"$@\"\necho \"[$EXTRA]\"\n"},
    };
    r.prepare = [](const std::string &dir) { make_runnable(dir, {"prog"}); };
    progtest::Result res = progtest::run(r);
    // The second heading has no lines under it: the batch file's EXTRA does not come back to the
    // parent.
    EXPECT_EQ(res.out, parent_head + crlf(" child's batch\nHOME=C:\\USR\nEXTRA=1\n") + "one|two|[1]\n" + parent_head)
        << hex(res.out);
    EXPECT_EQ(res.err, crlf("Bad command or file name\n"));
}

TEST(Spawnee, Alone)
{
    // A missing variable prints (null), an empty one prints nothing after the equals sign. Names
    // must match whole and in letter case, so TSTX, XTST and home are not taken. Only the first
    // equals sign ends a name, so HOME keeps C:\X=Y.
    struct Case {
        std::vector<std::string> env;
        std::string out;
    } cases[] = {
        {{}, "TST=(null)\nHOME=(null)\n"},
        {{"tst=lower", "TSTX=x", "XTST=y", "HOME2=z", "home=w"}, "TST=(null)\nHOME=(null)\n"},
        {{"TST=", "HOME=C:\\X=Y"}, "TST=\nHOME=C:\\X=Y\n"},
    };
    for (const Case &c : cases) {
        progtest::Result res = progtest::run(with_env("spawnee", c.env));
        EXPECT_EQ(res.out, crlf("----------子側環境変数\n" + c.out)) << hex(res.out);
        EXPECT_EQ(res.status, 0);
    }
}

TEST(Farhuge, FourLines)
{
    // One step past offset ffff, the far pointer wraps to 0 within segment 1234, while the huge
    // pointer carries into the segment: 1234 + 1000 = 2234, all in hexadecimal.
    const std::string want = crlf("far:  seg=1234 off=ffff\nfar:  seg=1234 off=0\n"
                                  "huge: seg=1234 off=ffff\nhuge: seg=2234 off=0\n");
    // The second run shows that arguments leave the output unchanged.
    for (const std::vector<std::string> &args : {std::vector<std::string>{}, {"-x", "1234"}}) {
        progtest::Run r;
        r.program = "farhuge";
        r.args = args;
        progtest::Result res = progtest::run(r);
        EXPECT_EQ(res.out, want) << hex(res.out);
        EXPECT_EQ(res.status, 0);
    }
}
