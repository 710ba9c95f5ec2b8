#include "core/interrupt.h"

#include "core/memory.h"
#include "core/reboot.h"
#include "host/note.h"

namespace {

constexpr uint16_t IRET_OFF = 0x0000;      // F000:0000, the IRET of unused vectors
constexpr uint16_t SERVICE_OFF = 0x1000;   // F000:1000 + 4n, the entry of service n

// The machine runs before the program's own start, so its state is plain
// data that needs no constructor.
struct Routine {
    uint32_t at;      // linear address
    int_routine fn;   // a routine of its own, or
    int service;      // the entry of a service interrupt (-1: none)
};

constexpr int MAX_ROUTINES = 128;
struct State {
    Routine routines[MAX_ROUTINES];
    int n_routines;
    bool noted[256];                   // a vector without a routine, told once
};
State st;

// The service functions, cleared apart from the rest (core/reboot.h).
int_routine services[256][256];        // [interrupt][AH]
const char *owners[256][256];          // who registered each of them

Routine *find(uint32_t at)
{
    for (int i = 0; i < st.n_routines; i++)
        if (st.routines[i].at == at)
            return &st.routines[i];
    return nullptr;
}

void add(uint32_t at, int_routine fn, int service)
{
    Routine *r = find(at);
    if (!r) {
        if (st.n_routines == MAX_ROUTINES) {
            machine_note("no room for a routine at %05Xh", at);
            return;
        }
        r = &st.routines[st.n_routines++];
    }
    *r = Routine{at, fn, service};
}

void run_service(int n, Cpu &cpu)
{
    if (int_routine fn = services[n][reg_hi(cpu.ax)])
        fn(cpu);
}

}  // namespace

void int_reset(void)
{
    st = State{};
    clear_at_reboot<services, owners>();
    mem_write8(mem_linear(SEG_ROM, IRET_OFF), OP_IRET);
    for (int n = 0; n < 256; n++)
        int_set_vector(static_cast<uint8_t>(n), SEG_ROM, IRET_OFF);
}

void int_set_vector(uint8_t n, uint16_t seg, uint16_t off)
{
    mem_write16(mem_linear(SEG_IVT, static_cast<uint16_t>(4 * n)), off);
    mem_write16(mem_linear(SEG_IVT, static_cast<uint16_t>(4 * n + 2)), seg);
}

void int_get_vector(uint8_t n, uint16_t *seg, uint16_t *off)
{
    *off = mem_read16(mem_linear(SEG_IVT, static_cast<uint16_t>(4 * n)));
    *seg = mem_read16(mem_linear(SEG_IVT, static_cast<uint16_t>(4 * n + 2)));
}

void rom_routine(uint16_t seg, uint16_t off, int_routine fn)
{
    add(mem_linear(seg, off), fn, -1);
}

void int_service(uint8_t n, uint8_t ah, int_routine fn, const char *owner)
{
    owners[n][ah] = fn ? (owner ? owner : "?") : nullptr;
    uint16_t entry = static_cast<uint16_t>(SERVICE_OFF + 4 * n);
    uint32_t at = mem_linear(SEG_ROM, entry);
    if (!find(at)) {
        add(at, nullptr, n);
        int_set_vector(n, SEG_ROM, entry);
    }
    services[n][ah] = fn;
}

const char *int_service_owner(uint8_t n, uint8_t ah)
{
    return owners[n][ah];
}

void int_raise(uint8_t n, Cpu &cpu)
{
    uint16_t seg, off;
    int_get_vector(n, &seg, &off);
    uint32_t at = mem_linear(seg, off);
    if (Routine *r = find(at)) {
        if (r->fn)
            r->fn(cpu);
        else
            run_service(r->service, cpu);
        return;
    }
    if (mem_read8(at) == OP_IRET)
        return;
    // Code of the program's own: this machine runs no processor instructions.
    if (!st.noted[n]) {
        st.noted[n] = true;
        machine_note("int %02Xh leads to %04X:%04X, where no routine of the machine lies", n, seg, off);
    }
}
