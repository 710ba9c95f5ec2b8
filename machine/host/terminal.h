// The terminal the console runs in, as the machine's screen: what the console
// writes reaches it as UTF-8, and the cells that programs write straight into
// video memory (or show through the video BIOS) are drawn at their rows and
// columns, with the cursor put back where the console left it.
#pragma once
#include <cstddef>
#include <cstdint>

// Whether the terminal shows the machine's screen: standard output is the
// console and MACHINE_CONSOLE is not raw. Otherwise touched cells are not drawn.
void term_setup(bool shows_screen);

// Output for the terminal, kept until term_flush.
void term_put(const char *s, size_t n);
void term_char(uint32_t ucs);

// Draws the cells touched since the last time (when the terminal shows the
// screen), then writes out everything kept.
void term_sync(void);

// Writes out what is kept; false when the terminal cannot be written.
bool term_flush(void);
