// The graphics programs at a terminal, as a person runs them: a terminal that
// shows sixel graphics gets the picture of each wait, the same as its PNG;
// one that does not gets a note; text programs never ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "../vga/screens.h"
#include "progtest.h"
#include "sixelscan.h"

namespace {

const std::string QUESTION = "\x1b[c";
const std::string SIXEL = "\x1b[?62;4;22c", NO_SIXEL = "\x1b[?62;22c";
const std::string NOTE = "no pictures on this terminal: MACHINE_SCREENS=DIR writes the screens to PNG files";

size_t count(const std::string &s, const std::string &what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
        n++;
    return n;
}

progtest::Run at_terminal(const std::string &program, const std::string &answer, std::string typed)
{
    progtest::Run run;
    run.program = program;
    run.terminal = progtest::Terminal::all;
    run.typed = std::move(typed);
    if (!answer.empty())
        run.answers = {{QUESTION, answer}};
    return run;
}

std::string shot(const progtest::Result &r, int k)
{
    char name[32];
    snprintf(name, sizeof name, "shots/%03d.png", k);
    auto f = r.files.find(name);
    return f == r.files.end() ? std::string() : f->second;
}

// Each sixel image is the picture of its wait (or of the end), pixel for
// pixel: the PNG that MACHINE_SCREENS wrote at the same moment.
void expect_pictures_are_shots(const progtest::Result &r, const std::vector<std::string> &images, int first)
{
    for (size_t i = 0; i < images.size(); i++) {
        SCOPED_TRACE("image " + std::to_string(i + 1));
        sixelscan::Image img;
        ASSERT_TRUE(sixelscan::decode(images[i], img));
        Picture png;
        ASSERT_TRUE(read_png(shot(r, first + static_cast<int>(i)), png));
        EXPECT_EQ(sixelscan::differs(img, png.width, png.height, png.rgb), "");
    }
}

TEST(Pictures, HilbertAtASixelTerminal)
{
    auto run = at_terminal("hilbertlio", SIXEL, "\r");
    run.env = {{"MACHINE_SCREENS", "shots"}};
    auto r = progtest::run(run);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(count(r.out, QUESTION), 1u);
    EXPECT_EQ(count(r.out, NOTE), 0u);
    // At the wait, the curves; at the end, the screen cleared.
    auto images = sixelscan::images(r.out.substr(r.out.find(QUESTION)));
    ASSERT_EQ(images.size(), 2u);
    expect_pictures_are_shots(r, images, 1);
    sixelscan::Image img;
    ASSERT_TRUE(sixelscan::decode(images[0], img));
    EXPECT_GT(std::count(img.rgb.begin(), img.rgb.end(), 0xFF0000u), 100);
    // Drawn at the top left, the cursor put back.
    size_t at = r.out.find(images[0]);
    EXPECT_EQ(r.out.substr(at - 5, 5), "\x1b" "7" "\x1b[H");
    EXPECT_EQ(r.out.substr(at + images[0].size(), 2), "\x1b" "8");
}

// VGA mode 12h is shown only while it is on: a picture at each of the four
// waits, and text mode gives the text view back, the pictures erased.
TEST(Pictures, VgaModesAtASixelTerminal)
{
    auto run = at_terminal("vgadraw", SIXEL, "\n\n\n\n");
    run.env = {{"MACHINE_SCREENS", "shots"}};
    auto r = progtest::run(run);
    EXPECT_EQ(r.status, 0);
    auto images = sixelscan::images(r.out);
    ASSERT_EQ(images.size(), 4u);
    expect_pictures_are_shots(r, images, 1);
    // The mode set again between the third and fourth wait, and text mode at
    // the end: each time the text comes back in place of the picture.
    size_t third = r.out.find(images[2]) + images[2].size();
    size_t fourth = r.out.find(images[3], third);
    EXPECT_NE(r.out.find("\x1b[2J", third), std::string::npos);
    EXPECT_LT(r.out.find("\x1b[2J", third), fourth);
    EXPECT_NE(r.out.find("\x1b[2J", fourth + images[3].size()), std::string::npos);
    Picture last;
    ASSERT_TRUE(read_png(shot(r, 5), last));
    EXPECT_EQ(last.height, 400);   // the end, in text mode
}

// A resize during the wait draws the picture again: the terminal may have
// dropped it. Driven by hand, as the resize comes in the middle of the wait.
TEST(Pictures, DrawnAgainAfterAResize)
{
    int master;
    pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        char *argv[] = {const_cast<char *>("hilbertlio"), nullptr};
        char *envp[] = {const_cast<char *>("PATH=/usr/bin:/bin"), nullptr};
        execve(progtest::bin("hilbertlio").c_str(), argv, envp);
        _exit(127);
    }
    std::string seen;
    // Reads until the terminal's bytes hold n whole images (or 10 s pass).
    auto until_images = [&](size_t n) {
        for (int i = 0; i < 1000 && sixelscan::images(seen).size() < n; i++) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0)
                continue;
            char b[65536];
            ssize_t k = read(master, b, sizeof b);
            if (k <= 0)
                break;
            size_t asked = count(seen, QUESTION);
            seen.append(b, static_cast<size_t>(k));
            if (count(seen, QUESTION) > asked) {
                ASSERT_EQ(write(master, SIXEL.data(), SIXEL.size()), static_cast<ssize_t>(SIXEL.size()));
            }
        }
    };
    until_images(1);
    ASSERT_EQ(sixelscan::images(seen).size(), 1u);
    winsize ws{30, 100, 0, 0};
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &ws), 0);
    until_images(2);
    EXPECT_EQ(sixelscan::images(seen).size(), 2u);
    ASSERT_EQ(write(master, "\r", 1), 1);
    until_images(3);
    int status;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    auto images = sixelscan::images(seen);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[1], images[0]);   // the same wait, the same picture
    EXPECT_NE(images[2], images[0]);   // the end: the screen cleared
}

// Who is asked, who gets pictures and who the note.
TEST(Pictures, AskedOnlyForGraphicsAtATerminal)
{
    const struct {
        const char *name;
        std::string program;
        progtest::Terminal terminal;
        std::string answer;
        std::map<std::string, std::string> env;
        bool asked, pictures, note;
    } cases[] = {
        {"sixel", "hilbertlio", progtest::Terminal::all, SIXEL, {}, true, true, false},
        {"no answer", "hilbertlio", progtest::Terminal::all, "", {}, true, false, true},
        {"an answer without sixel", "hilbertlio", progtest::Terminal::all, NO_SIXEL, {}, true, false, true},
        {"no answer, the screens written", "hilbertlio", progtest::Terminal::all, "", {{"MACHINE_SCREENS", "s"}},
         true, false, false},
        {"pictures off", "hilbertlio", progtest::Terminal::all, SIXEL, {{"MACHINE_PICTURES", "off"}}, false, false,
         false},
        {"pictures off, no answer", "hilbertlio", progtest::Terminal::all, "", {{"MACHINE_PICTURES", "off"}}, false,
         false, false},
        {"a raw console", "hilbertlio", progtest::Terminal::all, SIXEL, {{"MACHINE_CONSOLE", "raw"}}, false, false,
         false},
        // The controlling terminal is the monitor whatever standard output is.
        {"output to a file", "hilbertlio", progtest::Terminal::ctty, SIXEL, {}, true, true, false},
        {"VGA", "vgadraw", progtest::Terminal::all, SIXEL, {}, true, true, false},
        {"a text program", "linecat", progtest::Terminal::all, SIXEL, {}, false, false, false},
        {"a text program, no answer", "linecat", progtest::Terminal::all, "", {}, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto run = at_terminal(c.program, c.answer, "\n\n\n\n");
        run.env = c.env;
        run.terminal = c.terminal;
        if (c.program == "linecat") {
            run.args = {"-rin.txt"};
            run.files = {{"in.txt", "one\ntwo\n"}};
        }
        auto r = progtest::run(run);
        EXPECT_EQ(r.status, 0);
        std::string seen = r.tty + r.err;
        EXPECT_EQ(count(seen, QUESTION), c.asked ? 1u : 0u);
        EXPECT_EQ(count(seen, "\x1bP") > 0, c.pictures);
        EXPECT_EQ(count(seen, NOTE), c.note ? 1u : 0u);
    }
}

// A terminal that does not answer costs the wait for the answer, 100 ms,
// and no more.
TEST(Pictures, SilentTerminalCostsLittle)
{
    auto fastest = [](const std::map<std::string, std::string> &env) {
        double best = 1e9;
        for (int i = 0; i < 3; i++) {
            auto run = at_terminal("hilbertlio", "", "\r");
            run.env = env;
            timespec t0, t1;
            clock_gettime(CLOCK_MONOTONIC, &t0);
            auto r = progtest::run(run);
            clock_gettime(CLOCK_MONOTONIC, &t1);
            best = std::min(best, static_cast<double>(t1.tv_sec - t0.tv_sec) * 1e3 +
                                      static_cast<double>(t1.tv_nsec - t0.tv_nsec) / 1e6);
            EXPECT_EQ(r.status, 0);
        }
        return best;
    };
    double without = fastest({{"MACHINE_PICTURES", "off"}});
    double with = fastest({});
    EXPECT_LE(with - without, 150) << "off " << without << " ms, asked " << with << " ms";
}

}  // namespace
