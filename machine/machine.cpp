// The program's interface to the machine (machine.h) and the wiring of the
// devices (board.h).
#include "board.h"
#include "machine.h"

#include "buzzer98.h"
#include "clock.h"
#include "console.h"
#include "conout.h"
#include "display.h"
#include "dosconsole.h"
#include "dosfile.h"
#include "dosv.h"
#include "interrupt.h"
#include "lio98.h"
#include "memory.h"
#include "neardata.h"
#include "pc98text.h"
#include "ports.h"
#include "screens.h"
#include "speaker.h"
#include "terminal.h"
#include "vendorgfx.h"
#include "vga.h"
#include "wavout.h"

#include <cstdio>
#include <stdio_ext.h>
#include <unistd.h>

void machine_sync(void)
{
    // machine_sync runs before every far memory, port and interrupt access, so the usual case is
    // only a test for bytes waiting in the stream.
    if (__fpending(stdout) > 0)
        fflush(stdout);
}

void machine_boot(void)
{
    // The resets come before every attach call: mem_reset drops all page mappings and port_reset
    // all port handlers, so a device attached earlier would no longer be reached.
    mem_reset();
    near_reset();
    port_reset();
    int_reset();
    clock_attach();
    wavout_attach();
    display_reset();
    conout_reset();

    // The devices, each on its memory, ports and interrupts.
    pc98text_attach();
    dosv_attach();
    lio98_attach();
    vga_attach();
    gfx_attach();
    speaker_attach();
    buzzer98_attach();
    dosconsole_attach();

    // Who watches the screen.
    screens_setup();
    // screens_on gives its answer from the directory name that screens_setup has just stored, so
    // this call and the next must follow it.
    console_watch(screens_on());
    dos_line_input(screens_on());
    term_setup(isatty(1) && console_fd() >= 0 && !console_raw());
    // The terminal keeps what it shows until the program changes the screen.
    display_untouch();
}

void machine_wait(void)
{
    machine_sync();
    term_sync();
    screens_shot();
}

void machine_end(void)
{
    machine_sync();
    wavout_end();
    screens_shot();
    term_sync();
}

int int86x(int n, const REGS *in, REGS *out, SREGS *seg)
{
    machine_sync();
    Cpu cpu{in->x.ax, in->x.bx, in->x.cx, in->x.dx, in->x.si, in->x.di, seg->ds, seg->es, 0};
    // Only the low 8 bits of n choose the interrupt. The registers were copied from in before the
    // call and out is written after it, which lets both point to the same set.
    int_raise(static_cast<uint8_t>(n), cpu);
    out->x.ax = cpu.ax;
    out->x.bx = cpu.bx;
    out->x.cx = cpu.cx;
    out->x.dx = cpu.dx;
    out->x.si = cpu.si;
    out->x.di = cpu.di;
    out->x.cflag = cpu.flags & FLAG_CF;
    out->x.flags = cpu.flags;
    seg->ds = cpu.ds;
    seg->es = cpu.es;
    // The compilers' int is 16 bits: AX comes back as a signed 16-bit value.
    return static_cast<int16_t>(cpu.ax);
}

int int86(int n, const REGS *in, REGS *out)
{
    SREGS seg;
    // DS and ES both become SEG_PROGRAM, so offsets from near_static and near_malloc reach their
    // objects. What the interrupt leaves in them is dropped with the local seg.
    segread(&seg);
    return int86x(n, in, out, &seg);
}

int intdos(const REGS *in, REGS *out)
{
    return int86(0x21, in, out);
}

int intdosx(const REGS *in, REGS *out, SREGS *seg)
{
    return int86x(0x21, in, out, seg);
}

void segread(SREGS *seg)
{
    seg->cs = seg->ds = seg->ss = seg->es = SEG_PROGRAM;
}

void movedata(uint16_t srcseg, uint16_t srcoff, uint16_t dstseg, uint16_t dstoff, size_t n)
{
    machine_sync();
    // The cast wraps each offset by itself: with dstoff FFFEh and n = 4 the bytes go to FFFEh,
    // FFFFh, 0 and 1 of the same segment.
    for (size_t i = 0; i < n; i++)
        mem_write8(mem_linear(dstseg, static_cast<uint16_t>(dstoff + i)),
                   mem_read8(mem_linear(srcseg, static_cast<uint16_t>(srcoff + i))));
}

int inp(uint16_t port)
{
    machine_sync();
    return port_in(port);
}

int outp(uint16_t port, int value)
{
    machine_sync();
    // The device gets the low byte while the caller gets its whole value back: 1FFh writes FFh and
    // returns 1FFh.
    port_out(port, static_cast<uint8_t>(value));
    return value;
}
