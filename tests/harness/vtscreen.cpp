/*
 * Replays a program's terminal output through libvterm and copies the resulting screen into plain
 * VtScreen values. Both entry points build a local Emulator, feed it bytes and then look at it;
 * looking consumes no input, so feeding can go on afterwards. Callbacks update the cursor
 * visibility and the counters while bytes are fed, so each VtScreen holds totals since the
 * emulator began.
 */
#include "vtscreen.h"

#include <vterm.h>

namespace progtest {

namespace {

// The lead byte carries the top bits and each following byte six more: U+20AC becomes E2 82 AC.
// Surrogates and values past U+10FFFF are not rejected.
void append_utf8(std::string &out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

struct Emulator {
    VTerm *vt;
    VTermScreen *screen;
    bool visible = true;
    int bells = 0, pushed = 0;
    // libvterm keeps a pointer to this table and to the Emulator itself, so both must stay at one
    // address; hence no copying.
    VTermScreenCallbacks cb{};

    Emulator(int rows, int cols)
    {
        vt = vterm_new(rows, cols);
        vterm_set_utf8(vt, 1);
        screen = vterm_obtain_screen(vt);
        cb.settermprop = [](VTermProp prop, VTermValue *val, void *user) {
            if (prop == VTERM_PROP_CURSORVISIBLE)
                static_cast<Emulator *>(user)->visible = val->boolean;
            return 1;
        };
        cb.bell = [](void *user) {
            static_cast<Emulator *>(user)->bells++;
            return 1;
        };
        cb.sb_pushline = [](int, const VTermScreenCell *, void *user) {
            static_cast<Emulator *>(user)->pushed++;
            return 1;
        };
        vterm_screen_set_callbacks(screen, &cb, this);
        // The reset comes after the callbacks are set, so that the properties it announces reach
        // them.
        vterm_screen_reset(screen, 1);
    }
    ~Emulator() { vterm_free(vt); }
    Emulator(const Emulator &) = delete;
    Emulator &operator=(const Emulator &) = delete;

    void feed(const std::string &s) { vterm_input_write(vt, s.data(), s.size()); }

    VtScreen look(int rows, int cols)
    {
        VtScreen v;
        v.rows = rows;
        v.cols = cols;
        v.wide.assign(static_cast<size_t>(rows), std::vector<bool>(static_cast<size_t>(cols)));
        v.fg.assign(static_cast<size_t>(rows), std::vector<unsigned>(static_cast<size_t>(cols)));
        VTermState *state = vterm_obtain_state(vt);
        for (int r = 0; r < rows; r++) {
            std::string line;
            for (int c = 0; c < cols; c++) {
                VTermScreenCell cell;
                vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
                // Columns skipped here or by the extra step below keep wide false and fg 0.
                if (cell.chars[0] == static_cast<uint32_t>(-1))
                    continue;  // the second column of a wide character
                // An empty cell becomes a space, so that text after a gap keeps its place.
                // Combining characters after the first code point are dropped.
                uint32_t ch = cell.chars[0] ? cell.chars[0] : ' ';
                append_utf8(line, ch);
                v.wide[r][c] = cell.width == 2;
                if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) {
                    // Cannot clash with a real colour, which fills only the low 24 bits: 255, 128,
                    // 0 gives FF8000.
                    v.fg[r][c] = 0xFFFFFFFF;
                } else {
                    vterm_state_convert_color_to_rgb(state, &cell.fg);
                    v.fg[r][c] = static_cast<unsigned>(cell.fg.rgb.red) << 16 | cell.fg.rgb.green << 8 | cell.fg.rgb.blue;
                }
                if (cell.width == 2)
                    c++;
            }
            // Spaces the program wrote at the end of a row are trimmed too.
            size_t end = line.find_last_not_of(' ');
            v.lines.push_back(end == std::string::npos ? "" : line.substr(0, end + 1));
        }
        VTermPos pos;
        vterm_state_get_cursorpos(state, &pos);
        v.cursor_row = pos.row;
        v.cursor_col = pos.col;
        v.cursor_visible = visible;
        v.bells = bells;
        v.pushed = pushed;
        return v;
    }
};

}  // namespace

const std::string &VtScreen::line(int r) const
{
    static const std::string none;
    return r >= 0 && r < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(r)] : none;
}

VtScreen vt_screen(const std::string &tty, int rows, int cols)
{
    Emulator e(rows, cols);
    e.feed(tty);
    return e.look(rows, cols);
}

// Gives one screen per offset, which should ascend: with 7 bytes, offsets 5, 3, 9 feed five bytes,
// none, then two, so the second screen repeats the first. An offset may split an escape sequence,
// since the parser keeps its state between feeds.
std::vector<VtScreen> vt_screens_at(const std::string &tty, const std::vector<size_t> &offsets, int rows, int cols)
{
    Emulator e(rows, cols);
    std::vector<VtScreen> out;
    size_t done = 0;
    for (size_t at : offsets) {
        if (at > tty.size())
            at = tty.size();
        if (at > done) {
            e.feed(tty.substr(done, at - done));
            done = at;
        }
        out.push_back(e.look(rows, cols));
    }
    return out;
}

}  // namespace progtest
