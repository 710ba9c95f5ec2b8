// The monitor's pictures at the terminal.
//
// At the first wait (or the end) with a graphics screen shown, the monitor
// asks the terminal whether it shows sixel graphics (at most 100 ms). If it
// does, then while a graphics screen is shown the monitor draws its whole
// picture, the graphics with the text over it as in the PNG of
// MACHINE_SCREENS, at the terminal's top left: at each wait, at the end,
// and again when the terminal is resized during a wait. When the graphics
// screen changes or goes off, the terminal is drawn anew, the picture
// erased. A terminal without sixel gets one note (unless MACHINE_SCREENS
// writes the pictures). MACHINE_PICTURES=off: the terminal is never asked
// and no picture drawn. The pictures look at the monitor's model and draw
// through the terminal (terminal.h): nothing calls them from below.
#pragma once

// Power-on: fd is the terminal while it shows the machine's screen, else -1.
void pictures_attach(int fd);

// A wait, the end, or the terminal drawn anew after a resize: the picture,
// while a graphics screen is shown.
void pictures_show(void);

// The keys that came in with the terminal's answer, for the console to read
// first: the next of them into b; false when there are none.
bool pictures_typed(unsigned char *b);
