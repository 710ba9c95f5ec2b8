/*
 * Hands out offsets in the program's segment from two areas, static data and heap, each by moving
 * a mark upwards; single blocks are never given back.
 */
#include "neardata.h"

#include "core/memory.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The first free byte of each area.
struct State {
    uint32_t static_top = NEAR_STATIC_BASE;
    uint32_t heap_top = NEAR_HEAP_BASE;
};
State st;

}  // namespace

uint16_t near_static(const void *init, size_t n)
{
    // The mark never passes NEAR_HEAP_BASE, so this subtraction cannot wrap.
    if (n > NEAR_HEAP_BASE - st.static_top) {
        fprintf(stderr, "machine: the program's static data does not fit its data segment\n");
        abort();
    }
    auto at = static_cast<uint16_t>(st.static_top);
    uint32_t linear = mem_linear(SEG_PROGRAM, at);
    if (init)
        mem_put(linear, init, n);
    else
        for (size_t i = 0; i < n; i++)
            mem_write8(linear + static_cast<uint32_t>(i), 0);
    st.static_top += static_cast<uint32_t>(n);
    return at;
}

uint16_t near_malloc(size_t n)
{
    // A full heap gives offset 0, the program's null; a block that fits is not cleared.
    if (n > NEAR_HEAP_END - st.heap_top)
        return 0;
    auto at = static_cast<uint16_t>(st.heap_top);
    st.heap_top += static_cast<uint32_t>(n);
    return at;
}

void near_reset(void)
{
    st = State{};
}
