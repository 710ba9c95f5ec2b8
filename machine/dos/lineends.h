// The line ends of DOS text streams: CR LF read as LF, LF written as CR LF.
// The fast forms move the text from one LF to the next with the C library's
// memchr and memcpy, which search and copy many bytes at a step on every
// processor; the plain forms go byte by byte. The build with the vector
// paths off (PLAIN_PATHS) uses the plain forms, and the fuzz target holds
// each fast form to its plain one.
#pragma once
#include <cstddef>
#include <cstring>

// Moves n bytes from src to dst with every CR LF pair made LF; a CR at the
// very end is moved as well unless held is given, which it then sets.
// Returns the bytes stored. dst may be src or lie before it.
inline size_t from_crlf_plain(char *dst, const char *src, size_t n, bool *held)
{
    size_t w = 0;
    for (size_t i = 0; i < n; i++) {
        if (src[i] != '\r' || (i + 1 < n && src[i + 1] != '\n')) {
            dst[w++] = src[i];  // a lone CR is kept
        } else if (i + 1 == n) {
            if (held)
                *held = true;  // decide when the next byte comes
            else
                dst[w++] = '\r';
        }
    }
    return w;
}

// Stores the DOS form of src (every LF as CR LF) into dst, as much of it as
// fits in room; *taken is set to the bytes of src used. Returns the bytes
// stored.
inline size_t to_crlf_plain(char *dst, size_t room, const char *src, size_t n, size_t *taken)
{
    size_t o = 0, i = 0;
    for (; i < n; i++) {
        bool lf = src[i] == '\n';
        if (room - o < 1u + lf)
            break;
        if (lf)
            dst[o++] = '\r';
        dst[o++] = src[i];
    }
    *taken = i;
    return o;
}

// A stream's read converts in its own buffer: the n bytes stand CRLF_GAP
// bytes after dst, and CRLF_GAP bytes after them may be read (their values
// do not matter). from_crlf_gap converts them into dst as from_crlf does.
constexpr size_t CRLF_GAP = 32;

#if defined(PLAIN_PATHS)
inline size_t from_crlf(char *dst, const char *src, size_t n, bool *held)
{
    return from_crlf_plain(dst, src, n, held);
}

inline size_t from_crlf_gap(char *dst, size_t n, bool *held)
{
    return from_crlf_plain(dst, dst + CRLF_GAP, n, held);
}

inline size_t to_crlf(char *dst, size_t room, const char *src, size_t n, size_t *taken)
{
    return to_crlf_plain(dst, room, src, n, taken);
}
#else
// Only a CR just before an LF goes, so the text moves from LF to LF: one
// search and one move a line. move(dst, src, k) moves a line's k bytes.
template <class Move>
inline size_t crlf_lines(char *dst, const char *src, size_t n, bool *held, Move move)
{
    size_t w = 0, i = 0;
    while (const char *lf = static_cast<const char *>(memchr(src + i, '\n', n - i))) {
        size_t j = static_cast<size_t>(lf - src);
        bool pair = j > i && src[j - 1] == '\r';
        size_t k = j - i + 1 - pair;
        move(dst + w, src + i, k);
        w += k;
        dst[w - 1] = '\n';  // over the pair's CR
        i = j + 1;
    }
    size_t k = n - i;
    if (k > 0 && src[n - 1] == '\r' && held) {
        *held = true;
        k--;
    }
    memmove(dst + w, src + i, k);
    return w + k;
}

inline size_t from_crlf(char *dst, const char *src, size_t n, bool *held)
{
    return crlf_lines(dst, src, n, held, [](char *d, const char *s, size_t k) { memmove(d, s, k); });
}

// As from_crlf, each line moved in blocks of 32 bytes rather than by
// memmove, whose choice among the lengths of short lines costs more than
// the move: the gap keeps every block behind the bytes still to be read.
inline size_t from_crlf_gap(char *dst, size_t n, bool *held)
{
    return crlf_lines(dst, dst + CRLF_GAP, n, held, [](char *d, const char *s, size_t k) {
        for (size_t c = 0; c < k; c += 32)
            memcpy(d + c, s + c, 32);
    });
}

// The bytes up to each LF in one move: a line written holds its LF at the
// end or none.
inline size_t to_crlf(char *dst, size_t room, const char *src, size_t n, size_t *taken)
{
    size_t o = 0, i = 0;
    while (i < n) {
        const char *lf = static_cast<const char *>(memchr(src + i, '\n', n - i));
        size_t k = lf ? static_cast<size_t>(lf - (src + i)) : n - i;
        bool cut = k > room - o;
        if (cut)
            k = room - o;
        memcpy(dst + o, src + i, k);
        o += k;
        i += k;
        if (cut || !lf || room - o < 2)
            break;
        dst[o++] = '\r';
        dst[o++] = '\n';
        i++;
    }
    *taken = i;
    return o;
}
#endif
