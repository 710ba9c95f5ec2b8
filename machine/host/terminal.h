// The terminal as the machine's monitor: it draws the monitor's model of the
// screen (display.h) and nothing else, one way. The monitor is 80 x 25 cells
// whatever the terminal's size: row r of the screen is the terminal's line
// r + 1 from its top left. The terminal is taken over at the first change of
// the screen (what it showed scrolls away, a scroll region of the top 25
// lines makes its own scrolling the screen's) and given back at the end. It
// keeps what it last drew and draws what differs. A smaller terminal shows
// the screen's top left part (with one note on standard error at the end);
// after a resize all is drawn again. A program that never changes the screen writes nothing to it.
#pragma once
#include <cstddef>

// The terminal on fd (-1: none). raw: MACHINE_CONSOLE=raw, the console's bytes
// go to it as they are (term_raw) and nothing is drawn.
void term_attach(int fd, bool raw);

// Draws what changed. now false: at most every few milliseconds, so that a
// stream of console output stays fast; what is left is drawn by the next.
void term_render(bool now);

// The console's bytes as they are, in raw mode; false when they cannot be written.
bool term_raw(const char *buf, size_t n);

// The next drawing draws all (another program drew on the terminal, or a
// picture is to go).
void term_redraw(void);

// True once after a drawing that drew all (after a resize): what stood over
// the cells, a picture, is to be drawn again.
bool term_take_redrawn(void);

// Bytes that the terminal shows as they are (a picture), after what is
// drawn so far; the terminal is taken over first.
void term_pass(const char *buf, size_t n);

// Whether the person's terminal echoes what is typed (as it was set before
// it was taken over, when the terminal's own echo is kept off).
bool term_echoes(void);

// Whether the terminal is taken over and shows the screen.
bool term_taken(void);

// The terminal shows the screen as it stands now, drawn by another program
// of the machine (a parent or a child, handoff.h): taken over as it is,
// nothing cleared. given_back: as if taken here, given back at the end;
// else a child's, which leaves that to its parent, the person's terminal
// echoing as echoes says.
void term_adopt(bool given_back, bool echoes);

// The program ends: drawn up to date, the terminal's own settings put back
// and its cursor where the screen's stands.
void term_end(void);
