// The processor's I/O ports: byte input and output, each port dispatched to
// the device that registered it.
#pragma once
#include <cstdint>

using port_reader = uint8_t (*)(uint16_t port);
using port_writer = void (*)(uint16_t port, uint8_t v);

// Registers the handlers of the device owner for one port; either may be
// null. A later registration replaces an earlier one.
void port_map(uint16_t port, port_reader rd, port_writer wr, const char *owner = nullptr);

// The device that answers at port, or null.
const char *port_owner(uint16_t port);

// A port no device answers reads as FFh, as an open bus does; writes to it
// are lost.
uint8_t port_in(uint16_t port);
void port_out(uint16_t port, uint8_t v);

// No port registered.
void port_reset(void);
