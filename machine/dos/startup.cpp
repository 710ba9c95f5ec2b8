// The machine's start-up, run before main as the DOS C run time did. Each
// program is built with the board it runs on (PROGRAM_BOARD, from its
// build), and boots that computer.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "core/board.h"
#include "core/machine.h"
#include "dos/dosfile.h"
#include "dos/hostnames.h"

#ifndef PROGRAM_BOARD
#error "PROGRAM_BOARD names the board the program runs on"
#endif

// The program's end: output that never reached standard output is a failed
// run, whatever the program returned.
static void machine_exit(void)
{
    bool lost = fflush(stdout) != 0 || ferror(stdout) || dos_output_lost();
    machine_end();
    if (lost) {
        // "\aﾌｧｲﾙ書込ができない\n", the suite's own words for it, in Shift-JIS.
        fputs("\a\xcc\xa7\xb2\xd9\x8f\x91\x8d\x9e\x82\xaa\x82\xc5\x82\xab\x82\xc8\x82\xa2\n", stderr);
        _exit(1);
    }
}

// The C library hands a constructor the program's arguments, as the DOS
// start-up had them before main.
__attribute__((constructor(101))) static void machine_start(int argc, char **argv, char **)
{
    host_args(argc, argv);
    dos_start();
    machine_boot(Board::PROGRAM_BOARD);
    atexit(machine_exit);
}
