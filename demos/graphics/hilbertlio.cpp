// hilbertlio: the Hilbert curves of orders 1 to 6 on one screen, order n in
// colour n, drawn with the graphics BIOS's lines.
#include <cmath>
#include <cstdio>

#include "liobind.h"
#include "neardata.h"

// Draws six curves over one another by mutual recursion. hilbert_a and hilbert_b are mirror images
// that turn the shared heading and call each other with the order one lower, while hilbert_step
// moves the shared position and draws the line. main must set step length, start point and heading
// before each curve.
static const uint16_t empty_tile = near_static("", 1);

static int16_t heading;   // degrees: 0 right, 90 up, 180 left, 270 down
static int16_t step_length;
static int16_t x, y;
static int16_t order;     // also the colour
static int16_t prev_x, prev_y;

static void hilbert_a(int16_t m);
static void hilbert_b(int16_t m);

static void hilbert_step(void)
{
    // Turns can leave -90 or 360, which become 270 and 0: the switch knows only the four exact
    // values.
    if (heading < 0)
        heading += 360;
    if (heading >= 360)
        heading -= 360;
    prev_x = x;
    prev_y = y;
    switch (heading) {
    case 0: x += step_length; break;
    case 90: y -= step_length; break;
    case 180: x -= step_length; break;
    case 270: y += step_length; break;
    }
    lio_line(prev_x, prev_y, x, y, order, 0, 0, 0, 0, empty_tile);
}

static void hilbert_a(int16_t m)
{
    // Order 0 draws nothing. Otherwise the four turns cancel, so the caller finds its direction
    // unchanged.
    int16_t j = m - 1;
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
    int16_t j = m - 1;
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
    lio_init();
    lio_screen(3, 0, 0, 1);
    printf("\x1b[2J");
    for (order = 1; order <= 6; order++) {
        // Order 3 gives steps of 50 dots and k = 16, so the curve starts at (375, 25), half a step
        // inside a 400-dot square.
        step_length = 400 / static_cast<int16_t>(pow(2.0, order));
        int16_t k = static_cast<int16_t>(pow(2.0, order + 1));
        x = 400 - 400 / k;
        y = 400 / k;
        heading = 270;
        hilbert_a(order);
    }
    getchar();
    lio_cls();
    return 0;
}
