// The splitter reads a line 16 bytes at a time into bit masks, bit i for
// byte i: its white space (blank, tab, LF), the byte that ends a field, and
// NUL, where the line ends. The vector form is portable (GCC's vector
// extensions); the plain form is the same thing byte by byte, built instead
// when the build turns the vector paths off (PLAIN_PATHS), and the fuzz
// target holds the two to one result.
#pragma once
#include <cstdint>
#include <cstring>

struct LineMask {
    uint32_t white, stop, nul;
};

inline LineMask linemask_plain(const char *p, char stop)
{
    LineMask m{0, 0, 0};
    for (int i = 0; i < 16; i++) {
        m.white |= static_cast<uint32_t>(p[i] == ' ' || p[i] == '\t' || p[i] == '\n') << i;
        m.stop |= static_cast<uint32_t>(p[i] == stop) << i;
        m.nul |= static_cast<uint32_t>(p[i] == '\0') << i;
    }
    return m;
}

#if !defined(PLAIN_PATHS) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
typedef char linemask_v16 __attribute__((vector_size(16)));

// 16 bytes of 0xFF or 0 to 16 bits: each half to 8, byte i keeping bit i,
// and the product adds the bytes up into the top byte without a carry.
inline uint32_t linemask_bits(linemask_v16 eq)
{
    uint64_t lo, hi;
    memcpy(&lo, &eq, 8);
    memcpy(&hi, reinterpret_cast<const char *>(&eq) + 8, 8);
    const uint64_t bits = 0x8040201008040201ull, sum = 0x0101010101010101ull;
    return static_cast<uint32_t>(((lo & bits) * sum) >> 56 | ((hi & bits) * sum) >> 56 << 8);
}

inline LineMask linemask(const char *p, char stop)
{
    linemask_v16 v;
    memcpy(&v, p, 16);
    return {linemask_bits((v == ' ') | (v == '\t') | (v == '\n')), linemask_bits(v == stop),
            linemask_bits(v == 0)};
}
#else
inline LineMask linemask(const char *p, char stop)
{
    return linemask_plain(p, stop);
}
#endif
