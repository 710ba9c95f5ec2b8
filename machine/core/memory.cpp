#include "core/memory.h"

#include <cstring>

namespace {

constexpr uint32_t PAGE_SHIFT = 12;
constexpr uint32_t PAGES = MEM_SIZE >> PAGE_SHIFT;

struct Handler {
    mem_reader rd;
    mem_writer wr;
};

uint8_t ram[MEM_SIZE];
Handler pages[PAGES];  // a page with neither handler is plain memory

}  // namespace

uint8_t mem_read8(uint32_t addr)
{
    addr &= MEM_SIZE - 1;
    const Handler &h = pages[addr >> PAGE_SHIFT];
    return h.rd ? h.rd(addr) : ram[addr];
}

void mem_write8(uint32_t addr, uint8_t v)
{
    addr &= MEM_SIZE - 1;
    const Handler &h = pages[addr >> PAGE_SHIFT];
    if (h.wr)
        h.wr(addr, v);
    else
        ram[addr] = v;
}

uint16_t mem_read16(uint32_t addr)
{
    return static_cast<uint16_t>(mem_read8(addr) | mem_read8(addr + 1) << 8);
}

void mem_write16(uint32_t addr, uint16_t v)
{
    mem_write8(addr, static_cast<uint8_t>(v));
    mem_write8(addr + 1, static_cast<uint8_t>(v >> 8));
}

void mem_put(uint32_t dst, const void *src, size_t n)
{
    const auto *s = static_cast<const uint8_t *>(src);
    for (size_t i = 0; i < n; i++)
        mem_write8(dst + static_cast<uint32_t>(i), s[i]);
}

void mem_get(void *dst, uint32_t src, size_t n)
{
    auto *d = static_cast<uint8_t *>(dst);
    for (size_t i = 0; i < n; i++)
        d[i] = mem_read8(src + static_cast<uint32_t>(i));
}

void mem_copy(uint32_t dst, uint32_t src, size_t n)
{
    for (size_t i = 0; i < n; i++)
        mem_write8(dst + static_cast<uint32_t>(i), mem_read8(src + static_cast<uint32_t>(i)));
}

void mem_map(uint32_t base, uint32_t size, mem_reader rd, mem_writer wr)
{
    for (uint32_t p = base >> PAGE_SHIFT; p < (base + size) >> PAGE_SHIFT && p < PAGES; p++)
        pages[p] = Handler{rd, wr};
}

void mem_unmap(uint32_t base, uint32_t size)
{
    mem_map(base, size, nullptr, nullptr);
}

uint8_t *mem_raw(void)
{
    return ram;
}

void mem_reset(void)
{
    // Static storage starts out zero: clearing it at the first boot would
    // only make all of it resident, which every program would pay for.
    static bool booted;
    if (booted)
        memset(ram, 0, sizeof ram);
    booted = true;
    for (Handler &h : pages)
        h = Handler{nullptr, nullptr};
}
