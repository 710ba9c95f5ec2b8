// The monitor's pictures at the terminal.
//
// When a program first turns a graphics screen on and the terminal shows the
// machine's screen, the monitor asks the terminal whether it shows sixel
// graphics (at most 100 ms). If it does, then while a graphics screen is
// shown the monitor draws its whole picture, the graphics with the text over
// it as in the PNG of MACHINE_SCREENS, at the terminal's top left: at each
// wait, at the end, and again when the terminal is resized during a wait.
// When the graphics go off, the text screen is drawn anew in their place.
// A terminal without sixel gets one note, at the first wait (unless
// MACHINE_SCREENS writes the pictures). MACHINE_PICTURES=off: the terminal
// is never asked and no picture drawn.
#pragma once
#include <cstddef>
#include <sys/types.h>

// Power-on: fd is the terminal while it shows the machine's screen, else -1.
void pictures_attach(int fd);

// The monitor shows a graphics screen from now on (on), or none.
void pictures_graphics(bool on);

// A wait or the end: the picture, while a graphics screen is shown.
void pictures_show(void);

// The console's read of the terminal fd: first the keys that came in with
// the terminal's answer, then what read gives; a resize while it waits
// draws the picture again.
ssize_t pictures_read(int fd, char *buf, size_t n);
