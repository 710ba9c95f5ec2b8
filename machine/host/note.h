// The machine's own notes to the person at the terminal: straight to handle
// 2, past the program's streams, so the program's output stays its own.
#pragma once

void machine_note(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// While the terminal shows the machine's screen, notes are held and given
// when it is given back, so that none is drawn over the screen.
void machine_notes_hold(bool hold);

// Notes held so far, to be given.
bool machine_notes_held(void);
