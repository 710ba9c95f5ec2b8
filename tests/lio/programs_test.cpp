// liotest and hilbertlio as a user runs them: standard output, the waits, and
// the screens the machine writes at each wait and at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <png.h>
#include <string>
#include <vector>

#include "progtest.h"

using progtest::crlf;

namespace {

constexpr uint32_t BLACK = 0x000000, BLUE = 0x0000FF, RED = 0xFF0000, MAGENTA = 0xFF00FF, YELLOW = 0xFFFF00,
                   CYAN = 0x00FFFF;

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    uint32_t at(int x, int y) const
    {
        const uint8_t *p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
    }
    // Pixels of colour c in the rectangle, corners included.
    int count(uint32_t c, int x1, int y1, int x2, int y2) const
    {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                n += at(x, y) == c;
        return n;
    }
    int count(uint32_t c) const { return count(c, 0, 0, width - 1, height - 1); }
};

Picture decode(const std::string &png)
{
    Picture p;
    png_image img;
    memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png.data(), png.size()))
        return p;
    img.format = PNG_FORMAT_RGB;
    p.rgb.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, p.rgb.data(), 0, nullptr)) {
        p.rgb.clear();
        return p;
    }
    p.width = static_cast<int>(img.width);
    p.height = static_cast<int>(img.height);
    return p;
}

std::string shot(const progtest::Result &r, int k, const char *ext)
{
    char name[32];
    snprintf(name, sizeof name, "shots/%03d.%s", k, ext);
    auto f = r.files.find(name);
    return f == r.files.end() ? std::string() : f->second;
}

Picture picture(const progtest::Result &r, int k)
{
    Picture p = decode(shot(r, k, "png"));
    EXPECT_EQ(p.width, 640) << "screen " << k;
    EXPECT_EQ(p.height, 400) << "screen " << k;
    return p;
}

int shots(const progtest::Result &r)
{
    int n = 0;
    while (!shot(r, n + 1, "txt").empty() && !shot(r, n + 1, "png").empty())
        n++;
    return n;
}

// ---- liotest -------------------------------------------------------------

std::string liotest_output(void)
{
    struct Step {
        const char *title;
        int waits;
    };
    const Step steps[] = {{"2 screen tst", 4}, {"3 view tst", 2}, {"4 gcolor tst", 1}, {"5 palete tst", 2},
                          {"7 pset tst", 1},   {"8 line tst", 1}, {"9 circle tst", 1}, {"10 paint tst", 1},
                          {"11 tile tst", 1},  {"12 13 14 get & put & putkanji tst", 1}, {"15 roll tst", 3},
                          {"16 point tst", 1}};
    std::string out;
    for (const Step &s : steps) {
        out += "\x1b[2J" + std::string(s.title) + "\n";
        if (strcmp(s.title, "16 point tst") == 0)
            out += "point 350 10 = 6\npoint 450 10 = 0\n";
        for (int i = 0; i < s.waits; i++)
            out += "hit any key ";
    }
    return crlf(out + "\x1b[2J");
}

}  // namespace

TEST(Liotest, RunsThroughEveryStepWhateverTheAnswers)
{
    std::string answered;
    for (int i = 0; i < 19; i++)
        answered += "\n";
    std::string long_lines;
    for (int i = 0; i < 19; i++)
        long_lines += std::string(i, 'y') + "\n";
    for (const std::string &input : {answered, std::string(), long_lines, std::string(60, 'z') + "\n"}) {
        progtest::Run run;
        run.program = "liotest";
        run.input = input;
        progtest::Result r = progtest::run(run);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, liotest_output()) << progtest::hex(r.out);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Liotest, ScreensAtEachOfTheNineteenWaitsAndAtTheEnd)
{
    // The prompts are on the screen while standard output is the console.
    progtest::Run run;
    run.program = "liotest";
    run.env["MACHINE_SCREENS"] = "shots";
    run.terminal = progtest::Terminal::all;
    run.typed = std::string(19, '\n');
    progtest::Result r = progtest::run(run);
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(shots(r), 20);

    // The text over the graphics, as the console left it.
    EXPECT_EQ(shot(r, 1, "txt").substr(0, 81), "2 screen tst" + std::string(68, ' ') + "\n");
    EXPECT_EQ(shot(r, 4, "txt").substr(81, 48), "hit any key hit any key hit any key hit any key ");

    // The fan, 200 lines high: in the upper half at 400 lines, hidden by
    // switch 1, over the whole monitor in 200-line mode, each line twice.
    Picture fan = picture(r, 1), hidden = picture(r, 2), fan200 = picture(r, 3);
    EXPECT_GT(640 * 168 - fan.count(BLACK, 0, 32, 639, 199), 640 * 84);
    EXPECT_EQ(fan.count(BLACK, 0, 200, 639, 399), 640 * 200);
    EXPECT_EQ(hidden.count(BLACK, 0, 32, 639, 399), 640 * 368);
    EXPECT_GT(640 * 200 - fan200.count(BLACK, 0, 200, 639, 399), 640 * 100);
    for (int y = 32; y < 400; y += 2)
        for (int x = 0; x < 640; x++)
            ASSERT_EQ(fan200.at(x, y), fan200.at(x, y + 1)) << x << "," << y;

    // The view step in 200 lines: the frame (magenta) one dot outside the
    // view (100, 50) - (500, 150), each line shown twice; nothing beyond it.
    Picture view = picture(r, 5);
    EXPECT_EQ(view.count(MAGENTA, 0, 98, 639, 98), 403);
    EXPECT_EQ(view.count(MAGENTA, 0, 99, 639, 99), 403);
    EXPECT_EQ(view.count(BLACK, 0, 304, 639, 399), 640 * 96);
    EXPECT_EQ(view.count(BLACK, 502, 40, 639, 399), 138 * 360);

    // Colours: a blue background; the box (100, 50) - (200, 150) in the
    // foreground colour, red.
    Picture gcolor = picture(r, 7);
    EXPECT_EQ(gcolor.count(RED), 4 * 100);
    EXPECT_EQ(gcolor.count(BLUE, 0, 32, 639, 399), 640 * 368 - 4 * 100);

    // Palettes 1 and 3 showing red: no blue or magenta box is left.
    Picture before = picture(r, 8), after = picture(r, 9);
    // Below the text, whose prompts differ.
    auto in_boxes = [](const Picture &p, uint32_t c) { return p.count(c, 0, 32, 639, 399); };
    EXPECT_GT(in_boxes(before, BLUE), 0);
    EXPECT_GT(in_boxes(before, MAGENTA), 0);
    EXPECT_EQ(after.count(BLUE) + after.count(MAGENTA), 0);
    EXPECT_EQ(in_boxes(after, RED), in_boxes(before, RED) + in_boxes(before, BLUE) + in_boxes(before, MAGENTA));

    // Points: 121 of them, every fifth dot of line 100 from 0 to 600.
    Picture pset = picture(r, 10);
    EXPECT_EQ(pset.count(MAGENTA), 121);
    EXPECT_EQ(pset.count(MAGENTA, 0, 100, 600, 100), 121);
    EXPECT_EQ(pset.at(5, 100), MAGENTA);
    EXPECT_EQ(pset.at(6, 100), BLACK);

    // The ellipse at (300, 100) with radii 100 and 50: red outline, cyan inside.
    Picture circle = picture(r, 12);
    EXPECT_EQ(circle.count(RED), circle.count(RED, 200, 50, 400, 150));
    EXPECT_EQ(circle.count(CYAN), circle.count(CYAN, 201, 51, 399, 149));
    EXPECT_EQ(circle.count(CYAN, 250, 80, 350, 120), 101 * 41);
    EXPECT_EQ(circle.at(400, 100), RED);
    EXPECT_EQ(circle.at(300, 50), RED);

    // Paint: inside the red box (0, 0) - (200, 100), below the text, all blue.
    Picture paint = picture(r, 13);
    EXPECT_EQ(paint.count(BLUE, 1, 40, 199, 99), 199 * 60);
    EXPECT_EQ(paint.count(RED, 0, 100, 200, 100) + paint.count(RED, 200, 32, 200, 99), 201 + 68);
    EXPECT_EQ(paint.count(BLUE, 201, 0, 639, 399) + paint.count(BLUE, 0, 101, 639, 399), 0);

    // Tile: the dot at every eighth x in blue and red, magenta, in each row.
    Picture tile = picture(r, 14);
    EXPECT_EQ(tile.count(MAGENTA, 1, 40, 199, 99), 24 * 60);
    EXPECT_EQ(tile.count(MAGENTA, 8, 40, 8, 99), 60);

    // Get and put: the character in magenta at (300, 10), the copy at (400, 80).
    Picture kanji = picture(r, 15);
    int lit = kanji.count(MAGENTA, 300, 10, 320, 30);
    EXPECT_GT(lit, 30);
    EXPECT_EQ(kanji.count(MAGENTA, 400, 80, 420, 100), lit);
    EXPECT_EQ(kanji.count(MAGENTA), 2 * lit);
    for (int y = 0; y < 21; y++)
        for (int x = 0; x < 21; x++)
            ASSERT_EQ(kanji.at(400 + x, 80 + y), kanji.at(300 + x, 10 + y)) << x << "," << y;

    // Roll: the outermost box (0, 0) - (639, 199), blue, rolled down 100
    // lines, then 200 dots to the left: its left edge at x 440.
    Picture down = picture(r, 17), left = picture(r, 18);
    EXPECT_EQ(down.count(BLUE, 0, 100, 639, 100), 640);
    EXPECT_EQ(down.count(BLACK, 0, 32, 639, 99), 640 * 68);
    EXPECT_EQ(down.count(BLUE, 0, 100, 0, 299), 200);
    EXPECT_EQ(left.count(BLUE, 0, 100, 639, 100), 640);
    EXPECT_EQ(left.count(BLUE, 440, 32, 440, 399), 200);
    EXPECT_EQ(left.count(BLUE, 439, 32, 439, 399), 200);

    // Point: the filled box (300, 0) - (400, 100) in yellow, nothing else.
    Picture point = picture(r, 19);
    EXPECT_EQ(point.count(YELLOW), 101 * 101);
    EXPECT_EQ(point.count(YELLOW, 300, 0, 400, 100), 101 * 101);

    // The end: both screens clear.
    Picture end = picture(r, 20);
    EXPECT_EQ(end.count(BLACK), 640 * 400);
}

// ---- hilbertlio ----------------------------------------------------------

namespace {

// The curves as the rewriting rules A -> -BF+AFA+FB-, B -> +AF-BFB-FA+ give
// them, each order over the ones before in colour n.
std::vector<uint32_t> hilbert_picture(void)
{
    const uint32_t rgb[] = {0, BLUE, RED, MAGENTA, 0x00FF00, 0x00FFFF, YELLOW};
    std::vector<uint32_t> pic(640 * 400, BLACK);
    for (int n = 1; n <= 6; n++) {
        std::string s = "A";
        for (int i = 0; i < n; i++) {
            std::string t;
            for (char c : s)
                t += c == 'A' ? "-BF+AFA+FB-" : c == 'B' ? "+AF-BFB-FA+" : std::string(1, c);
            s = t;
        }
        int len = 400 >> n, k = 2 << n;
        int x = 400 - 400 / k, y = 400 / k, dir = 3;  // 0 right, 1 up, 2 left, 3 down
        for (char c : s) {
            if (c == '+')
                dir = (dir + 1) % 4;
            else if (c == '-')
                dir = (dir + 3) % 4;
            else if (c == 'F')
                for (int i = 0; i < len; i++) {
                    pic[static_cast<size_t>(y) * 640 + x] = rgb[n];
                    x += dir == 0 ? 1 : dir == 2 ? -1 : 0;
                    y += dir == 3 ? 1 : dir == 1 ? -1 : 0;
                    pic[static_cast<size_t>(y) * 640 + x] = rgb[n];
                }
        }
    }
    return pic;
}

}  // namespace

TEST(Hilbertlio, DrawsSixOrdersWaitsForOneCharacterAndClears)
{
    const std::vector<uint32_t> want = hilbert_picture();
    for (const char *input : {"", "\n", "xyz\n"}) {
        progtest::Run run;
        run.program = "hilbertlio";
        run.input = input;
        run.env["MACHINE_SCREENS"] = "shots";
        progtest::Result r = progtest::run(run);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "\x1b[2J");
        ASSERT_EQ(shots(r), 2) << "one wait, then the end";

        Picture curves = picture(r, 1);
        ASSERT_EQ(curves.rgb.size(), 640u * 400 * 3);
        int wrong = 0;
        for (int y = 0; y < 400; y++)
            for (int x = 0; x < 640; x++)
                wrong += curves.at(x, y) != want[static_cast<size_t>(y) * 640 + x];
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(curves.count(BLACK, 398, 0, 639, 399), 242 * 400);
        EXPECT_GT(curves.count(BLUE, 101, 100, 299, 100), 0);

        std::string blank;
        for (int i = 0; i < 25; i++)
            blank += std::string(80, ' ') + "\n";
        EXPECT_EQ(shot(r, 1, "txt"), blank);
        EXPECT_EQ(picture(r, 2).count(BLACK), 640 * 400);
    }
}
