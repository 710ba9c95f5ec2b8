// The machine's moments: the program's output brought up to date, a wait
// for the user, and the program's end. The DOS services and the programs'
// interface call these; they hand the screen to the host's outputs.
#pragma once

// The program is about to wait for the user (it reads the keyboard or its
// standard input, and nothing it has read before is left to give it).
void machine_wait(void);

// The program ends.
void machine_end(void);

// Writes out the program's pending standard output, so that what it printed
// lands on the screen before its next access to the machine.
void machine_sync(void);
