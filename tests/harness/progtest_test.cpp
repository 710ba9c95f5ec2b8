// The runner's report of how a program ended: a program killed at the
// deadline is a timeout, whatever signal the runner used; and the terminal
// it gives a program.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <fstream>
#include <string>
#include <unistd.h>

#include "progtest.h"

namespace {

// True once the process is gone (or a zombie, which runs no more).
bool gone(pid_t pid)
{
    for (int i = 0; i < 100; i++) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string s;
        if (!std::getline(stat, s))
            return true;
        size_t close = s.rfind(')');
        if (close != std::string::npos && s.compare(close + 1, 3, " Z ") == 0)
            return true;
        usleep(10000);
    }
    return false;
}

}  // namespace

TEST(Run, ATimeoutIsReportedAsATimeoutAndEndsWhatTheProgramStarted)
{
    progtest::Run r;
    r.program = "/bin/sh";
    r.args = {"-c", "sleep 60 & echo $! >pid; wait"};
    r.timeout_seconds = 1;
    progtest::Result res;
    EXPECT_NONFATAL_FAILURE(res = progtest::run(r), "timed out, still running after 1 s");
    EXPECT_TRUE(res.timed_out);
    EXPECT_EQ(res.status, -1);
    ASSERT_FALSE(res.files["pid"].empty());
    EXPECT_TRUE(gone(std::stoi(res.files["pid"])));
}

TEST(Run, AProgramKilledByASignalIsNoTimeout)
{
    struct Case {
        std::string script;
        int status;
    } cases[] = {
        {"exit 3", 3},
        {"kill -KILL $$", 128 + 9},
        {"kill -TERM $$", 128 + 15},
    };
    for (const Case &c : cases) {
        progtest::Run r;
        r.program = "/bin/sh";
        r.args = {"-c", c.script};
        progtest::Result res = progtest::run(r);
        EXPECT_FALSE(res.timed_out) << c.script;
        EXPECT_EQ(res.status, c.status) << c.script;
    }
}

// The terminal answers each question the program asks it, every time.
TEST(Run, TheTerminalAnswersItsQuestions)
{
    progtest::Run r;
    r.program = "/bin/sh";
    r.args = {"-c", "printf 'Q?'; read a; printf 'Q?'; read b; echo \"[$a][$b]\""};
    r.terminal = progtest::Terminal::all;
    r.answers = {{"Q?", "yes\n"}};
    progtest::Result res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_NE(res.out.find("[yes][yes]"), std::string::npos) << res.out;
}
