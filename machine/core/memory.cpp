/*
 * Sends each byte access to the handler on top of its 4 KiB page, or to the flat array when there
 * is none. Words and block copies are built from those byte accesses, so a mapped device sees them
 * too. Mapping and unmapping work on a small stack kept for each page.
 */
#include "core/memory.h"

#include "core/reboot.h"

namespace {

constexpr uint32_t PAGE_SHIFT = 12;
constexpr uint32_t PAGES = MEM_SIZE >> PAGE_SHIFT;

struct Handler {
    mem_reader rd;
    mem_writer wr;
    const char *owner;
};

// A page's mappings, the one in use on top; a page with none is plain memory.
constexpr int LAYERS = 3;
struct Page {
    Handler top;
    // Covered mappings, oldest first. With A mapped and then B, under[0] is A, top is B and depth
    // is 2.
    Handler under[LAYERS - 1];
    int depth;
};

uint8_t ram[MEM_SIZE];
Page pages[PAGES];

}  // namespace

uint8_t mem_read8(uint32_t addr)
{
    addr &= MEM_SIZE - 1;
    const Handler &h = pages[addr >> PAGE_SHIFT].top;
    return h.rd ? h.rd(addr) : ram[addr];
}

void mem_write8(uint32_t addr, uint8_t v)
{
    addr &= MEM_SIZE - 1;
    const Handler &h = pages[addr >> PAGE_SHIFT].top;
    if (h.wr)
        h.wr(addr, v);
    else
        ram[addr] = v;
}

uint16_t mem_read16(uint32_t addr)
{
    // The second address is masked afresh, so a word at FFFFFh takes its high byte from address 0.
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

void mem_map(uint32_t base, uint32_t size, mem_reader rd, mem_writer wr, const char *owner)
{
    // Base A0000h with size 20000h covers pages A0h to BFh.
    for (uint32_t p = base >> PAGE_SHIFT; p < (base + size) >> PAGE_SHIFT && p < PAGES; p++) {
        Page &g = pages[p];
        if (g.depth > 0 && g.depth < LAYERS)
            g.under[g.depth - 1] = g.top;
        if (g.depth < LAYERS)
            g.depth++;
        g.top = Handler{rd, wr, owner};
    }
}

void mem_unmap(uint32_t base, uint32_t size, const char *owner)
{
    for (uint32_t p = base >> PAGE_SHIFT; p < (base + size) >> PAGE_SHIFT && p < PAGES; p++) {
        Page &g = pages[p];
        // Owners are compared as pointers, not as text, and only the top mapping is looked at: a
        // device covered by another keeps its place.
        if (g.depth == 0 || g.top.owner != owner)
            continue;
        g.depth--;
        // Depth has already dropped, so going from 2 to 1 brings back under[0].
        g.top = g.depth > 0 ? g.under[g.depth - 1] : Handler{};
    }
}

const char *mem_owner(uint32_t addr)
{
    const Page &g = pages[(addr & (MEM_SIZE - 1)) >> PAGE_SHIFT];
    return g.depth > 0 ? (g.top.owner ? g.top.owner : "?") : nullptr;
}

uint8_t *mem_raw(void)
{
    return ram;
}

void mem_reset(void)
{
    clear_at_reboot<ram>();
    for (Page &g : pages)
        g = Page{};
}
