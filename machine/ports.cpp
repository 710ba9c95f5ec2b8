/*
 * Routes port accesses to the handlers registered for each port number; mapping a port again
 * replaces its handlers.
 */
#include "ports.h"

#include <unordered_map>

namespace {

struct Port {
    port_reader rd;
    port_writer wr;
};

std::unordered_map<uint16_t, Port> ports;

}  // namespace

void port_map(uint16_t port, port_reader rd, port_writer wr)
{
    ports[port] = Port{rd, wr};
}

uint8_t port_in(uint16_t port)
{
    auto p = ports.find(port);
    // An unmapped port, or one without a reader, gives FFh.
    return p != ports.end() && p->second.rd ? p->second.rd(port) : 0xFF;
}

void port_out(uint16_t port, uint8_t v)
{
    auto p = ports.find(port);
    if (p != ports.end() && p->second.wr)
        p->second.wr(port, v);
}

void port_reset(void)
{
    ports.clear();
}
