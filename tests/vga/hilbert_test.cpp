// hilbert: the six curves on the 640x400 screen at the wait, the picture
// cleared and the start-up mode back at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "progtest.h"
#include "screens.h"

namespace {

// Colour codes 1 to 6 of the PC-9801: bit 0 blue, bit 1 red, bit 2 green.
constexpr uint32_t COLOR[7] = {0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00};

struct Point {
    int x, y;
};

// The curve of order n by its rewriting rules, A -> -BF+AFA+FB- and
// B -> +AF-BFB-FA+, walked from its start heading down (270), + turning
// towards up: the points it visits.
std::vector<Point> curve(int n)
{
    std::string s = "A";
    for (int i = 0; i < n; i++) {
        std::string t;
        for (char c : s)
            t += c == 'A' ? "-BF+AFA+FB-" : c == 'B' ? "+AF-BFB-FA+" : std::string(1, c);
        s = t;
    }
    int step = 400 / (1 << n), k = 1 << (n + 1);
    Point p{400 - 400 / k, 400 / k};
    int heading = 270;
    std::vector<Point> pts{p};
    for (char c : s) {
        if (c == '+')
            heading = (heading + 90) % 360;
        else if (c == '-')
            heading = (heading + 270) % 360;
        else if (c == 'F') {
            p.x += heading == 0 ? step : heading == 180 ? -step : 0;
            p.y += heading == 270 ? step : heading == 90 ? -step : 0;
            pts.push_back(p);
        }
    }
    return pts;
}

std::string shot(const progtest::Result &r, const char *name)
{
    auto f = r.files.find(std::string("screens/") + name);
    return f == r.files.end() ? std::string() : f->second;
}

}  // namespace

// The reference walk agrees with the figures of each order.
TEST(Hilbert, CurvesOfTheRewritingRules)
{
    struct Order {
        int segments;
        Point start, end;
        int xmin, xmax, ymin, ymax;
    } orders[] = {
        {3, {300, 100}, {300, 300}, 100, 300, 100, 300},
        {15, {350, 50}, {350, 350}, 50, 350, 50, 350},
        {63, {375, 25}, {375, 375}, 25, 375, 25, 375},
        {255, {388, 12}, {388, 387}, 13, 388, 12, 387},
        {1023, {394, 6}, {394, 378}, 22, 394, 6, 378},
        {4095, {397, 3}, {397, 381}, 19, 397, 3, 381},
    };
    for (int n = 1; n <= 6; n++) {
        SCOPED_TRACE("order " + std::to_string(n));
        const Order &o = orders[n - 1];
        std::vector<Point> pts = curve(n);
        ASSERT_EQ(static_cast<int>(pts.size()) - 1, o.segments);
        EXPECT_EQ(pts.front().x, o.start.x);
        EXPECT_EQ(pts.front().y, o.start.y);
        EXPECT_EQ(pts.back().x, o.end.x);
        EXPECT_EQ(pts.back().y, o.end.y);
        auto [xl, xh] = std::minmax_element(pts.begin(), pts.end(), [](Point a, Point b) { return a.x < b.x; });
        auto [yl, yh] = std::minmax_element(pts.begin(), pts.end(), [](Point a, Point b) { return a.y < b.y; });
        EXPECT_EQ(xl->x, o.xmin);
        EXPECT_EQ(xh->x, o.xmax);
        EXPECT_EQ(yl->y, o.ymin);
        EXPECT_EQ(yh->y, o.ymax);
    }
    std::vector<Point> one = curve(1);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[1].x, 100);
    EXPECT_EQ(one[1].y, 100);
    EXPECT_EQ(one[2].x, 100);
    EXPECT_EQ(one[2].y, 300);
}

// At the wait the screen shows the six orders, each over the ones before;
// at the end the picture is cleared and the graphics are gone. The wait
// passes at once at the end of the input, and takes one character of a line.
TEST(Hilbert, SixOrdersAtTheWaitThenCleared)
{
    std::vector<uint32_t> want(640 * 400, 0x000000);
    for (int n = 1; n <= 6; n++) {
        std::vector<Point> pts = curve(n);
        for (size_t i = 1; i < pts.size(); i++) {
            Point a = pts[i - 1], b = pts[i];
            int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
            for (Point p = a;; p.x += dx, p.y += dy) {
                want[static_cast<size_t>(p.y) * 640 + p.x] = COLOR[n];
                if (p.x == b.x && p.y == b.y)
                    break;
            }
        }
    }

    for (const char *input : {"\n", "", "xyz\n"}) {
        SCOPED_TRACE(std::string("input \"") + input + "\"");
        progtest::Run run;
        run.program = "hilbert";
        run.input = input;
        run.env["MACHINE_SCREENS"] = "screens";
        progtest::Result r = progtest::run(run);
        EXPECT_EQ(r.out, "\x1b[2J");
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);

        Picture pic;
        ASSERT_TRUE(read_png(shot(r, "001.png"), pic));
        ASSERT_EQ(pic.width, 640);
        ASSERT_EQ(pic.height, 400);
        int wrong = 0;
        for (size_t i = 0; i < want.size(); i++)
            if (pic.rgb[i] != want[i] && wrong++ < 5)
                ADD_FAILURE() << "dot " << i % 640 << "," << i / 640 << " is " << std::hex << pic.rgb[i]
                              << ", not " << want[i];
        EXPECT_EQ(wrong, 0);
        // Order 6 lies on top: one path, no dot twice.
        EXPECT_EQ(std::count(pic.rgb.begin(), pic.rgb.end(), COLOR[6]), 4095 * 6 + 1);

        ASSERT_TRUE(read_png(shot(r, "002.png"), pic));
        EXPECT_EQ(std::count(pic.rgb.begin(), pic.rgb.end(), 0x000000u), 640 * 400);
        std::string blank;
        for (int row = 0; row < 25; row++)
            blank += std::string(80, ' ') + "\n";
        EXPECT_EQ(shot(r, "001.txt"), blank);
        EXPECT_EQ(shot(r, "002.txt"), blank);
        EXPECT_EQ(shot(r, "003.png"), "");
    }
}
