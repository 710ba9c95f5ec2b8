#include "dos/dosconsole.h"

#include "core/machine.h"
#include "dos/console.h"
#include "dos/dosfile.h"
#include "core/interrupt.h"
#include "dos.h"
#include "conio.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <poll.h>
#include <string>
#include <termios.h>

namespace {

// The keyboard's buffer: bytes of keys read and not yet taken. Plain data, as
// the machine works before the program's own start.
char keys[16];
size_t keys_pos, keys_len;

// Reads what the console has of keys into the buffer, the terminal in raw
// mode meanwhile; with wait false nothing is waited for. The byte count, 0
// when nothing was typed.
ssize_t read_console(bool wait)
{
    int fd = console_fd();
    termios old;
    bool raw = tcgetattr(fd, &old) == 0;
    if (raw) {
        termios t = old;
        t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        t.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR);  // Enter is CR, as on DOS
        t.c_cc[VMIN] = wait ? 1 : 0;
        t.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &t);
    }
    ssize_t r = console_read(keys, sizeof keys);
    if (raw)
        tcsetattr(fd, TCSANOW, &old);
    // Ctrl-C stops the program as the break key does, the terminal put back.
    if (raw && (old.c_lflag & ISIG) && r > 0 && keys[0] == 0x03)
        raise(SIGINT);
    return r;
}

// The next byte of the keyboard; with wait false, -1 when none has been typed.
int key(bool wait)
{
    if (keys_pos == keys_len) {
        keys_pos = keys_len = 0;
        ssize_t r;
        if (dos_handle_console(0)) {
            if (wait)
                machine_wait();
            r = read_console(wait);
            if (r <= 0)  // nothing typed yet, or the terminal hung up
                return wait ? DOS_EOF : -1;
        } else {
            pollfd p{0, POLLIN, 0};
            if (!wait && poll(&p, 1, 0) == 0)
                return -1;  // a pipe with nothing written to it yet
            if (wait)
                machine_wait();
            r = dos_handle_read(0, keys, 1);
            if (r <= 0)
                return DOS_EOF;
        }
        keys_len = static_cast<size_t>(r);
    }
    return static_cast<uint8_t>(keys[keys_pos++]);
}

void put(uint8_t b)
{
    char c = static_cast<char>(b);
    dos_handle_write(1, &c, 1);
}

void key_input_echo(Cpu &cpu)
{
    uint8_t b = static_cast<uint8_t>(key(true));
    put(b);
    set_lo(cpu.ax, b);
}

void char_output(Cpu &cpu)
{
    put(reg_lo(cpu.dx));
    set_lo(cpu.ax, reg_lo(cpu.dx));
}

void direct_io(Cpu &cpu)
{
    if (reg_lo(cpu.dx) != 0xFF) {
        char_output(cpu);
        return;
    }
    int b = key(false);
    if (b < 0) {
        cpu.flags |= FLAG_ZF;
        set_lo(cpu.ax, 0);
    } else {
        cpu.flags &= static_cast<uint16_t>(~FLAG_ZF);
        set_lo(cpu.ax, static_cast<uint8_t>(b));
    }
}

void direct_out(uint8_t b)
{
    REGS r = {};
    r.h.ah = 0x06;
    r.h.dl = b;
    intdos(&r, &r);
}

}  // namespace

int cputs(const char *s)
{
    uint8_t last = 0;
    for (; *s; s++)
        direct_out(last = static_cast<uint8_t>(*s));
    return last;
}

int cprintf(const char *format, ...)
{
    va_list ap, ap2;
    va_start(ap, format);
    va_copy(ap2, ap);
    int n = vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    if (n < 0) {
        va_end(ap2);
        return n;
    }
    std::string text(static_cast<size_t>(n) + 1, '\0');
    vsnprintf(text.data(), text.size(), format, ap2);
    va_end(ap2);
    for (int i = 0; i < n; i++)
        direct_out(static_cast<uint8_t>(text[static_cast<size_t>(i)]));
    return n;
}

void dosconsole_attach(void)
{
    keys_pos = keys_len = 0;
    int_service(0x21, 0x01, key_input_echo, "MS-DOS");
    int_service(0x21, 0x02, char_output, "MS-DOS");
    int_service(0x21, 0x06, direct_io, "MS-DOS");
}
