#include "vendorgfx.h"

#include "host/display.h"
#include "pc98/gscreen98.h"
#include "core/machine.h"
#include "dos.h"


namespace {

// Where the lines start and their colour, as a mode set leaves them.
struct Pen {
    int16_t color = 15;
    gfx_point at = {0, 0};
};

struct State {
    int16_t mode = GFX_STARTUP_MODE;
    // The start-up mode, to go back to: what the monitor showed and how.
    const GraphicsScreen *startup_screen = nullptr;
    Gscreen98Display startup_display;
    Pen pen;
};

State st;

void clear_dots(void)
{
    for (int y = 0; y < GSCREEN98_HEIGHT; y++)
        for (int x = 0; x < GSCREEN98_WIDTH; x++)
            gscreen98_set_dot(x, y, 0);
}

}  // namespace

void gfx_attach(void)
{
    st = State{};
}

int16_t gfx_mode(int16_t m)
{
    // The console catches up first, so the screens change in the program's order.
    machine_sync();
    if (m == GFX_STARTUP_MODE) {
        if (st.mode != GFX_STARTUP_MODE) {
            gscreen98_display() = st.startup_display;
            display_graphics_screen(st.startup_screen);
        }
        st.mode = GFX_STARTUP_MODE;
        return 1;
    }
    if (m != GFX_98_640X400)
        return 0;
    if (st.mode == GFX_STARTUP_MODE) {
        st.startup_screen = display_graphics();
        st.startup_display = gscreen98_display();
    }
    st.mode = m;
    clear_dots();
    Gscreen98Display d;
    d.analog = true;
    gscreen98_display() = d;
    gscreen98_show();
    st.pen = Pen{};
    return 1;
}

int16_t gfx_color(int16_t c)
{
    int16_t before = st.pen.color;
    st.pen.color = static_cast<int16_t>(c & 15);
    return before;
}

gfx_point gfx_moveto(int16_t x, int16_t y)
{
    gfx_point before = st.pen.at;
    st.pen.at = gfx_point{x, y};
    return before;
}

int16_t gfx_lineto(int16_t x, int16_t y)
{
    if (st.mode == GFX_STARTUP_MODE)
        return 0;
    auto c = static_cast<uint8_t>(st.pen.color);
    gscreen98_line(st.pen.at.x, st.pen.at.y, x, y, [c](int px, int py) { gscreen98_set_dot(px, py, c); });
    st.pen.at = gfx_point{x, y};
    return 1;
}

void gfx_clear(int16_t area)
{
    if (st.mode != GFX_STARTUP_MODE && (area == GFX_CLEAR_SCREEN || area == GFX_CLEAR_VIEWPORT))
        clear_dots();
}
