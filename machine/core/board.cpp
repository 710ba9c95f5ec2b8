// The boards' wiring: which devices each computer carries, attached in one
// place.
#include "core/board.h"

#include "core/clock.h"
#include "core/interrupt.h"
#include "core/memory.h"
#include "core/ports.h"
#include "dos/console.h"
#include "dos/conout.h"
#include "dos/dosconsole.h"
#include "dos/dosfile.h"
#include "host/display.h"
#include "host/pictures.h"
#include "host/screens.h"
#include "host/terminal.h"
#include "host/wavout.h"
#include "neardata.h"
#include "pc98/buzzer98.h"
#include "pc98/lio98.h"
#include "pc98/pc98text.h"
#include "pcat/dosv.h"
#include "pcat/speaker.h"
#include "pcat/vga.h"
#include "vendorgfx.h"

#include <unistd.h>

namespace {

Board booted = Board::pc98;

// The PC-9801: text memory at A000h, the graphics screen with its BIOS in
// ROM and the vendor library on it, the buzzer with its 8253, interrupt 18h.
void attach_pc98(void)
{
    pc98text_attach();
    lio98_attach();
    gfx_attach();
    buzzer98_attach();
    dosconsole_attach();
}

// The PC/AT: the VGA with its BIOS on interrupt 10h, DOS/V's video buffer
// functions beside it, the 8253 with the speaker gate at 61h.
void attach_pcat(void)
{
    vga_attach();
    dosv_attach();
    speaker_attach();
    dosconsole_attach();
}

}  // namespace

void machine_boot(Board board)
{
    booted = board;
    mem_reset();
    near_reset();
    port_reset();
    int_reset();
    clock_attach();
    wavout_attach();
    display_reset();
    conout_reset();

    switch (board) {
    case Board::pc98: attach_pc98(); break;
    case Board::pcat: attach_pcat(); break;
    case Board::win: break;  // the run time alone
    }

    // Who watches the screen.
    screens_setup();
    console_watch(screens_on());
    dos_line_input(screens_on());
    bool shows = isatty(1) && console_fd() >= 0 && !console_raw();
    term_setup(shows);
    pictures_attach(shows ? console_fd() : -1);
    // The terminal keeps what it shows until the program changes the screen.
    display_untouch();
}

Board machine_board(void)
{
    return booted;
}
