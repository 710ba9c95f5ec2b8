/*
 * Carries out the sixteen graphics BIOS services on the dots of the graphics screen. lio98_attach
 * puts an entry and an IRET for each service into the ROM segment and ties the service's function
 * to that address. A service reads its parameter block through Block, checks it, draws through put
 * or plot by the settings in st, and ends with done, which sets AX and the carry. Services that
 * change what the monitor shows also call update_display to pass st on.
 */
#include "pc98/lio98.h"

#include "host/codes.h"
#include "host/font.h"
#include "pc98/gscreen98.h"
#include "core/interrupt.h"
#include "core/memory.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr uint16_t ROUTINES = 0x0100;  // routine i at 0100h + 10h i

// ---- The BIOS's settings ---------------------------------------------------

struct State {
    int mode = 3;
    int active = 0;        // page (colour modes) or plane (monochrome)
    int display = 1;       // mask of pages or planes shown
    bool hidden = false;
    // Both corners belong to the view. It stays within the active page, since view cuts it to the
    // page and screen resets it whenever the mode changes; put_image relies on this when it reads
    // a dot without testing for -1.
    int vx1 = 0, vy1 = 0, vx2 = 639, vy2 = 399;  // the view
    uint8_t background = 0, border = 0, foreground = 7;
    bool analog = false;   // 16 colours
    uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};

// The helpers below derive the lines, planes and masks from st, so a service must store a new mode
// or colour depth here before it calls them.
State st;

int lines(void) { return st.mode <= 1 ? 200 : 400; }
bool mono(void) { return st.mode == 1 || st.mode == 2; }
// In monochrome the mask is 1 whatever plane is active, because dot has already shifted the active
// plane's bit down to bit 0.
uint8_t colour_mask(void) { return mono() ? 1 : st.analog ? 0x0F : 0x07; }
int planes(void) { return mono() ? 1 : st.analog ? 4 : 3; }
// The first line of the active page in graphics memory.
int page_top(void) { return lines() == 200 && !mono() ? st.active * 200 : 0; }

// What the display shows, from the settings.
void update_display(void)
{
    Gscreen98Display &d = gscreen98_display();
    d.lines = lines();
    d.mono = mono();
    d.analog = st.analog;
    for (int i = 0; i < 16; i++)
        d.palette[i] = st.palette[i];
    d.shown = !st.hidden;
    if (mono()) {
        d.planes = static_cast<uint8_t>(st.display & 0x0F);
        d.page = 0;
    } else {
        d.planes = 0x0F;
        // Only mode 0 has two pages. In mode 3 a display mask of 2 leaves m = 0, which turns the
        // graphics off; in mode 0 a mask of 3 shows page 0, the lower one.
        int pages = lines() == 200 ? 3 : 1;
        int m = st.display & pages;
        if (m == 0)
            d.shown = false;
        d.page = (m & 1) ? 0 : 1;
    }
}

// ---- The parameter block ---------------------------------------------------

struct Block {
    // Offsets wrap within the segment, even between the two bytes of a word. Read coordinates with
    // w, which extends the sign (FFh, FFh gives -1), and sizes, offsets and patterns with u (the
    // same bytes give 65535).
    uint16_t seg, off;
    uint8_t b(int at) const { return mem_read8(mem_linear(seg, static_cast<uint16_t>(off + at))); }
    uint16_t u(int at) const { return static_cast<uint16_t>(b(at) | b(at + 1) << 8); }
    int w(int at) const { return static_cast<int16_t>(u(at)); }
};

Block block(const Cpu &cpu) { return Block{cpu.ds, cpu.bx}; }

void done(Cpu &cpu, uint16_t code)
{
    cpu.ax = code;
    if (code)
        cpu.flags |= FLAG_CF;
    else
        cpu.flags &= static_cast<uint16_t>(~FLAG_CF);
}

// ---- Dots ------------------------------------------------------------------

// A rectangle's corners, given in any order, as the top left and the bottom
// right.
void order_corners(int &x1, int &y1, int &x2, int &y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
}

bool in_view(int x, int y)
{
    return x >= st.vx1 && x <= st.vx2 && y >= st.vy1 && y <= st.vy2;
}

uint8_t colour_of(uint8_t c)
{
    return c == LIO_OMITTED ? st.foreground : c;
}

// The dot's colour on the active page (no view test), or -1 off the page.
int dot(int x, int y)
{
    if (x < 0 || x >= GSCREEN98_WIDTH || y < 0 || y >= lines())
        return -1;
    uint8_t v = gscreen98_dot(x, page_top() + y);
    return mono() ? v >> st.active & 1 : v & colour_mask();
}

// A dot of colour c on the active page (no view test): in colour modes the
// planes of the colours in use, in monochrome the active plane (set for any
// colour but 0).
void put(int x, int y, uint8_t c)
{
    if (x < 0 || x >= GSCREEN98_WIDTH || y < 0 || y >= lines())
        return;
    int row = page_top() + y;
    uint8_t v = gscreen98_dot(x, row);
    if (mono()) {
        auto bit = static_cast<uint8_t>(1 << st.active);
        v = c ? v | bit : v & ~bit;
    } else {
        // Planes outside the mask keep their bits: in 8 colours, writing 2 over a stored 0Dh gives
        // 08h | 02h = 0Ah, so the intensity plane survives.
        v = static_cast<uint8_t>((v & ~colour_mask()) | (c & colour_mask()));
    }
    gscreen98_set_dot(x, row, v);
}

void plot(int x, int y, uint8_t c)
{
    if (in_view(x, y))
        put(x, y, c);
}

// ---- Tiles: rows of 8 dots, a byte per plane ---------------------------------

struct Tile {
    std::vector<uint8_t> bytes;
    // The pattern is anchored at the page's origin, not at the figure, so neighbouring fills join
    // without a seam. With 3 planes, 24 bytes make 8 rows; at (10, 9) the row is 1 and the bit 7 -
    // 2 = 5, taken from bytes 3, 4 and 5 for planes 0, 1 and 2. The second modulo keeps the row
    // and bit in range for negative coordinates.
    uint8_t at(int x, int y) const
    {
        int n = planes();
        int rows = std::max(1, static_cast<int>(bytes.size()) / n);
        int row = ((y % rows) + rows) % rows;
        int bit = 7 - ((x % 8) + 8) % 8;
        uint8_t c = 0;
        for (int p = 0; p < n; p++) {
            // A tile shorter than one full row still counts as one row; the planes it has no byte
            // for read as 0.
            size_t i = static_cast<size_t>(row * n + p);
            if (i < bytes.size() && (bytes[i] >> bit & 1))
                c |= static_cast<uint8_t>(1 << p);
        }
        return c;
    }
};

Tile tile(uint16_t seg, uint16_t off, int length)
{
    Tile t;
    for (int i = 0; i < length; i++)
        t.bytes.push_back(mem_read8(mem_linear(seg, static_cast<uint16_t>(off + i))));
    return t;
}

// ---- Lines and boxes -------------------------------------------------------

// What draws the dots of a line: a colour, and a style pattern that goes on
// from one dot to the next.
struct Pen {
    uint8_t colour;
    bool styled = false;
    uint16_t style = 0xFFFF;
    int bit = 0;
    void dot(int x, int y)
    {
        // The pattern advances for every dot handed in, including those plot then clips, so a line
        // that enters the view halfway keeps its phase. It repeats after 16 dots: with style
        // F0F0h, dots 0 to 3 are drawn, 4 to 7 skipped, 8 to 11 drawn.
        bool on = !styled || (style & (0x8000 >> (bit++ & 15)));
        if (on)
            plot(x, y, colour);
    }
};

void line(Pen &pen, int x1, int y1, int x2, int y2)
{
    gscreen98_line(x1, y1, x2, y2, [&pen](int x, int y) { pen.dot(x, y); });
}

// Walks the outline clockwise from the top left as one unbroken path, so that a style runs on
// round the corners and no dot is visited twice. A 3 by 3 box takes 3 + 2 + 2 + 1 = 8 dots. The
// two tests drop the bottom and left sides when the box is a single row or column, where they
// would retrace the top or right side.
void box(Pen &pen, int x1, int y1, int x2, int y2)
{
    order_corners(x1, y1, x2, y2);
    for (int x = x1; x <= x2; x++)
        pen.dot(x, y1);
    for (int y = y1 + 1; y <= y2; y++)
        pen.dot(x2, y);
    if (y2 > y1)
        for (int x = x2 - 1; x >= x1; x--)
            pen.dot(x, y2);
    if (x2 > x1)
        for (int y = y2 - 1; y > y1; y--)
            pen.dot(x1, y);
}

// Fills the part of the rectangle inside the view, a dot's colour by fn.
template <class F> void fill_box(int x1, int y1, int x2, int y2, F fn)
{
    order_corners(x1, y1, x2, y2);
    // Cutting to the view first bounds the loops and is the only clipping here, since put tests
    // just the page. A rectangle wholly outside the view ends up with its start past its end, and
    // nothing is drawn.
    x1 = std::max(x1, st.vx1);
    y1 = std::max(y1, st.vy1);
    x2 = std::min(x2, st.vx2);
    y2 = std::min(y2, st.vy2);
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            put(x, y, fn(x, y));
}

// ---- Services ----------------------------------------------------------------

void ginit(Cpu &cpu)
{
    st = State{};
    update_display();
    gscreen98_show();
    done(cpu, 0);
}

void screen(Cpu &cpu)
{
    Block p = block(cpu);
    // The changes are gathered in a copy, so a refusal further down leaves st as it was.
    State s = st;
    if (p.b(LIO_SCREEN_MODE) != LIO_OMITTED) {
        if (p.b(LIO_SCREEN_MODE) > 3)
            return done(cpu, LIO_ILLEGAL);
        s.mode = p.b(LIO_SCREEN_MODE);
    }
    if (p.b(LIO_SCREEN_SWITCH) != LIO_OMITTED) {
        if (p.b(LIO_SCREEN_SWITCH) > 1)
            return done(cpu, LIO_ILLEGAL);
        s.hidden = p.b(LIO_SCREEN_SWITCH) == 1;
    }
    if (p.b(LIO_SCREEN_ACTIVE) != LIO_OMITTED)
        s.active = p.b(LIO_SCREEN_ACTIVE);
    if (p.b(LIO_SCREEN_DISPLAY) != LIO_OMITTED)
        s.display = p.b(LIO_SCREEN_DISPLAY);
    // Tested on the new mode in s; mono would still answer for the old one in st.
    bool m = s.mode == 1 || s.mode == 2;
    int pages = s.mode == 0 ? 2 : 1;
    // The active value is checked even when the caller left it out: plane 2 kept from mode 2 is
    // refused on a change to mode 3, which has page 0 only.
    if (m ? s.active > 3 : s.active >= pages)
        return done(cpu, LIO_ILLEGAL);
    // Giving the current mode again keeps the view; only a different mode resets it.
    if (s.mode != st.mode) {
        s.vx1 = s.vy1 = 0;
        s.vx2 = 639;
        s.vy2 = s.mode <= 1 ? 199 : 399;
    }
    st = s;
    update_display();
    done(cpu, 0);
}

void view(Cpu &cpu)
{
    Block p = block(cpu);
    int x1 = p.w(LIO_VIEW_X1), y1 = p.w(LIO_VIEW_Y1), x2 = p.w(LIO_VIEW_X2), y2 = p.w(LIO_VIEW_Y2);
    order_corners(x1, y1, x2, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, GSCREEN98_WIDTH - 1);
    y2 = std::min(y2, lines() - 1);
    if (x1 > x2 || y1 > y2)
        return done(cpu, LIO_ILLEGAL);
    // The view must be in place before the area is filled, because fill_box clips to st.
    st.vx1 = x1;
    st.vy1 = y1;
    st.vx2 = x2;
    st.vy2 = y2;
    if (p.b(LIO_VIEW_AREA) != LIO_OMITTED)
        fill_box(x1, y1, x2, y2, [c = p.b(LIO_VIEW_AREA)](int, int) { return c; });
    if (p.b(LIO_VIEW_BORDER) != LIO_OMITTED) {
        // The frame lies outside the view, so it is drawn with the page as view.
        State keep = st;
        st.vx1 = st.vy1 = 0;
        st.vx2 = GSCREEN98_WIDTH - 1;
        st.vy2 = lines() - 1;
        Pen pen{p.b(LIO_VIEW_BORDER)};
        // Sides that fall off the page are clipped: a view covering the whole page has its frame
        // at -1 and one past the far edges, so none of it appears.
        box(pen, x1 - 1, y1 - 1, x2 + 1, y2 + 1);
        st = keep;
    }
    done(cpu, 0);
}

void gcolor(Cpu &cpu)
{
    Block p = block(cpu);
    // The palette mode is the one value that can be refused, so it is tested before any setting is
    // stored.
    if (p.b(LIO_COLOR_PALETTE) != LIO_OMITTED && p.b(LIO_COLOR_PALETTE) > 1)
        return done(cpu, LIO_ILLEGAL);
    if (p.b(LIO_COLOR_BACKGROUND) != LIO_OMITTED)
        st.background = p.b(LIO_COLOR_BACKGROUND);
    if (p.b(LIO_COLOR_BORDER) != LIO_OMITTED)
        st.border = p.b(LIO_COLOR_BORDER);
    if (p.b(LIO_COLOR_FOREGROUND) != LIO_OMITTED)
        st.foreground = p.b(LIO_COLOR_FOREGROUND);
    if (p.b(LIO_COLOR_PALETTE) != LIO_OMITTED)
        st.analog = p.b(LIO_COLOR_PALETTE) == 1;
    update_display();
    done(cpu, 0);
}

void palette(Cpu &cpu)
{
    Block p = block(cpu);
    int n = p.b(LIO_PALETTE_NUMBER), code = p.b(LIO_PALETTE_CODE);
    // Number and code share one limit, so codes 8 to 15 are refused until 16 colours are on. The
    // reset by FFh covers all 16 entries in either depth.
    int count = st.analog ? 16 : 8;
    if (n == LIO_OMITTED) {
        for (int i = 0; i < 16; i++)
            st.palette[i] = static_cast<uint8_t>(i);
    } else {
        if (n >= count || code >= count)
            return done(cpu, LIO_ILLEGAL);
        st.palette[n] = static_cast<uint8_t>(code);
    }
    update_display();
    done(cpu, 0);
}

void cls(Cpu &cpu)
{
    fill_box(st.vx1, st.vy1, st.vx2, st.vy2, [](int, int) { return st.background; });
    done(cpu, 0);
}

void pset(Cpu &cpu)
{
    Block p = block(cpu);
    // A point outside the view is dropped by plot and still counts as success.
    plot(p.w(LIO_PSET_X), p.w(LIO_PSET_Y), colour_of(p.b(LIO_PSET_COLOUR)));
    done(cpu, 0);
}

void line_box(Cpu &cpu)
{
    Block p = block(cpu);
    int x1 = p.w(LIO_LINE_X1), y1 = p.w(LIO_LINE_Y1), x2 = p.w(LIO_LINE_X2), y2 = p.w(LIO_LINE_Y2);
    uint8_t kind = p.b(LIO_LINE_KIND), sw = p.b(LIO_LINE_SWITCH);
    // A tile goes with a filled box only. A filled box with switch 1 is accepted, but its fill
    // uses the pen's colour alone, so it comes out solid.
    if (kind > 2 || sw > 2 || (sw == 2 && kind != 2))
        return done(cpu, LIO_ILLEGAL);
    Pen pen{colour_of(p.b(LIO_LINE_COLOUR))};
    if (sw == 1) {
        pen.styled = true;
        pen.style = p.u(LIO_LINE_STYLE);
    }
    if (kind == 0) {
        line(pen, x1, y1, x2, y2);
    } else if (kind == 1) {
        box(pen, x1, y1, x2, y2);
    } else if (sw == 2) {
        Tile t = tile(p.u(LIO_LINE_TILE_SEGMENT), p.u(LIO_LINE_TILE_OFFSET), p.b(LIO_LINE_TILE_LENGTH));
        if (t.bytes.empty())
            return done(cpu, LIO_ILLEGAL);
        fill_box(x1, y1, x2, y2, [&t](int x, int y) { return t.at(x, y); });
    } else {
        fill_box(x1, y1, x2, y2, [&pen](int, int) { return pen.colour; });
    }
    done(cpu, 0);
}

// The direction of (dx, dy) from the centre, counterclockwise from the
// right as the screen's y grows downwards, in [0, 2 pi).
double angle(double dx, double dy)
{
    // The y difference is negated because screen y grows downwards: a point straight above the
    // centre, (0, -5), gives atan2(5, 0), a quarter turn. Negative results, the lower half, are
    // moved up by a full turn.
    double a = std::atan2(-dy, dx);
    return a < 0 ? a + 2 * M_PI : a;
}

void circle(Cpu &cpu)
{
    Block p = block(cpu);
    int cx = p.w(LIO_CIRCLE_CX), cy = p.w(LIO_CIRCLE_CY), rx = p.w(LIO_CIRCLE_RX), ry = p.w(LIO_CIRCLE_RY);
    uint8_t colour = colour_of(p.b(LIO_CIRCLE_COLOUR)), flags = p.b(LIO_CIRCLE_FLAGS), fill = p.b(LIO_CIRCLE_FILL);
    constexpr uint8_t FILLS = LIO_CIRCLE_FILLED | LIO_CIRCLE_TILED;
    if (rx < 0 || ry < 0 || (flags & FILLS) == FILLS)
        return done(cpu, LIO_ILLEGAL);
    bool arc = flags & LIO_CIRCLE_ARC;
    // Only the directions of the two points count, so they need not lie on the outline.
    double from = angle(p.w(LIO_CIRCLE_SX) - cx, p.w(LIO_CIRCLE_SY) - cy);
    double span = angle(p.w(LIO_CIRCLE_EX) - cx, p.w(LIO_CIRCLE_EY) - cy) - from;
    // An end direction at or before the start goes on through the angle 0: from 270 to 90 degrees
    // is -180, which becomes a span of 180. Equal directions give the full turn.
    if (span <= 0)
        span += 2 * M_PI;
    // Measures the angle from the arc's start, wrapped into one turn, so a single comparison
    // serves arcs that cross 0. The centre has no direction and is always accepted, so that a
    // sector keeps its tip. The small allowance keeps the end dot from being lost to rounding.
    auto on_arc = [&](int dx, int dy) {
        if (!arc || (dx == 0 && dy == 0))
            return true;
        double a = angle(dx, dy) - from;
        if (a < 0)
            a += 2 * M_PI;
        return a <= span + 1e-9;
    };

    // The outline, by the midpoint rule, one quadrant mirrored to the others.
    std::vector<std::pair<int, int>> pts;  // (dy, dx)
    auto four = [&pts](int x, int y) {
        pts.push_back({y, x});
        pts.push_back({y, -x});
        pts.push_back({-y, x});
        pts.push_back({-y, -x});
    };
    // With a zero radius the figure is a straight segment: rx = 3, ry = 0 gives the dots from -3
    // to 3 on one row, and two zero radii give a single dot.
    if (rx == 0 || ry == 0) {
        for (int x = 0; x <= rx; x++)
            four(x, 0);
        for (int y = 0; y <= ry; y++)
            four(0, y);
    } else {
        // In doubles: the squares of radii up to 32767 stay exact.
        double a2 = static_cast<double>(rx) * rx, b2 = static_cast<double>(ry) * ry;
        int x = 0, y = ry;
        double dx = 0, dy = 2 * a2 * y;
        double d = b2 - a2 * ry + a2 / 4;
        // First part, where the outline is flatter than 45 degrees: x moves at each step, and y
        // drops when the midpoint between the two candidate dots is not inside the ellipse (d >=
        // 0). dx and dy are the running terms 2 * b2 * x and 2 * a2 * y. With rx = ry = 2 this
        // part gives (0, 2) and (1, 2).
        while (dx < dy) {
            four(x, y);
            x++;
            dx += 2 * b2;
            if (d < 0) {
                d += dx + b2;
            } else {
                y--;
                dy -= 2 * a2;
                d += dx - dy + b2;
            }
        }
        // Second part, the steep one: d is worked out afresh for the midpoint of the next row,
        // then y moves at each step and x grows only when that midpoint is not outside. The circle
        // of radius 2 goes on with (2, 1) and (2, 0).
        d = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1.0) * (y - 1.0) - a2 * b2;
        while (y >= 0) {
            four(x, y);
            y--;
            dy -= 2 * a2;
            if (d > 0) {
                d += a2 - dy;
            } else {
                x++;
                dx += 2 * b2;
                d += dx - dy + a2;
            }
        }
    }
    // Sorting by dy, then dx, brings each row together with its leftmost dot first, which the fill
    // depends on. Mirroring repeats the dots on the axes, and unique removes them.
    std::sort(pts.begin(), pts.end());
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());

    if (flags & FILLS) {
        Tile t;
        bool tiled = flags & LIO_CIRCLE_TILED;
        if (tiled) {
            // The tile is checked before anything is drawn, so a refusal leaves the screen
            // untouched.
            t = tile(p.u(LIO_CIRCLE_TILE_SEGMENT), p.u(LIO_CIRCLE_TILE_OFFSET), fill);
            if (t.bytes.empty())
                return done(cpu, LIO_ILLEGAL);
        }
        uint8_t fc = colour_of(fill);
        // Each row from the outline's leftmost to its rightmost dot.
        for (size_t i = 0; i < pts.size();) {
            size_t j = i;
            while (j < pts.size() && pts[j].first == pts[i].first)
                j++;
            int dy = pts[i].first;
            for (int dx = pts[i].second; dx <= pts[j - 1].second; dx++)
                if (on_arc(dx, dy) && in_view(cx + dx, cy + dy))
                    put(cx + dx, cy + dy, tiled ? t.at(cx + dx, cy + dy) : fc);
            i = j;
        }
    }
    // The outline goes on after the fill, which has also covered the outline's own dots.
    for (auto [dy, dx] : pts)
        if (on_arc(dx, dy))
            plot(cx + dx, cy + dy, colour);
    done(cpu, 0);
}

// Fills the dots reached from (x, y) inside the view without crossing the
// border colour, a dot's colour by fn. The spans still to do are kept in the
// work area seg:start up to seg:end, 4 bytes (x, y) each. Returns false when
// the work area filled up and some were dropped.
template <class F> bool flood(int x, int y, int border, uint16_t seg, uint16_t start, uint16_t end, F fn)
{
    // An entry takes 4 bytes and the end is exclusive: 18 bytes hold 4 entries, the last 2 bytes
    // staying unused.
    int capacity = end > start ? (end - start) / 4 : 0;
    if (capacity == 0)
        return false;
    int h = lines();
    // Records the painted dots. A dot filled with any colour but the border's would still look
    // fillable by its colour, and the search would never end.
    std::vector<bool> done_dot(static_cast<size_t>(GSCREEN98_WIDTH) * h);
    // in_view comes first, since it keeps the index into done_dot within the page.
    auto fillable = [&](int px, int py) {
        return in_view(px, py) && dot(px, py) >= 0 && dot(px, py) != border &&
               !done_dot[static_cast<size_t>(py) * GSCREEN98_WIDTH + px];
    };
    int depth = 0;
    bool dropped = false;
    auto push = [&](int px, int py) {
        if (depth == capacity) {
            dropped = true;
            return;
        }
        uint32_t at = mem_linear(seg, static_cast<uint16_t>(start + 4 * depth));
        mem_write16(at, static_cast<uint16_t>(px));
        mem_write16(at + 2, static_cast<uint16_t>(py));
        depth++;
    };
    // A start outside the view or on the border colour puts nothing on the stack, and flood
    // reports success without painting.
    if (fillable(x, y))
        push(x, y);
    while (depth > 0) {
        depth--;
        uint32_t at = mem_linear(seg, static_cast<uint16_t>(start + 4 * depth));
        int px = static_cast<int16_t>(mem_read16(at)), py = static_cast<int16_t>(mem_read16(at + 2));
        // A dot can be stacked from more than one neighbouring span and be painted before its turn
        // comes, so it is tested again here.
        if (!fillable(px, py))
            continue;
        int left = px, right = px;
        while (fillable(left - 1, py))
            left--;
        while (fillable(right + 1, py))
            right++;
        for (int i = left; i <= right; i++) {
            put(i, py, fn(i, py));
            done_dot[static_cast<size_t>(py) * GSCREEN98_WIDTH + i] = true;
        }
        // One seed, the leftmost dot, is stacked for each unbroken run in the rows above and
        // below. If dots 3 to 5 and 8 to 9 of a row can be filled, the seeds are 3 and 8; each is
        // widened to both sides when it is taken off the stack.
        for (int ny : {py - 1, py + 1}) {
            bool in_run = false;
            for (int i = left; i <= right; i++) {
                bool o = fillable(i, ny);
                if (o && !in_run)
                    push(i, ny);
                in_run = o;
            }
        }
    }
    return !dropped;
}

void paint(Cpu &cpu)
{
    Block p = block(cpu);
    uint8_t c = colour_of(p.b(LIO_PAINT_COLOUR));
    int border = p.b(LIO_PAINT_BORDER) == LIO_OMITTED ? c : p.b(LIO_PAINT_BORDER);
    // dot returns only the bits in use, so the border is cut to the same bits before comparing; in
    // 8 colours a border of 12 stands for 12 & 7 = 4.
    border &= colour_mask();
    uint16_t start = p.u(LIO_PAINT_WORK_START), end = p.u(LIO_PAINT_WORK_END);
    if (end <= start)
        return done(cpu, LIO_ILLEGAL);
    bool all = flood(p.w(LIO_PAINT_X), p.w(LIO_PAINT_Y), border, cpu.ds, start, end, [c](int, int) { return c; });
    done(cpu, all ? 0 : LIO_NO_ROOM);
}

void tile_paint(Cpu &cpu)
{
    Block p = block(cpu);
    Tile t = tile(p.u(LIO_TILE_SEGMENT), p.u(LIO_TILE_OFFSET), p.b(LIO_TILE_LENGTH));
    int border = colour_of(p.b(LIO_TILE_BORDER)) & colour_mask();
    uint16_t start = p.u(LIO_TILE_WORK_START), end = p.u(LIO_TILE_WORK_END);
    if (t.bytes.empty() || end <= start)
        return done(cpu, LIO_ILLEGAL);
    bool all = flood(p.w(LIO_TILE_X), p.w(LIO_TILE_Y), border, cpu.ds, start, end,
                     [&t](int x, int y) { return t.at(x, y); });
    done(cpu, all ? 0 : LIO_NO_ROOM);
}

// ---- Images ------------------------------------------------------------------

int row_bytes(int width) { return (width + 7) / 8; }

long image_size(int width, int height, int n)
{
    // The 4 bytes are the width and height words. A 16 by 16 image in 8 colours takes 4 + 16 * 3 *
    // 2 = 100 bytes.
    return 4 + static_cast<long>(height) * n * row_bytes(width);
}

void get(Cpu &cpu)
{
    Block p = block(cpu);
    int x1 = p.w(LIO_GET_X1), y1 = p.w(LIO_GET_Y1), x2 = p.w(LIO_GET_X2), y2 = p.w(LIO_GET_Y2);
    order_corners(x1, y1, x2, y2);
    // The limit is the page, not the view: dots outside the view can be stored too.
    if (x1 < 0 || y1 < 0 || x2 >= GSCREEN98_WIDTH || y2 >= lines())
        return done(cpu, LIO_ILLEGAL);
    int w = x2 - x1 + 1, h = y2 - y1 + 1, n = planes();
    if (image_size(w, h, n) > p.u(LIO_GET_BUFFER_SIZE))
        return done(cpu, LIO_ILLEGAL);
    uint16_t seg = p.u(LIO_GET_BUFFER_SEGMENT), off = p.u(LIO_GET_BUFFER_OFFSET);
    // Writes the bytes in sequence; off is 16 bits wide and so wraps within the segment.
    auto out = [&](uint8_t b) { mem_write8(mem_linear(seg, off++), b); };
    out(static_cast<uint8_t>(w));
    out(static_cast<uint8_t>(w >> 8));
    out(static_cast<uint8_t>(h));
    out(static_cast<uint8_t>(h >> 8));
    for (int y = y1; y <= y2; y++)
        for (int pl = 0; pl < n; pl++)
            for (int k = 0; k < row_bytes(w); k++) {
                uint8_t b = 0;
                for (int bit = 0; bit < 8; bit++) {
                    int x = x1 + 8 * k + bit;
                    // Positions past the right edge stay 0: a row 10 dots wide takes 2 bytes, and
                    // the low 6 bits of the second are padding.
                    if (x <= x2 && (dot(x, y) >> pl & 1))
                        b |= static_cast<uint8_t>(0x80 >> bit);
                }
                out(b);
            }
    done(cpu, 0);
}

// Puts an image of n planes (the dots by src) at x, y by mode.
template <class F> void put_image(int x, int y, int w, int h, int mode, F src)
{
    uint8_t mask = colour_mask();
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++) {
            if (!in_view(x + i, y + j))
                continue;
            uint8_t s = src(i, j) & mask;
            auto d = static_cast<uint8_t>(dot(x + i, y + j));
            uint8_t v = s;
            // Mode 0 stores s as it is. Preset inverts within the colours in use: in 8 colours, 1
            // becomes 6.
            switch (mode) {
            case 1: v = static_cast<uint8_t>(~s & mask); break;
            case 2: v = d | s; break;
            case 3: v = d & s; break;
            case 4: v = d ^ s; break;
            }
            put(x + i, y + j, v);
        }
}

void put_service(Cpu &cpu)
{
    Block p = block(cpu);
    uint16_t seg = p.u(LIO_PUT_BUFFER_SEGMENT), off = p.u(LIO_PUT_BUFFER_OFFSET);
    auto in = [&](int k) { return mem_read8(mem_linear(seg, static_cast<uint16_t>(off + k))); };
    int w = in(0) | in(1) << 8, h = in(2) | in(3) << 8, n = planes();
    int mode = p.b(LIO_PUT_MODE), sw = p.b(LIO_PUT_SWITCH);
    if (w == 0 || h == 0 || image_size(w, h, n) > p.u(LIO_PUT_BUFFER_SIZE) || mode > 4 || sw > 1)
        return done(cpu, LIO_ILLEGAL);
    uint8_t fg = colour_of(p.b(LIO_PUT_FOREGROUND));
    uint8_t bg = p.b(LIO_PUT_BACKGROUND) == LIO_OMITTED ? st.background : p.b(LIO_PUT_BACKGROUND);
    int rb = row_bytes(w);
    put_image(p.w(LIO_PUT_X), p.w(LIO_PUT_Y), w, h, mode, [&](int i, int j) {
        uint8_t c = 0;
        // Finds the dot's bit in each plane: with 3 planes and a width of 16, dot (9, 2) of plane
        // 1 is in byte 4 + (2 * 3 + 1) * 2 + 1 = 19, bit 6.
        for (int pl = 0; pl < n; pl++)
            if (in(4 + (j * n + pl) * rb + i / 8) >> (7 - i % 8) & 1)
                c |= static_cast<uint8_t>(1 << pl);
        // The two colours replace the image's own before put_image applies the mode, so or, and
        // and xor combine them with the screen.
        if (sw == 1)
            c = c ? fg : bg;
        return c;
    });
    done(cpu, 0);
}

void kanji(Cpu &cpu)
{
    Block p = block(cpu);
    uint16_t jis = p.u(LIO_KANJI_CODE);
    int mode = p.b(LIO_KANJI_MODE), sw = p.b(LIO_KANJI_SWITCH);
    // The high byte of the word is the JIS row and the low byte the cell: bytes 21h, 30h in the
    // block are code 3021h.
    uint32_t ucs = code_jis(static_cast<uint8_t>(jis >> 8), static_cast<uint8_t>(jis));
    // The full-width shapes of the monitor's font.
    FontGlyph g = font_glyph(ucs);
    if (mode > 4 || sw > 1 || !ucs || g.width != 16)
        return done(cpu, LIO_ILLEGAL);
    uint8_t fg = st.foreground, bg = st.background;
    if (sw == 1) {
        fg = colour_of(p.b(LIO_KANJI_FOREGROUND));
        bg = p.b(LIO_KANJI_BACKGROUND) == LIO_OMITTED ? st.background : p.b(LIO_KANJI_BACKGROUND);
    }
    put_image(p.w(LIO_KANJI_X), p.w(LIO_KANJI_Y), 16, 16, mode,
              [&](int i, int j) { return (g.rows[j] >> (15 - i) & 1) ? fg : bg; });
    done(cpu, 0);
}

void roll(Cpu &cpu)
{
    Block p = block(cpu);
    int h = lines(), top = page_top();
    int up = p.w(LIO_ROLL_UP), left = p.w(LIO_ROLL_LEFT);
    bool clear = p.b(LIO_ROLL_FLAG) != 0;
    // The page is copied first, because rolling in place would read lines that had already been
    // overwritten.
    std::vector<uint8_t> old(static_cast<size_t>(GSCREEN98_WIDTH) * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < GSCREEN98_WIDTH; x++)
            old[static_cast<size_t>(y) * GSCREEN98_WIDTH + x] = gscreen98_dot(x, top + y);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < GSCREEN98_WIDTH; x++) {
            int sy = y + up, sx = x + left;
            bool wrapped = sy < 0 || sy >= h || sx < 0 || sx >= GSCREEN98_WIDTH;
            sy = ((sy % h) + h) % h;
            sx = ((sx % GSCREEN98_WIDTH) + GSCREEN98_WIDTH) % GSCREEN98_WIDTH;
            // put adds the top of the active page itself, while gscreen98_set_dot needs it added.
            if (clear && wrapped)
                put(x, y, st.background);
            else
                gscreen98_set_dot(x, top + y, old[static_cast<size_t>(sy) * GSCREEN98_WIDTH + sx]);
        }
    done(cpu, 0);
}

void point(Cpu &cpu)
{
    Block p = block(cpu);
    int x = p.w(LIO_POINT_X), y = p.w(LIO_POINT_Y);
    // done comes first because it sets AX to 0; the colour then replaces it, with the carry left
    // clear.
    done(cpu, 0);
    cpu.ax = in_view(x, y) && dot(x, y) >= 0 ? static_cast<uint16_t>(dot(x, y)) : LIO_OMITTED;
}

struct Service {
    uint8_t n;  // the interrupt
    int_routine fn;
};
constexpr Service services[] = {
    {LIO_INT_GINIT, ginit}, {LIO_INT_SCREEN, screen}, {LIO_INT_VIEW, view}, {LIO_INT_COLOR, gcolor},
    {LIO_INT_PALETTE, palette}, {LIO_INT_CLS, cls}, {LIO_INT_PSET, pset}, {LIO_INT_LINE, line_box},
    {LIO_INT_CIRCLE, circle}, {LIO_INT_PAINT, paint}, {LIO_INT_TILE, tile_paint}, {LIO_INT_GET, get},
    {LIO_INT_PUT, put_service}, {LIO_INT_KANJI, kanji}, {LIO_INT_ROLL, roll}, {LIO_INT_POINT, point},
};

}  // namespace

void lio98_attach(void)
{
    // update_display is not needed here, as the defaults of State and of Gscreen98Display describe
    // the same screen.
    st = State{};
    gscreen98_reset();
    for (const Service &s : services) {
        // The slot follows from the interrupt number, not from the place in the list, which may be
        // reordered. For A7h, i = 7: the entry is at 0006h + 1Ch = 0022h and holds 0170h.
        int i = s.n - LIO_INT_GINIT;
        auto at = static_cast<uint16_t>(ROUTINES + 0x10 * i);
        mem_write16(mem_linear(LIO_ROM_SEGMENT, static_cast<uint16_t>(LIO_ENTRY_TABLE + 4 * i)), at);
        mem_write16(mem_linear(LIO_ROM_SEGMENT, static_cast<uint16_t>(LIO_ENTRY_TABLE + 4 * i + 2)), 0);
        mem_write8(mem_linear(LIO_ROM_SEGMENT, at), OP_IRET);
        rom_routine(LIO_ROM_SEGMENT, at, s.fn);
    }
}
