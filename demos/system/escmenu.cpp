// escmenu: a menu of PC-9801 console settings; the number typed selects one,
// whose control sequence goes to the console.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "decimal.h"

// Prints a menu, reads one line and turns it into a number with decimal; a chain of tests then
// calls the one operation that belongs to it. Each operation writes its control sequence to
// standard output. A number not on the menu, such as 99, changes nothing. An answer without digits
// counts as 0 and so restores the initial settings.
static char answer[10];

// The console-control operations. An argument they do not accept writes
// nothing.

void cls(void)
{
    printf("\x1b[2J");
}

// Takes column and row from 0, while the sequence wants row first and both from 1: locate(79, 24)
// sends 25;80.
void locate(int16_t x, int16_t y)
{
    if (x < 0 || x > 79 || y < 0 || y > 24)
        return;
    printf("\x1b[%d;%dH", y + 1, x + 1);
}

void bell(void)
{
    putchar(0x07);
}

void home(void)
{
    putchar(0x1E);
}

void scrlines(int16_t n)
{
    if (n == 20)
        printf("\x1b[>3h");
    else if (n == 25)
        printf("\x1b[>3l");
}

// The sequence works the other way round from the argument: l shows the cursor and h hides it.
// Values other than 0 and 1 are ignored.
void cursor(int16_t on)
{
    if (on == 1)
        printf("\x1b[>5l");
    else if (on == 0)
        printf("\x1b[>5h");
}

// As with the cursor, l turns the key line on and h turns it off.
void fkey(int16_t on)
{
    if (on == 1)
        printf("\x1b[>1l");
    else if (on == 0)
        printf("\x1b[>1h");
}

// Takes the console's attribute number, not the menu's: item 35 arrives as attribs[5], which is 7.
// The numbers 3 and 6 are not accepted.
void attrib(int16_t a)
{
    switch (a) {
    case 0: case 1: case 2: case 4: case 5: case 7: case 8:
        printf("\x1b[%dm", a);
        break;
    }
}

// Menu item 11 arrives as 1 and sends 31, red; bgcolor does the same from 40.
void color(int16_t c)
{
    if (c >= 0 && c <= 7)
        printf("\x1b[%dm", 30 + c);
}

void bgcolor(int16_t c)
{
    if (c >= 0 && c <= 7)
        printf("\x1b[%dm", 40 + c);
}

// Attribute 0 also resets the colour, so color has to come after attrib.
void coninit(void)
{
    scrlines(25);
    fkey(1);
    cursor(1);
    attrib(0);
    color(7);
}

static const char *const menu[] = {
    "--------------------------------------------------------",
    "雑設定   0     1     2      3       4       5       6   ",
    "",
    "        初期  20行  25行  fk_on   fk_off  cs_on   cs_off",
    "--------------------------------------------------------",
    "文字色   10    11    12    13    14    15    16    17   ",
    "",
    "         黒    赤    緑    黄    青    紫    水    白   ",
    "--------------------------------------------------------",
    "背景色   20    21    22    23    24    25    26    27   ",
    "",
    "         黒    赤    緑    黄    青    紫    水    白   ",
    "--------------------------------------------------------",
    "属性     30    31    32    33    34    35    36         ",
    "",
    "        既定  強調  縦線  下線  点滅  反転 非表示       ",
    "--------------------------------------------------------",
};

// The attributes of the items 30 to 36.
static const int16_t attribs[] = {0, 1, 2, 4, 5, 7, 8};

int main(void)
{
    int16_t n;
    int c;

    cls();
    for (const char *line : menu)
        printf("%s\n", line);
    printf("番号を選んで下さい(99で中止):");

    // No answer at all selects nothing.
    if (fgets(answer, sizeof answer, stdin) == NULL)
        return 0;
    // What the buffer cannot hold of the line is dropped with its end.
    if (strchr(answer, '\n') == NULL)
        while ((c = getchar()) != '\n' && c != EOF)
            ;
    // At most 9 characters of the answer are seen here, and decimal holds larger numbers to 32767,
    // which matches no item.
    n = decimal(answer);

    if (n == 0)
        coninit();
    else if (n == 1)
        scrlines(20);
    else if (n == 2)
        scrlines(25);
    else if (n == 3)
        fkey(1);
    else if (n == 4)
        fkey(0);
    else if (n == 5)
        cursor(1);
    else if (n == 6)
        cursor(0);
    else if (n >= 10 && n <= 17)
        color(static_cast<int16_t>(n - 10));
    else if (n >= 20 && n <= 27)
        bgcolor(static_cast<int16_t>(n - 20));
    else if (n >= 30 && n <= 36)
        attrib(attribs[n - 30]);
    return 0;
}
