// The machine's start-up, run before main as the DOS C run time did. Each
// program is built with the board it runs on (PROGRAM_BOARD, from its
// build), and boots that computer.
#include <cstdlib>

#include "core/board.h"
#include "core/machine.h"
#include "dos/dosfile.h"
#include "dos/hostnames.h"

#ifndef PROGRAM_BOARD
#error "PROGRAM_BOARD names the board the program runs on"
#endif

// The C library hands a constructor the program's arguments, as the DOS
// start-up had them before main.
__attribute__((constructor(101))) static void machine_start(int argc, char **argv, char **)
{
    host_args(argc, argv);
    dos_start();
    machine_boot(Board::PROGRAM_BOARD);
    atexit(machine_end);
}
