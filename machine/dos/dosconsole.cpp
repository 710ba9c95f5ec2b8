#include "dos/dosconsole.h"

#include "core/machine.h"
#include "dos/console.h"
#include "dos/dosfile.h"
#include "host/display.h"
#include "core/interrupt.h"
#include "dos.h"
#include "conio.h"

#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <poll.h>
#include <string>
#include <cstring>

namespace {

// The keyboard's buffer: bytes of keys read and not yet taken. Plain data, as
// the machine works before the program's own start.
char keys[16];
size_t keys_pos, keys_len;
bool pc98_keys = true;  // the PC-9801's key codes, else the PC/AT's

// A terminal's sequence for a special key, and what MS-DOS gave for it.
struct SpecialKey {
    const char *seq;      // after ESC
    const char *pc98;     // the PC-9801's codes ("" : none known)
    uint8_t scan;         // the PC/AT's scan code, given after 00h
};

// The PC-9801's MS-DOS gave one code for each cursor key (the console's own
// cursor moves), 1Eh for HOME, 7Fh for DEL and ESC and a letter for f.1 to
// f.10. INS, the ROLL keys (Page Up and Down) and End are given no code here:
// their default codes are not known to the machine.
const SpecialKey SPECIAL[] = {
    {"[A", "\x0b", 0x48}, {"OA", "\x0b", 0x48}, {"[B", "\x0a", 0x50}, {"OB", "\x0a", 0x50},
    {"[C", "\x0c", 0x4D}, {"OC", "\x0c", 0x4D}, {"[D", "\x08", 0x4B}, {"OD", "\x08", 0x4B},
    {"[H", "\x1e", 0x47}, {"OH", "\x1e", 0x47}, {"[1~", "\x1e", 0x47}, {"[7~", "\x1e", 0x47},
    {"[F", "", 0x4F}, {"OF", "", 0x4F}, {"[4~", "", 0x4F}, {"[8~", "", 0x4F},
    {"[2~", "", 0x52}, {"[3~", "\x7f", 0x53}, {"[5~", "", 0x49}, {"[6~", "", 0x51},
    {"OP", "\x1bS", 0x3B}, {"OQ", "\x1bT", 0x3C}, {"OR", "\x1bU", 0x3D}, {"OS", "\x1bV", 0x3E},
    {"[11~", "\x1bS", 0x3B}, {"[12~", "\x1bT", 0x3C}, {"[13~", "\x1bU", 0x3D}, {"[14~", "\x1bV", 0x3E},
    {"[15~", "\x1bW", 0x3F}, {"[17~", "\x1b" "E", 0x40}, {"[18~", "\x1bJ", 0x41}, {"[19~", "\x1bP", 0x42},
    {"[20~", "\x1bQ", 0x43}, {"[21~", "\x1bZ", 0x44},
};

// A terminal's key sequence as the board's MS-DOS gave the key, into out;
// other bytes as they are. The byte count.
size_t translate(const char *in, size_t n, char *out)
{
    if (n < 2 || in[0] != '\x1b') {
        memcpy(out, in, n);
        return n;
    }
    std::string seq(in + 1, n - 1);
    // A modifier (ESC [1;5A) does not change the key.
    size_t semi = seq.find(';');
    if (semi != std::string::npos && seq.size() > semi + 1) {
        char final = seq.back();
        seq = seq.substr(0, semi);
        if (final != '~')
            seq = "[" + std::string(1, final);
        else
            seq += final;
    }
    for (const SpecialKey &k : SPECIAL) {
        if (seq != k.seq)
            continue;
        if (!pc98_keys) {
            out[0] = '\0';
            out[1] = static_cast<char>(k.scan);
            return 2;
        }
        size_t len = strlen(k.pc98);
        memcpy(out, k.pc98, len);
        return len;
    }
    memcpy(out, in, n);
    return n;
}

// The next byte of the keyboard; with wait false, -1 when none has been typed.
int key(bool wait)
{
    if (keys_pos == keys_len) {
        keys_pos = keys_len = 0;
        ssize_t r;
        if (dos_handle_console(0)) {
            char typed[sizeof keys];
            r = console_key(typed, sizeof typed, wait);
            if (r <= 0)  // nothing typed yet, or the terminal hung up
                return wait ? DOS_EOF : -1;
            r = static_cast<ssize_t>(translate(typed, static_cast<size_t>(r), keys));
            if (r == 0)
                return wait ? key(wait) : -1;  // a key with no code
        } else {
            pollfd p{0, POLLIN, 0};
            if (!wait && poll(&p, 1, 0) == 0)
                return -1;  // a pipe with nothing written to it yet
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
    machine_wait();
    uint8_t b = static_cast<uint8_t>(key(true));
    // The system's echo is no change of the screen that makes a wait.
    display_echo(true);
    put(b);
    display_echo(false);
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

}  // namespace

// The run time's console output goes out as function 06h writes it, after
// what the program printed before.
int cputs(const char *s)
{
    machine_sync();
    uint8_t last = 0;
    for (; *s; s++)
        put(last = static_cast<uint8_t>(*s));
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
    machine_sync();
    dos_handle_write(1, text.data(), static_cast<size_t>(n));
    return n;
}

void dosconsole_attach(bool pc98)
{
    keys_pos = keys_len = 0;
    pc98_keys = pc98;
    int_service(0x21, 0x01, key_input_echo, "MS-DOS");
    int_service(0x21, 0x02, char_output, "MS-DOS");
    int_service(0x21, 0x06, direct_io, "MS-DOS");
}
