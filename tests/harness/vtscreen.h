// What a terminal shows: the bytes a program sent to its terminal fed to a
// real terminal emulator (libvterm), and its cells read back, so that tests
// check the picture and not the escape sequences that made it.
#pragma once
#include <string>
#include <vector>

namespace progtest {

struct VtScreen {
    int rows = 25, cols = 80;
    std::vector<std::string> lines;   // each row in UTF-8, blanks at its end cut off
    int cursor_row = 0, cursor_col = 0;
    bool cursor_visible = true;
    int bells = 0;
    int pushed = 0;                   // lines scrolled off the top into the history
    std::vector<std::vector<bool>> wide;  // the cells that begin a character of two columns
    std::vector<std::vector<unsigned>> fg;  // 0xRRGGBB, or 0xFFFFFFFF for the terminal's own colour

    // Row r (from 0); "" past the last.
    const std::string &line(int r) const;
};

// The screen of a terminal of rows x cols after the bytes tty.
VtScreen vt_screen(const std::string &tty, int rows = 25, int cols = 80);

// The screen after each prefix of tty that ends at one of the offsets.
std::vector<VtScreen> vt_screens_at(const std::string &tty, const std::vector<size_t> &offsets, int rows = 25,
                                    int cols = 80);

}  // namespace progtest
