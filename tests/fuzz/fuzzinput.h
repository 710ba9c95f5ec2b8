// Taking a fuzz input apart, and strings held in heap blocks of exactly the
// room an operation may use, so that the sanitizers catch any byte read or
// written past it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The input read front to back: single bytes and 16-bit numbers for the
// arguments, then strings, each up to the next NUL (a string of the library
// ends at its NUL anyway, so nothing is lost by cutting there).
struct FuzzInput {
    const uint8_t *p;
    size_t n;

    FuzzInput(const uint8_t *data, size_t size) : p(data), n(size) {}

    uint8_t byte()
    {
        if (n == 0)
            return 0;
        n--;
        return *p++;
    }

    int16_t i16()
    {
        uint16_t lo = byte();
        uint16_t hi = byte();
        return static_cast<int16_t>(lo | hi << 8);
    }

    std::string str()
    {
        const uint8_t *e = static_cast<const uint8_t *>(memchr(p, 0, n));
        size_t k = e ? static_cast<size_t>(e - p) : n;
        std::string s(reinterpret_cast<const char *>(p), k);
        p += k;
        n -= k;
        if (n > 0) {  // the NUL
            p++;
            n--;
        }
        return s;
    }

    std::string rest()
    {
        std::string s(reinterpret_cast<const char *>(p), n);
        p += n;
        n = 0;
        return s.substr(0, s.find('\0'));
    }
};

// A string in a block of max(room, its length + 1) bytes, the rest of the
// block zero.
struct Room {
    char *p;
    size_t size;

    Room(const std::string &s, size_t room)
    {
        size = room > s.size() + 1 ? room : s.size() + 1;
        p = new char[size];
        memset(p, 0, size);
        memcpy(p, s.data(), s.size());
    }
    ~Room() { delete[] p; }
    Room(const Room &) = delete;
    Room &operator=(const Room &) = delete;

    char *get() { return p; }
    // The string now in the block; a missing NUL would be a finding.
    std::string str() const
    {
        const char *e = static_cast<const char *>(memchr(p, 0, size));
        return e ? std::string(p, static_cast<size_t>(e - p)) : std::string("\x01<no NUL>");
    }
    bool has_nul() const { return memchr(p, 0, size) != nullptr; }
};

// Shift-JIS first bytes and white space, as the string library defines them.
inline bool lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
}

inline bool white(unsigned char b)
{
    return b == ' ' || b == '\t' || b == '\n';
}

// The class of every byte of s by the walk from offset 0: 0 single, 1 first,
// 2 second byte.
inline std::vector<int> classes(const std::string &s)
{
    std::vector<int> c(s.size());
    int state = 0;
    for (size_t i = 0; i < s.size(); i++) {
        state = state == 1 ? 2 : lead(static_cast<unsigned char>(s[i])) ? 1 : 0;
        c[i] = state;
    }
    return c;
}
