// The screen handed between a program and the child programs it starts, as
// they share one screen on the PC: the parent's screen goes to the child at
// its start, the child's comes back at its end. A file named in the child's
// environment (MACHINE_HANDOFF, taken out of it before the child's main)
// carries the text screen, the console's state and how the terminal stands.
// Only the PC-9801's text screen is handed; a child on another board starts
// with its own.
#pragma once

// The parent, before a child starts: the screen into a file of its own (made
// once); its name, "NAME=path" for the child's environment ("" when none).
const char *handoff_give(void);

// The parent, after the child ended: the screen as the child left it; for a
// child that had none, or left none, the terminal is drawn anew.
void handoff_take_back(void);

// The child, at its start (the machine's boot): the parent's screen, when
// its environment names one.
void handoff_receive(void);

// The child, at its end: its screen back to the parent.
void handoff_return(void);

// The program's end: a child's screen back to its parent, a parent's file
// removed.
void handoff_end(void);
