// The Windows console's screen buffer, 80 x 25 cells of a character byte,
// on which the console's output shows: a Shift-JIS pair in two cells shows
// as one character, as on the console of code page 932. Colours are the
// console's normal ones.
#pragma once

// The buffer cleared, the monitor showing it.
void winscreen_attach(void);
