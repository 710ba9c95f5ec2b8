// The console's output: what programs write to the console device, and to
// standard output and error, carried out on the screen the monitor shows:
// characters at the cursor (a Shift-JIS double-byte character in two cells),
// CR, LF, BS and tab, and the escape sequences
//   ESC [2J      clear the screen, cursor to the top left corner;
//   ESC [l;cH    cursor to line l, column c (both from 1; ESC [H: 1;1).
// At the bottom the screen scrolls; past column 80 the text goes on in the
// next line, and a double-byte character that does not fit begins it.
#pragma once
#include <cstddef>

// Carries out n bytes of output. With terminal set, the same is kept for the
// terminal as UTF-8 with the escape sequences it understands (term_put).
void conout_write(const char *buf, size_t n, bool terminal);

// The cursor, from 0.
void conout_cursor(int *row, int *col);

// The cursor home, the attribute normal, no sequence begun.
void conout_reset(void);
