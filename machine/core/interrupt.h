// Software interrupts: the vector table at 0000:0000 and the routines of the
// machine that vectors lead to.
//
// A call takes its vector from the table in memory, so a program that writes
// a vector itself sends later calls where it points. There the machine finds
// one of its own routines (a BIOS or DOS service, or a ROM routine such as a
// graphics BIOS entry), or a one-byte IRET (CFh), which returns at once.
#pragma once
#include <cstdint>

// The processor's registers as an interrupt routine sees and leaves them.
struct Cpu {
    uint16_t ax, bx, cx, dx, si, di, ds, es;
    uint16_t flags;
};

constexpr uint16_t FLAG_CF = 0x0001;  // carry: the usual sign of a failed service
constexpr uint8_t OP_IRET = 0xCF;

inline uint8_t reg_hi(uint16_t r) { return static_cast<uint8_t>(r >> 8); }
inline uint8_t reg_lo(uint16_t r) { return static_cast<uint8_t>(r); }
inline void set_lo(uint16_t &r, uint8_t v) { r = static_cast<uint16_t>((r & 0xFF00) | v); }

using int_routine = void (*)(Cpu &cpu);

// Empties the machine's routines and points every vector at the ROM's IRET.
void int_reset(void);

// The vector of interrupt n, as the table in memory holds it.
void int_set_vector(uint8_t n, uint16_t seg, uint16_t off);
void int_get_vector(uint8_t n, uint16_t *seg, uint16_t *off);

// A routine of the machine at seg:off (a ROM entry). A vector or a call that
// leads there runs fn.
void rom_routine(uint16_t seg, uint16_t off, int_routine fn);

// One function (by AH) of a service interrupt such as 10h, 18h or 21h. The
// first function registered for n places the machine's entry for service n in
// ROM and points vector n at it; the entry runs the function that AH names
// and leaves every register as it is for an AH with no function.
void int_service(uint8_t n, uint8_t ah, int_routine fn, const char *owner = nullptr);

// The device or service whose function AH = ah of interrupt n is, or null.
const char *int_service_owner(uint8_t n, uint8_t ah);

// Raises interrupt n with the registers in cpu, which receive the registers
// as the routine leaves them.
void int_raise(uint8_t n, Cpu &cpu);
