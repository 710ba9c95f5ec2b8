// The machine's moments: the program's output brought up to date, a wait
// for the user, and the program's end. The DOS services and the programs'
// interface call these; they hand the screen to the host's outputs.
#pragma once

// The program reads the keyboard or its standard input. That is a wait for
// the user when the screen changed since it was last recorded: the terminal
// shows it and MACHINE_SCREENS records it, also when keys already typed
// answer the read at once. A program that reads data without changing the
// screen records nothing.
void machine_wait(void);

// The program ends.
void machine_end(void);

// Writes out the program's pending standard output, so that what it printed
// lands on the screen before its next access to the machine.
void machine_sync(void);
