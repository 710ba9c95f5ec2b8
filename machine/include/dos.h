// What a program of the suite reaches the machine through: far addresses into
// memory, software interrupts with register sets, and I/O ports, as a DOS C
// compiler's run time gave them.
//
// Every access first writes out what the program has left in its standard
// output, so the console has carried out each clear and cursor move before
// the program's next cell reaches video memory, as on the original machine.
//
// Only this folder is the programs' view of the machine; everything else in
// machine/ is its inside.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>


static_assert(std::endian::native == std::endian::little,
              "the register halves and the far accesses need a little-endian host, like the 8086");

// n bytes at seg:off, the offset wrapping within the segment, to or from the
// host (the far objects below go through these).
void far_get(uint16_t seg, uint16_t off, void *dst, size_t n);
void far_put(uint16_t seg, uint16_t off, const void *src, size_t n);

// ---- Register sets ---------------------------------------------------------

struct WORDREGS {
    uint16_t ax, bx, cx, dx, si, di;
    uint16_t cflag;  // carry after the call: 1 or 0
    uint16_t flags;
};

struct BYTEREGS {
    uint8_t al, ah, bl, bh, cl, ch, dl, dh;
};

// AX with its halves AL and AH, and so on. GCC defines reading a union through
// another member than the one last written (the bytes are reinterpreted), and
// the layout puts AL in the low byte of AX as on the 8086.
union REGS {
    WORDREGS x;
    BYTEREGS h;
};

struct SREGS {
    uint16_t es, cs, ss, ds;
};

// Raises interrupt n with the registers of in; out receives them as the
// interrupt leaves them (in and out may be the same set). DS and ES are the
// program's own for int86 and intdos, those of seg for int86x and intdosx,
// which seg receives back. The result is AX, as a 16-bit int.
int int86(int n, const REGS *in, REGS *out);
int int86x(int n, const REGS *in, REGS *out, SREGS *seg);

// The MS-DOS call, interrupt 21h.
int intdos(const REGS *in, REGS *out);
int intdosx(const REGS *in, REGS *out, SREGS *seg);

// The program's own segment registers.
void segread(SREGS *seg);

// ---- Far addresses ---------------------------------------------------------

template <class T> class far_ptr;

// The object a far address names: reading and writing it goes to the
// machine's memory, byte by byte from the lowest address, low byte first.
// Like the 8086, a value that runs past offset FFFFh goes on at offset 0 of
// the same segment.
template <class T> class far_ref {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    far_ref(uint16_t seg, uint16_t off) : seg_(seg), off_(off) {}

    operator T() const
    {
        T v;
        far_get(seg_, off_, &v, sizeof v);
        return v;
    }

    const far_ref &operator=(T v) const
    {
        far_put(seg_, off_, &v, sizeof v);
        return *this;
    }

    // One far object assigned to another copies the value.
    const far_ref &operator=(const far_ref &o) const { return *this = static_cast<T>(o); }

    template <class U> const far_ref &operator+=(U v) const { return *this = static_cast<T>(static_cast<T>(*this) + v); }
    template <class U> const far_ref &operator-=(U v) const { return *this = static_cast<T>(static_cast<T>(*this) - v); }
    template <class U> const far_ref &operator|=(U v) const { return *this = static_cast<T>(static_cast<T>(*this) | v); }
    template <class U> const far_ref &operator&=(U v) const { return *this = static_cast<T>(static_cast<T>(*this) & v); }
    template <class U> const far_ref &operator^=(U v) const { return *this = static_cast<T>(static_cast<T>(*this) ^ v); }

    far_ptr<T> operator&() const { return far_ptr<T>(seg_, off_); }

private:
    uint16_t seg_, off_;
};

// A far address of something of type T: a segment and an offset. Arithmetic
// moves the offset alone, modulo 10000h; the segment never changes.
template <class T> class far_ptr {
public:
    uint16_t seg = 0;
    uint16_t off = 0;

    constexpr far_ptr() = default;
    constexpr far_ptr(uint16_t s, uint16_t o) : seg(s), off(o) {}
    // From an untyped far address (as MK_FP makes), as C converts a void pointer.
    constexpr far_ptr(far_ptr<void> p);
    template <class U>
        requires(!std::is_void_v<U> && !std::is_same_v<U, T>)
    constexpr explicit far_ptr(far_ptr<U> p) : seg(p.seg), off(p.off) {}

    far_ref<T> operator*() const { return far_ref<T>(seg, off); }
    far_ref<T> operator[](long i) const { return *(*this + i); }

    far_ptr operator+(long i) const
    {
        return far_ptr(seg, static_cast<uint16_t>(off + static_cast<unsigned long>(i) * sizeof(T)));
    }
    far_ptr operator-(long i) const
    {
        return far_ptr(seg, static_cast<uint16_t>(off - static_cast<unsigned long>(i) * sizeof(T)));
    }
    // Elements between two addresses of one segment.
    long operator-(far_ptr o) const { return static_cast<int16_t>(off - o.off) / static_cast<long>(sizeof(T)); }
    far_ptr &operator+=(long i) { return *this = *this + i; }
    far_ptr &operator-=(long i) { return *this = *this - i; }
    far_ptr &operator++() { return *this += 1; }
    far_ptr &operator--() { return *this -= 1; }
    far_ptr operator++(int) { far_ptr p = *this; *this += 1; return p; }
    far_ptr operator--(int) { far_ptr p = *this; *this -= 1; return p; }
    bool operator==(const far_ptr &o) const = default;
};

template <> class far_ptr<void> {
public:
    uint16_t seg = 0;
    uint16_t off = 0;

    constexpr far_ptr() = default;
    constexpr far_ptr(uint16_t s, uint16_t o) : seg(s), off(o) {}
    template <class U> constexpr far_ptr(far_ptr<U> p) : seg(p.seg), off(p.off) {}
    bool operator==(const far_ptr &o) const = default;
};

template <class T> constexpr far_ptr<T>::far_ptr(far_ptr<void> p) : seg(p.seg), off(p.off) {}

// The far address seg:off.
constexpr far_ptr<void> MK_FP(uint16_t seg, uint16_t off) { return far_ptr<void>(seg, off); }
template <class T> constexpr uint16_t FP_SEG(far_ptr<T> p) { return p.seg; }
template <class T> constexpr uint16_t FP_OFF(far_ptr<T> p) { return p.off; }

// Copies n bytes from srcseg:srcoff to dstseg:dstoff, first byte first; each
// offset wraps within its segment.
void movedata(uint16_t srcseg, uint16_t srcoff, uint16_t dstseg, uint16_t dstoff, size_t n);
