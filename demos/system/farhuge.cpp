// farhuge: a far and a huge address, each advanced by one byte past offset
// FFFFh.
#include <cstdint>
#include <cstdio>

// A real-mode address: 16-bit segment and offset, naming 16 x segment + offset.
// Both wrap at 10000h, so they are uint16_t.
struct segaddr {
    uint16_t seg;
    uint16_t off;
};

static segaddr farp = {0x1234, 0xFFFF};
static segaddr hugep = {0x1234, 0xFFFF};

// A far address moves its offset only: past FFFFh it wraps to the start of
// its own segment.
static void far_inc(segaddr *p)
{
    p->off = static_cast<uint16_t>(p->off + 1);
}

// A huge address carries into the segment: 1000h paragraphs are 64 KB, so it
// names the next byte.
static void huge_inc(segaddr *p)
{
    p->off = static_cast<uint16_t>(p->off + 1);
    if (p->off == 0)
        p->seg = static_cast<uint16_t>(p->seg + 0x1000);
}

int main(void)
{
    printf("far:  seg=%x off=%x\n", static_cast<unsigned>(farp.seg), static_cast<unsigned>(farp.off));
    far_inc(&farp);
    printf("far:  seg=%x off=%x\n", static_cast<unsigned>(farp.seg), static_cast<unsigned>(farp.off));
    printf("huge: seg=%x off=%x\n", static_cast<unsigned>(hugep.seg), static_cast<unsigned>(hugep.off));
    huge_inc(&hugep);
    printf("huge: seg=%x off=%x\n", static_cast<unsigned>(hugep.seg), static_cast<unsigned>(hugep.off));
    return 0;
}
