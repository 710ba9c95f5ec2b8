/*
 * Flushes the program's output and passes the screen on to the host's outputs; a wait does so only
 * after a change, the program's end without asking.
 */
#include "core/machine.h"

#include "dos/handoff.h"
#include "host/display.h"
#include "host/pictures.h"
#include "host/screens.h"
#include "host/terminal.h"
#include "host/wavout.h"

#include <cstdio>
#include <stdio_ext.h>

void machine_sync(void)
{
    if (__fpending(stdout) > 0)
        fflush(stdout);
    // What was left undrawn by the last console write's throttle.
    term_render(false);
}

void machine_wait(void)
{
    if (!display_take_changed())
        return;
    term_render(true);
    pictures_show();
    screens_shot();
}

void machine_end(void)
{
    // Comes first so that text still in stdout's buffer is on the last screen recorded and drawn.
    machine_sync();
    wavout_end();
    screens_shot();
    term_render(true);
    pictures_show();
    handoff_end();
    term_end();
}
