/*
 * Looks up each port's handlers in a table with an entry for every 16-bit number, so no index
 * needs a range check.
 */
#include "core/ports.h"

#include "core/reboot.h"

namespace {

struct Port {
    port_reader rd;
    port_writer wr;
    const char *owner;
};

Port ports[0x10000];  // plain data: the machine runs before the program's own start

}  // namespace

void port_map(uint16_t port, port_reader rd, port_writer wr, const char *owner)
{
    // An unnamed device gets "?", so a null owner means that nothing is registered.
    ports[port] = Port{rd, wr, owner ? owner : "?"};
}

const char *port_owner(uint16_t port)
{
    return ports[port].owner;
}

uint8_t port_in(uint16_t port)
{
    return ports[port].rd ? ports[port].rd(port) : 0xFF;
}

void port_out(uint16_t port, uint8_t v)
{
    if (ports[port].wr)
        ports[port].wr(port, v);
}

void port_reset(void)
{
    clear_at_reboot<ports>();
}
