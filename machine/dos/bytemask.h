// The DOS streams find line ends 16 bytes at a time: bit i of a mask stands
// for byte i. The vector form is portable (GCC's vector extensions); the
// plain form is the same thing byte by byte, built instead when the build
// turns the vector paths off (PLAIN_PATHS), and the fuzz target holds the
// two to one result.
#pragma once
#include <cstdint>
#include <cstring>

// Bit i set where p[i] is c, for the 16 bytes at p.
inline uint32_t bytemask_plain(const char *p, char c)
{
    uint32_t m = 0;
    for (int i = 0; i < 16; i++)
        m |= static_cast<uint32_t>(p[i] == c) << i;
    return m;
}

#if !defined(PLAIN_PATHS) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
inline uint32_t bytemask(const char *p, char c)
{
    typedef char v16 __attribute__((vector_size(16)));
    v16 v;
    memcpy(&v, p, 16);
    v16 eq = v == c;  // 0xFF or 0 per byte
    // Each half to 8 bits: byte i keeps bit i, and the product adds the
    // bytes up into the top byte without a carry.
    uint64_t lo, hi;
    memcpy(&lo, &eq, 8);
    memcpy(&hi, reinterpret_cast<const char *>(&eq) + 8, 8);
    const uint64_t bits = 0x8040201008040201ull, sum = 0x0101010101010101ull;
    return static_cast<uint32_t>(((lo & bits) * sum) >> 56 | ((hi & bits) * sum) >> 56 << 8);
}
#else
inline uint32_t bytemask(const char *p, char c)
{
    return bytemask_plain(p, c);
}
#endif
