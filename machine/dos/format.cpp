// printf's formatting for the formats the report programs print every line
// with: texts and whole numbers in columns. Each line's printf costs more
// than the rest of the line's work; these few conversions, written out
// here, cost a fraction of it, and give the same bytes. Anything else goes
// to the C library.
#include "dos/format.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// The bytes go out one by one: the texts of a report line are a few bytes
// each, where a call of memcpy or strchr costs more than the copy. In DOS
// form every LF goes out as CR LF; len counts the bytes printf counts.
struct Out {
    char *p, *end;
    bool dos;
    bool full = false;
    size_t len = 0;

    void put(char c)
    {
        if (dos && c == '\n') {
            if (end - p < 2) {
                full = true;
                return;
            }
            *p++ = '\r';
        } else if (p == end) {
            full = true;
            return;
        }
        *p++ = c;
        len++;
    }
    void put(const char *s, size_t n)
    {
        for (size_t i = 0; i < n && !full; i++)
            put(s[i]);
    }
    void pad(size_t n)
    {
        if (n > static_cast<size_t>(end - p)) {
            full = true;
            return;
        }
        for (size_t i = 0; i < n; i++)
            *p++ = ' ';
        len += n;
    }
    // s in a column of width, to the left or to the right.
    void column(const char *s, size_t n, size_t width, bool left)
    {
        size_t fill = width > n ? width - n : 0;
        if (!left)
            pad(fill);
        put(s, n);
        if (left)
            pad(fill);
    }
};

// The decimal digits of v, with a minus sign before them when neg.
size_t decimal(char *end, uint64_t v, bool neg)
{
    char *p = end;
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    if (neg)
        *--p = '-';
    return static_cast<size_t>(end - p);
}

int format(Out &o, const char *fmt, va_list ap)
{
    for (const char *f = fmt; *f;) {
        if (*f != '%') {
            o.put(*f++);
            if (o.full)
                return -2;
            continue;
        }
        f++;
        bool left = false;
        if (*f == '-') {
            left = true;
            f++;
        }
        size_t width = 0;
        while (*f >= '0' && *f <= '9') {
            width = width * 10 + static_cast<size_t>(*f++ - '0');
            if (width > 1000)
                return -1;
        }
        // Only "%.f" and "%.0f" take a precision here.
        bool point = false;
        if (*f == '.') {
            point = true;
            f++;
            if (*f == '0')
                f++;
            if (*f != 'f')
                return -1;
        }
        char num[32];
        switch (*f++) {
        case '%':
            if (left || width || point)
                return -1;
            o.put('%');
            break;
        case 's': {
            const char *s = va_arg(ap, const char *);
            if (!s)
                return -1;  // the C library's "(null)"
            o.column(s, strlen(s), width, left);
            break;
        }
        case 'd': {
            int v = va_arg(ap, int);
            int64_t w = v;
            size_t n = decimal(num + sizeof num, static_cast<uint64_t>(w < 0 ? -w : w), w < 0);
            o.column(num + sizeof num - n, n, width, left);
            break;
        }
        case 'f': {
            if (!point)
                return -1;
            double v = va_arg(ap, double);
            // Brought to the nearest whole number, a half to the even one,
            // as printf rounds; the sign stays, also on a zero.
            if (!std::isfinite(v) || std::fabs(v) >= 1e18)
                return -1;
            double r = std::nearbyint(std::fabs(v));
            size_t n = decimal(num + sizeof num, static_cast<uint64_t>(r), std::signbit(v));
            o.column(num + sizeof num - n, n, width, left);
            break;
        }
        default:
            return -1;
        }
        if (o.full)
            return -2;
    }
    return static_cast<int>(o.len);
}

}  // namespace

int dos_format(char *out, size_t cap, const char *fmt, va_list ap)
{
    Out o{out, out + cap, false};
    int n = format(o, fmt, ap);
    return n < 0 ? -1 : n;
}

int dos_format_dos(char *out, size_t cap, const char *fmt, va_list ap, size_t *stored)
{
    Out o{out, out + cap, true};
    int n = format(o, fmt, ap);
    *stored = static_cast<size_t>(o.p - out);
    return n;
}
