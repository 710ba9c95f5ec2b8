// The program's interface to the machine (machine.h) and the wiring of the
// devices (board.h).
#include "core/board.h"
#include "dos.h"
#include "conio.h"

#include "pc98/buzzer98.h"
#include "core/clock.h"
#include "dos/console.h"
#include "dos/conout.h"
#include "host/display.h"
#include "dos/dosconsole.h"
#include "dos/dosfile.h"
#include "pcat/dosv.h"
#include "core/interrupt.h"
#include "pc98/lio98.h"
#include "core/memory.h"
#include "neardata.h"
#include "pc98/pc98text.h"
#include "core/ports.h"
#include "host/screens.h"
#include "pcat/speaker.h"
#include "host/terminal.h"
#include "vendorgfx.h"
#include "pcat/vga.h"
#include "host/wavout.h"

#include <cstdio>
#include <stdio_ext.h>
#include <unistd.h>

void machine_sync(void)
{
    if (__fpending(stdout) > 0)
        fflush(stdout);
}

void machine_boot(void)
{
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

void far_get(uint16_t seg, uint16_t off, void *dst, size_t n)
{
    machine_sync();
    auto *b = static_cast<uint8_t *>(dst);
    for (size_t i = 0; i < n; i++)
        b[i] = mem_read8(mem_linear(seg, static_cast<uint16_t>(off + i)));
}

void far_put(uint16_t seg, uint16_t off, const void *src, size_t n)
{
    machine_sync();
    auto *b = static_cast<const uint8_t *>(src);
    for (size_t i = 0; i < n; i++)
        mem_write8(mem_linear(seg, static_cast<uint16_t>(off + i)), b[i]);
}

void movedata(uint16_t srcseg, uint16_t srcoff, uint16_t dstseg, uint16_t dstoff, size_t n)
{
    machine_sync();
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
    port_out(port, static_cast<uint8_t>(value));
    return value;
}
