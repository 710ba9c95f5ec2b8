// liotest: every service of the graphics BIOS binding, one titled step each,
// stopping after each picture until the user answers.
#include <cstdio>
#include <cstring>

#include "liobind.h"
#include "neardata.h"

// What the BIOS reads or writes through DS lies in the data segment.
static const uint16_t image_buffer = near_static(nullptr, 300);
// Three bytes with the literal's ending NUL, to match the tile length 3 that the tile step passes.
static const uint16_t tile_pattern = near_static("\x80\x80", 3);
static const uint16_t empty_tile = near_static("", 1);

// One line answers one wait: what the 20 bytes cannot hold of it is dropped.
static void wait_key(char *answer)
{
    printf("hit any key ");
    // At end of input the answer is an empty string and the wait is over at once.
    if (!fgets(answer, 20, stdin)) {
        answer[0] = '\0';
        return;
    }
    // A line of 19 characters or more leaves at least its newline unread, and the rest would
    // answer the next wait.
    if (!strchr(answer, '\n')) {
        int c;
        while ((c = getchar()) != '\n' && c != EOF)
            ;
    }
}

static void clear_both(void)
{
    printf("\x1b[2J");
    lio_cls();
}

// Joins each corner to 64 places on the opposite edge, 256 lines in colours 1 to 7 in turn. It
// keeps to 200 lines in each mode.
static void draw_fan(void)
{
    int16_t c = 1;
    for (int16_t x = 0; x <= 630; x += 10) {
        lio_line(0, 0, x, 199, c, 0, 0, 0, 0, empty_tile);
        lio_line(639, 0, x, 199, c, 0, 0, 0, 0, empty_tile);
        lio_line(0, 199, x, 0, c, 0, 0, 0, 0, empty_tile);
        lio_line(639, 199, x, 0, c, 0, 0, 0, 0, empty_tile);
        if (++c > 7)
            c = 1;
    }
}

static void draw_boxes(void)
{
    int16_t c = 1;
    for (int16_t d = 0; d <= 300; d += 10) {
        // A quarter of d keeps the boxes within 200 lines: the last, d = 300, runs from (300, 75)
        // to (339, 124).
        lio_line(d, d / 4, 639 - d, 199 - d / 4, c, 1, 0, 0, 0, empty_tile);
        if (++c > 7)
            c = 1;
    }
}

int main(void)
{
    char answer[20];

    lio_init();
    lio_screen(3, 0, 0, 1);
    printf("\x1b[2J");
    lio_cls();

    printf("2 screen tst\n");
    lio_screen(3, 0, 0, 1);
    draw_fan();
    wait_key(answer);
    lio_cls();
    lio_screen(3, 1, 0, 1);
    draw_fan();
    wait_key(answer);
    lio_cls();
    lio_screen(0, 0, 0, 1);
    draw_fan();
    wait_key(answer);
    lio_cls();
    lio_screen(1, 0, 0, 1);
    draw_fan();
    wait_key(answer);
    clear_both();

    printf("3 view tst\n");
    lio_screen(0, 0, 0, 1);
    lio_view(100, 50, 500, 150, 2, 3);
    draw_fan();
    wait_key(answer);
    // lio_screen also sets the full view again, so the later steps are not held to the small one.
    lio_screen(3, 0, 0, 1);
    wait_key(answer);
    clear_both();

    printf("4 gcolor tst\n");
    lio_gcolor(1, 0, 2, 0);
    lio_cls();
    lio_line(100, 50, 200, 150, -1, 1, 0, 0, 0, empty_tile);
    wait_key(answer);
    printf("\x1b[2J");
    lio_gcolor(0, 0, 7, 0);
    lio_cls();

    printf("5 palete tst\n");
    lio_cls();
    draw_boxes();
    wait_key(answer);
    // The boxes are not redrawn; only the palette changes under them, and it is put back after the
    // wait.
    lio_palette(1, 2);
    lio_palette(3, 2);
    wait_key(answer);
    clear_both();
    lio_palette(1, 1);
    lio_palette(3, 3);

    printf("7 pset tst\n");
    for (int16_t x = 0; x <= 600; x += 5)
        lio_pset(x, 100, 3);
    wait_key(answer);
    clear_both();

    printf("8 line tst\n");
    lio_screen(3, 0, 0, 1);
    draw_boxes();
    wait_key(answer);
    clear_both();

    printf("9 circle tst\n");
    lio_circle(300, 100, 100, 50, 2, 0x20, 0, 0, 0, 0, 5, empty_tile);
    wait_key(answer);
    clear_both();

    printf("10 paint tst\n");
    lio_line(0, 0, 200, 100, 2, 1, 0, 0, 0, empty_tile);
    // The paint starts inside the box and takes colour 2 as its border, the colour the box was
    // drawn in; the two must agree.
    lio_paint(10, 10, 1, 2);
    wait_key(answer);
    clear_both();

    printf("11 tile tst\n");
    lio_line(0, 0, 200, 100, 6, 1, 0, 0, 0, empty_tile);
    lio_tile(10, 10, 6, 3, tile_pattern);
    wait_key(answer);
    clear_both();

    printf("12 13 14 get & put & putkanji tst\n");
    strcpy(answer, "若");
    // The casts keep a char of 80h or more from being sign-extended: E1h would become FFE1h and
    // spoil the first byte.
    uint16_t code = static_cast<uint16_t>(static_cast<uint8_t>(answer[0]) << 8 | static_cast<uint8_t>(answer[1]));
    lio_putkanji(300, 10, code, 0, 1, 3, 0);
    lio_get(300, 10, 320, 30, image_buffer, 200);
    lio_put(400, 80, image_buffer, 200, 0, 0, 0, 0);
    wait_key(answer);
    clear_both();

    printf("15 roll tst\n");
    draw_boxes();
    wait_key(answer);
    lio_roll(-100, 0, 0);
    wait_key(answer);
    // This rolls what the first roll left, as nothing is redrawn in between.
    lio_roll(0, 200, 0);
    wait_key(answer);
    clear_both();

    printf("16 point tst\n");
    lio_line(300, 0, 400, 100, 6, 2, 0, 0, 0, empty_tile);
    // (350, 10) lies within the corners (300, 0) and (400, 100) of the shape just drawn, (450, 10)
    // outside them.
    printf("point 350 10 = %d\n", lio_point(350, 10));
    printf("point 450 10 = %d\n", lio_point(450, 10));
    wait_key(answer);
    clear_both();
    return 0;
}
