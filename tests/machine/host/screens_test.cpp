// The screens written out under MACHINE_SCREENS: numbered text and pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/board.h"
#include "core/machine.h"
#include "screentest.h"

using namespace screentest;

TEST_F(Screen, ScreensAreNumberedTextAndPictures)
{
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("screens." + std::to_string(getpid()));
    fs::remove_all(dir);
    setenv("MACHINE_SCREENS", dir.c_str(), 1);
    machine_boot(Board::pc98);
    out("\x1b[2J\x1b[2;5Hhello 用");
    machine_wait();
    out("\x1b[2J");
    machine_end();
    std::ifstream t1(dir / "001.txt"), t2(dir / "002.txt");
    std::string s1((std::istreambuf_iterator<char>(t1)), {}), s2((std::istreambuf_iterator<char>(t2)), {});
    ASSERT_EQ(s1.size(), 25u * 81 + 1);  // 用: three bytes of UTF-8 for two cells
    EXPECT_EQ(s1.substr(81, 82), "    hello \xE7\x94\xA8" + std::string(68, ' ') + "\n");
    EXPECT_EQ(s2, blank_screen());
    // A PNG of 640 x 400.
    std::ifstream p1(dir / "001.png", std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(p1)), {});
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x90", 8));
    // The numbers go on after those in the directory.
    machine_boot(Board::pc98);
    machine_end();
    EXPECT_TRUE(fs::exists(dir / "003.txt"));
    unsetenv("MACHINE_SCREENS");
    fs::remove_all(dir);
}
