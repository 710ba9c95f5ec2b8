// The monitor: what the screen shows. A device with a text screen (the
// PC-9801 text memory, the DOS/V screen) hands the monitor its screen, and a
// device with a graphics screen its pixels; the monitor shows them composed,
// text over graphics, and knows nothing of how a device keeps them.
#pragma once
#include <cstdint>
#include <string>

constexpr int SCREEN_COLS = 80;
constexpr int SCREEN_ROWS = 25;
constexpr int SCREEN_CELLS = SCREEN_COLS * SCREEN_ROWS;

// The two cells of a full-width character.
enum class Half : uint8_t { none, left, right };

// One cell as the monitor shows it.
struct ShownCell {
    uint32_t ucs = ' ';       // the character, as Unicode
    Half half = Half::none;
    uint32_t fg = 0xFFFFFF;   // colours, as 0xRRGGBB
    uint32_t bg = 0x000000;
    bool underline = false;
    bool vline = false;       // a vertical line at the cell's left edge
};

// How the console asks for its characters: colours by the ANSI numbers of the
// escape sequences (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white); each screen turns this into its own attribute.
struct TextAttr {
    uint8_t color = 7;
    bool reverse = false;
    bool blink = false;
    bool underline = false;
    bool secret = false;
    bool highlight = false;   // a screen without a highlight shows it as normal
    bool vline = false;       // the PC-9801's vertical line
};

// A text screen of a device: 25 rows of 80 cells.
struct TextScreen {
    // What cell row, col shows.
    ShownCell (*cell)(int row, int col);
    // The console's output: a character of len bytes (1, or 2 for a
    // Shift-JIS double-byte character, which takes this cell and the next)
    // at row, col.
    void (*put)(int row, int col, const uint8_t *code, int len, TextAttr attr);
    // The whole screen blank in attr.
    void (*clear)(TextAttr attr);
    // Each of the first rows rows one up, row rows - 1 blank in attr; the
    // rows below stay.
    void (*scroll)(int rows, TextAttr attr);
};

// A graphics screen of a device, under the text.
struct GraphicsScreen {
    int width, height;
    uint32_t (*pixel)(int x, int y);  // 0xRRGGBB
};

// The screens the monitor shows from now on (null: none).
void display_text_screen(const TextScreen *s);
void display_graphics_screen(const GraphicsScreen *g);
const TextScreen *display_text(void);
const GraphicsScreen *display_graphics(void);
// How often the graphics screen shown has changed (on, off, another one).
unsigned display_graphics_count(void);

// The console's operations, on the text screen shown.
void display_put(int row, int col, const uint8_t *code, int len, TextAttr attr);
void display_clear(TextAttr attr);
void display_scroll(int rows, TextAttr attr);
ShownCell display_cell(int row, int col);

// The monitor shows the first rows rows of the text screen (25, or 20 in the
// PC-9801's 20-line mode); the rows below show blank.
void display_rows(int rows);

// What the console keeps of the screen besides its cells: where the cursor
// stands (from 0) and whether it shows.
void display_cursor(int row, int col);
void display_cursor_shown(bool shown);
struct DisplayCursor {
    int row, col;
    bool shown;
};
DisplayCursor display_cursor_at(void);

// A bell sounded; the terminal takes the count.
void display_bell(void);
int display_take_bells(void);

// The cells changed, for the terminal to draw: a device marks the cells it
// changes behind the console's back (written into video memory, shown by a
// BIOS call); the console's operations mark theirs.
void display_touch(int first, int count);
// Takes the mark of cell k (row-major): true when it changed since.
bool display_take_touched(int k);
bool display_any_touched(void);
// Every mark taken: what the terminal shows now is taken as up to date.
void display_untouch(void);
// The scrolls of the first rows rows since the last take, so that the
// terminal can scroll as the screen did; 0 when none, or when scrolls of
// other rows came between (the terminal then draws what changed).
int display_take_scrolls(int *rows);

// A change of the screen since the last time it was taken: what makes a read
// of the keyboard a wait for the user. The graphics devices tell it of their
// changes. What the console echoes of typed keys is no change (display_echo).
void display_changed(void);
bool display_take_changed(void);
bool display_is_changed(void);
void display_echo(bool on);

// The text screen as 25 lines of its 80 cells in UTF-8, each line ending in
// LF. A full-width character is written once for its two cells.
std::string display_text_lines(void);

// Unicode to UTF-8, appended to out.
void utf8_append(std::string &out, uint32_t ucs);

// No screen shown, nothing touched.
void display_reset(void);
