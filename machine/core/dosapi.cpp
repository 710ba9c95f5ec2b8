// The programs' interface to the machine (include/dos.h, include/conio.h):
// software interrupts, far accesses and ports.
#include "conio.h"
#include "dos.h"

#include "core/machine.h"
#include "core/interrupt.h"
#include "core/memory.h"
#include "core/ports.h"

int int86x(int n, const REGS *in, REGS *out, SREGS *seg)
{
    machine_sync();
    // The registers are copied before out is written, so in and out may be one object. The flags
    // start at 0, so a carry seen afterwards was set by the routine.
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
    // DS and ES both name the program's segment; whatever the routine leaves in them is dropped.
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
    // The offset wraps within 64 KiB: after FFFFh comes offset 0 of the same segment, where
    // mem_get would go on to the next linear address.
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
    // Bytes move in ascending order, so a destination one byte above its source fills with the
    // first byte.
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
    // Only the low byte goes out, yet the whole value is returned: 1FFh sends FFh.
    port_out(port, static_cast<uint8_t>(value));
    return value;
}
