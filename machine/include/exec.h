// Program execution of the machine: MS-DOS function 4Bh (load and execute a
// program, returning when it has ended) and the command processor.
//
// Both write out every stream of the program before the child starts, so that
// what the program wrote comes before what the child writes.
#pragma once

// Runs the program name as a child and waits for it. The name is taken as it
// stands, relative to the current directory: there is no search along PATH.
// A name without an extension is tried as name.com, name.exe and name.bat in
// this order, then as the bare name (how this machine's programs are built);
// the first that exists is run, a .bat through the command processor. Letter
// case of the names is ignored. The child gets the argument list argv
// (argv[0] included) and exactly the environment envp.
// Returns the child's exit status (128 + the signal number when a signal
// ended it), or -1 when it could not be found or started.
int dos_exec(const char *name, const char *const argv[], const char *const envp[]);

// Runs a command line through the command processor with the program's own
// environment and waits for it: the program COMSPEC names, started with the
// arguments "/c" and command; where COMSPEC is unset or cannot be run,
// command.com along PATH; where there is none, the machine's own command
// processor. Returns its exit status as dos_exec does.
int dos_system(const char *command);
