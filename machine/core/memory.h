// The machine's memory: the 1 MiB real-mode address space as one flat array.
//
// An address is a segment and an offset, naming the linear address
// 16 x segment + offset; past FFFFFh it wraps to 0, as on the 8086. A device
// that lives in the address space (text memory, video buffers, planar video
// memory) maps its range and then sees every access to it; everything else is
// plain memory.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint32_t MEM_SIZE = 0x100000;

// Where things lie in the address space.
constexpr uint16_t SEG_IVT = 0x0000;        // interrupt vector table, 256 x 4 bytes
constexpr uint16_t SEG_PROGRAM = 0x1000;    // the program's code, data and stack segment
constexpr uint16_t SEG_TEXT98 = 0xA000;     // PC-9801 text memory: character codes
constexpr uint16_t SEG_ATTR98 = 0xA200;     // PC-9801 text memory: attributes
constexpr uint16_t SEG_COLORTEXT = 0xB800;  // PC colour text memory, the DOS/V video buffer
constexpr uint16_t SEG_ROM = 0xF000;        // the machine's own ROM routines

// The linear address of seg:off.
constexpr uint32_t mem_linear(uint16_t seg, uint16_t off)
{
    return ((static_cast<uint32_t>(seg) << 4) + off) & (MEM_SIZE - 1);
}

// Byte and word access at a linear address. A word is two bytes, low byte
// first; its second byte lies at the next linear address.
uint8_t mem_read8(uint32_t addr);
void mem_write8(uint32_t addr, uint8_t v);
uint16_t mem_read16(uint32_t addr);
void mem_write16(uint32_t addr, uint16_t v);

// Copies between the address space and the host, byte by byte, first byte
// first, so devices see each access. Linear addresses advance and wrap at
// 1 MiB.
void mem_put(uint32_t dst, const void *src, size_t n);
void mem_get(void *dst, uint32_t src, size_t n);

// A device's handlers for its range. A null reader leaves reads to the plain
// memory under the range; the writer must store the byte itself (mem_raw).
using mem_reader = uint8_t (*)(uint32_t addr);
using mem_writer = void (*)(uint32_t addr, uint8_t v);

// Maps [base, base + size) to the device owner. Ranges go by 4 KiB pages:
// base and size must be multiples of 1000h. A later mapping lies over an
// earlier one; unmapping gives back what lay under it, so a device that
// maps a window for a while (the VGA in a graphics mode) takes nothing from
// another for good.
void mem_map(uint32_t base, uint32_t size, mem_reader rd, mem_writer wr, const char *owner = nullptr);
void mem_unmap(uint32_t base, uint32_t size, const char *owner = nullptr);

// The device that answers at addr, or null for plain memory.
const char *mem_owner(uint32_t addr);

// The plain memory itself, for devices that keep their contents in it and for
// tests that look into the machine. Accesses here bypass every handler.
uint8_t *mem_raw(void);

// All memory to zero and no device mapped.
void mem_reset(void);
