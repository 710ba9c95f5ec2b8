// The machine as a whole: its start, the moments it waits for the user, and
// the program's end. Every device is attached here and nowhere else.
#pragma once

// Powers the machine on: memory cleared, the vector table filled, every
// device attached to its memory, ports and interrupts. The start-up calls it
// before main; a test calls it again for a machine as new.
void machine_boot(void);

// The program is about to wait for the user (it reads the keyboard or its
// standard input, and nothing it has read before is left to give it).
void machine_wait(void);

// The program ends.
void machine_end(void);

// Writes out the program's pending standard output, so that what it printed
// lands on the screen before its next access to the machine.
void machine_sync(void);
