// The sixel module: asking a terminal (a pseudo-terminal here, answered as a
// terminal would) whether it shows sixel graphics, and pictures encoded as
// sixel images and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <poll.h>
#include <pty.h>
#include <string>
#include <termios.h>
#include <thread>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "host/sixel.h"
#include "progtest.h"
#include "sixelscan.h"

namespace {

double ms_now(void)
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The terminal at the master side of a pseudo-terminal: it keeps what it is
// sent, and answers the question of the device attributes with the pieces
// of reply, gap_ms apart.
struct FarTerminal {
    int master = -1, slave = -1;
    std::string seen;
    std::atomic<bool> stop{false};
    std::thread th;

    FarTerminal(std::vector<std::string> reply, int gap_ms)
    {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        th = std::thread([this, reply, gap_ms] {
            bool answered = false;
            while (!stop) {
                pollfd p{master, POLLIN, 0};
                if (poll(&p, 1, 5) > 0) {
                    char b[256];
                    ssize_t n = read(master, b, sizeof b);
                    if (n > 0)
                        seen.append(b, static_cast<size_t>(n));
                }
                if (!answered && seen.find("\x1b[c") != std::string::npos) {
                    answered = true;
                    for (size_t i = 0; i < reply.size(); i++) {
                        if (i > 0)
                            usleep(static_cast<useconds_t>(gap_ms) * 1000);
                        ssize_t w = write(master, reply[i].data(), reply[i].size());
                        (void)w;
                    }
                }
            }
        });
    }
    // Keys typed at the terminal, taken in by its line discipline.
    void type(const std::string &keys)
    {
        ssize_t w = write(master, keys.data(), keys.size());
        (void)w;
        usleep(20 * 1000);
    }
    void finish()
    {
        usleep(20 * 1000);
        stop = true;
        th.join();
    }
    ~FarTerminal()
    {
        if (th.joinable())
            finish();
        close(master);
        close(slave);
    }
};

TEST(SixelListed, ReadsTheAttributesOfTheAnswer)
{
    const struct {
        const char *answer;
        bool sixel;
    } cases[] = {
        {"\x1b[?62;4;22c", true},
        {"\x1b[?62;22;4c", true},
        {"\x1b[?65;1;2;4;6;9c", true},
        {"\x1b[?63;4c", true},
        {"\x1b[?62;;4c", true},
        {"\x1b[?62;22c", false},
        {"\x1b[?64;1;2;6;9;15;18;21;22c", false},
        {"\x1b[?62;44c", false},
        {"\x1b[?62;14c", false},
        {"\x1b[?4c", false},      // a class alone
        {"\x1b[?1;4c", false},    // a VT100: its option bits, not a list
        {"\x1b[?6c", false},
        {"\x1b[?;4c", false},
        {"\x1b[?62;4", false},
        {"\x1b[62;4c", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sixel_listed(c.answer), c.sixel) << progtest::hex(c.answer);
}

// The question goes out; the answer, whole or in pieces, is read off and
// never echoed; keys typed before or with it are kept in order; the terminal
// is left as it was; no answer costs the 100 ms and no more.
TEST(SixelAsk, AnswersKeysAndSilence)
{
    const struct {
        const char *name;
        std::string before;              // typed before the question
        std::vector<std::string> reply;
        int gap_ms;
        bool sixel;
        std::string typed;
    } cases[] = {
        {"sixel", "", {"\x1b[?62;4;22c"}, 0, true, ""},
        {"no sixel", "", {"\x1b[?62;22c"}, 0, false, ""},
        {"a VT100", "", {"\x1b[?1;2c"}, 0, false, ""},
        {"the answer in pieces", "", {"\x1b[?6", "2;4", ";22c"}, 20, true, ""},
        {"keys typed before", "ab", {"\x1b[?62;4c"}, 0, true, "ab"},
        {"a line typed before", "dir\n", {"\x1b[?62;4c"}, 0, true, "dir\n"},
        {"an arrow key typed before", "\x1b[A", {"\x1b[?62;4c"}, 0, true, "\x1b[A"},
        {"keys after the answer", "", {"\x1b[?62;4cxy"}, 0, true, "xy"},
        {"no answer", "", {}, 0, false, ""},
        {"no answer, keys typed", "k", {}, 0, false, "k"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FarTerminal far(c.reply, c.gap_ms);
        if (!c.before.empty())
            far.type(c.before);
        termios before;
        ASSERT_EQ(tcgetattr(far.slave, &before), 0);

        std::string typed = "!";
        double t0 = ms_now();
        bool sixel = sixel_ask(far.slave, 100, typed);
        double ms = ms_now() - t0;
        far.finish();

        EXPECT_EQ(sixel, c.sixel);
        EXPECT_EQ(progtest::hex(typed), progtest::hex("!" + c.typed));
        termios after;
        ASSERT_EQ(tcgetattr(far.slave, &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag);
        EXPECT_EQ(after.c_cc[VMIN], before.c_cc[VMIN]);
        EXPECT_EQ(after.c_cc[VTIME], before.c_cc[VTIME]);
        // The terminal saw the question once after the echo of what was typed
        // before; nothing of the answer came back to it.
        size_t q = far.seen.find("\x1b[c");
        ASSERT_NE(q, std::string::npos) << progtest::hex(far.seen);
        EXPECT_EQ(far.seen.size(), q + 3) << progtest::hex(far.seen);
        if (c.reply.empty())
            EXPECT_NEAR(ms, 100, 40);
        else
            EXPECT_LT(ms, 100);
    }
}

TEST(SixelAsk, NotATerminal)
{
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    std::string typed;
    EXPECT_FALSE(sixel_ask(p[1], 100, typed));
    pollfd q{p[0], POLLIN, 0};
    EXPECT_EQ(poll(&q, 1, 0), 0);   // nothing was sent
    close(p[0]);
    close(p[1]);
}

// A picture comes back from the sixel image as it was, colours within the
// percent steps, whatever its size; the image stands at the top left with
// the cursor put back.
TEST(SixelPicture, ReadsBackAsThePicture)
{
    auto made = [](int w, int h, int colours) {
        std::vector<uint32_t> rgb(static_cast<size_t>(w) * h);
        uint32_t seed = 12345;
        std::vector<uint32_t> palette;
        for (int i = 0; i < colours; i++)
            palette.push_back(static_cast<uint32_t>(i * 0x0F1D37 + 0x203040) & 0xFFFFFF);
        for (auto &p : rgb) {
            seed = seed * 1103515245 + 12345;
            p = palette[(seed >> 16) % colours];
        }
        return rgb;
    };
    const struct {
        const char *name;
        int w, h, colours;
    } cases[] = {
        {"the machine's screen, 16 colours", 640, 400, 16},
        {"VGA's 640 x 480", 640, 480, 16},
        {"a height between sixel bands", 7, 13, 3},
        {"one colour", 9, 8, 1},
        {"the most a palette holds", 64, 64, 256},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> rgb = made(c.w, c.h, c.colours);
        std::string out = sixel_picture(c.w, c.h, rgb.data());
        ASSERT_EQ(out.compare(0, 7, "\x1b" "7" "\x1b[H" "\x1bP"), 0) << progtest::hex(out.substr(0, 16));
        ASSERT_GE(out.size(), 12u);
        EXPECT_EQ(out.substr(out.size() - 4), "\x1b\\" "\x1b" "8");
        auto images = sixelscan::images(out);
        ASSERT_EQ(images.size(), 1u);
        sixelscan::Image img;
        ASSERT_TRUE(sixelscan::decode(images[0], img));
        EXPECT_EQ(sixelscan::differs(img, c.w, c.h, rgb), "");
    }
}

// Past a palette's 256 colours libsixel chooses them: the size stays and
// every pixel stays close.
TEST(SixelPicture, MoreColoursThanAPalette)
{
    int w = 40, h = 30;
    std::vector<uint32_t> rgb;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            rgb.push_back(static_cast<uint32_t>(x * 6 << 16 | y * 8 << 8 | (x + y) * 3));
    std::string out = sixel_picture(w, h, rgb.data());
    auto images = sixelscan::images(out);
    ASSERT_EQ(images.size(), 1u);
    sixelscan::Image img;
    ASSERT_TRUE(sixelscan::decode(images[0], img));
    ASSERT_EQ(img.width, w);
    ASSERT_EQ(img.height, h);
    int worst = 0;
    for (size_t i = 0; i < rgb.size(); i++)
        for (int s : {0, 8, 16})
            worst = std::max(worst, std::abs(static_cast<int>(rgb[i] >> s & 0xFF) - static_cast<int>(img.rgb[i] >> s & 0xFF)));
    EXPECT_LE(worst, 24);
}

// libsixel is loaded at the first picture; a host without it gets no
// picture and no fault, and one that has it afterwards gets pictures again.
TEST(SixelPicture, NoneWithoutTheLibrary)
{
    std::vector<uint32_t> rgb(8 * 6, 0x0000FF);
    rgb[0] = 0xFF0000;
    rgb[47] = 0xFFFFFF;
    sixel_library("libsixel-not-there.so.1");
    EXPECT_FALSE(sixel_loaded());
    EXPECT_EQ(sixel_picture(8, 6, rgb.data()), "");
    sixel_library("libsixel.so.1");
    EXPECT_TRUE(sixel_loaded());
    auto images = sixelscan::images(sixel_picture(8, 6, rgb.data()));
    ASSERT_EQ(images.size(), 1u);
    sixelscan::Image img;
    ASSERT_TRUE(sixelscan::decode(images[0], img));
    EXPECT_EQ(sixelscan::differs(img, 8, 6, rgb), "");
}

}  // namespace
