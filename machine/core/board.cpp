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
#include "dos/handoff.h"
#include "dos/winscreen.h"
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
    dosconsole_attach(true);
}

// The PC/AT: the VGA with its BIOS on interrupt 10h, DOS/V's video buffer
// functions beside it, the 8253 with the speaker gate at 61h.
void attach_pcat(void)
{
    vga_attach();
    dosv_attach();
    speaker_attach();
    dosconsole_attach(false);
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
    // The PC-9801's own console settings are the PC-9801's alone.
    conout_attach(board == Board::pc98);

    switch (board) {
    case Board::pc98: attach_pc98(); break;
    case Board::pcat: attach_pcat(); break;
    case Board::win: winscreen_attach(); break;  // the run time and its console
    }

    // Who watches the screen: the recorded screens, and the controlling
    // terminal whatever the standard streams are.
    screens_setup();
    term_attach(console_fd(), console_raw());
    pictures_attach(console_raw() ? -1 : console_fd());
    // A child program goes on with its parent's screen.
    handoff_receive();
    // The terminal keeps what it shows until the program changes the screen.
    display_untouch();
    display_take_changed();
}

Board machine_board(void)
{
    return booted;
}
