// hilbert: the Hilbert curves of orders 1 to 6 on the 640x400-dot graphics
// screen through the vendor graphics library, order n in colour n; waits for
// the user, then clears the picture and gives the screen back.
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "vendorgfx.h"

static int16_t heading;  // degrees: 0 right, 90 up, 180 left, 270 down
static int16_t len;      // dots a step
static int16_t x, y;
static int16_t n;        // the order being drawn, and its colour

static void hilbert_step(void)
{
    if (heading < 0)
        heading += 360;
    if (heading >= 360)
        heading -= 360;
    switch (heading) {
    case 0: x += len; break;
    case 90: y -= len; break;
    case 180: x -= len; break;
    case 270: y += len; break;
    }
    gfx_lineto(x, y);
}

static void hilbert_b(int16_t m);

static void hilbert_a(int16_t m)
{
    int16_t j = static_cast<int16_t>(m - 1);

    if (j < 0)
        return;
    heading -= 90;
    hilbert_b(j);
    hilbert_step();
    heading += 90;
    hilbert_a(j);
    hilbert_step();
    hilbert_a(j);
    heading += 90;
    hilbert_step();
    hilbert_b(j);
    heading -= 90;
}

static void hilbert_b(int16_t m)
{
    int16_t j = static_cast<int16_t>(m - 1);

    if (j < 0)
        return;
    heading += 90;
    hilbert_a(j);
    hilbert_step();
    heading -= 90;
    hilbert_b(j);
    hilbert_step();
    hilbert_b(j);
    heading -= 90;
    hilbert_step();
    hilbert_a(j);
    heading += 90;
}

int main(void)
{
    int16_t k;

    gfx_mode(GFX_98_640X400);
    printf("\x1b[2J");
    for (n = 1; n <= 6; n++) {
        len = static_cast<int16_t>(400 / static_cast<int16_t>(pow(2.0, n)));
        k = static_cast<int16_t>(pow(2.0, n + 1));
        x = static_cast<int16_t>(400 - 400 / k);
        y = static_cast<int16_t>(400 / k);
        heading = 270;
        gfx_color(n);
        gfx_moveto(x, y);
        hilbert_a(n);
    }
    getchar();
    gfx_clear(GFX_CLEAR_VIEWPORT);
    gfx_mode(GFX_STARTUP_MODE);
    return 0;
}
