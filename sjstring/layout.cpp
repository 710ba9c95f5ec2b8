// Layout operations. Only strlenset minds double-byte characters; the others
// count bytes.
#include <string.h>

#include "len16.h"
#include "sjstring.h"

char strleft_buf[256];

/* strlenset */

void strlenset(char *s, int16_t n)
{
    int16_t L = len16(s);
    if (L < n) {
        memset(s + L, ' ', n - L);
        s[n] = '\0';
        return;
    }
    if (n < 0)
        return;
    if (kanjichk(s, n - 1) == 1)  // the cut would take this character's second byte
        s[n - 1] = ' ';
    s[n] = '\0';
}

/* strins */

char *strins(char *dst, const char *src)
{
    size_t k = strlen(src);
    memmove(dst + k, dst, strlen(dst) + 1);
    memcpy(dst, src, k);
    return dst;
}

/* strleft */

// A negative n takes nothing.
char *strleft(const char *s, int16_t n)
{
    int16_t i;
    if (n > 255)
        n = 255;
    for (i = 0; i < n && s[i]; i++)
        strleft_buf[i] = s[i];
    strleft_buf[i] = '\0';
    return strleft_buf;
}

/* strright */

char *strright(const char *s, int16_t n)
{
    // Compared unsigned: a negative n is a huge width and gives all of s.
    uint16_t L = len16(s), w = n;
    return (char *)(L > w ? s + (L - w) : s);
}

/* centering */

void centering(char *s, int16_t w)
{
    delspc(s, DELSPC_BOTH);
    int16_t L = len16(s);
    if (L < w) {
        textopen(s, (w - L) / 2);
        strlenset(s, w);
    }
}

/* flushleft */

void flushleft(char *s, int16_t w)
{
    delspc(s, DELSPC_BOTH);
    if (len16(s) < w)
        strlenset(s, w);
}

/* flushright */

void flushright(char *s, int16_t w)
{
    delspc(s, DELSPC_BOTH);
    int16_t L = len16(s);
    if (L < w)
        textopen(s, w - L);
}

/* textopen */

// A negative n would move the string in front of itself: it changes nothing.
void textopen(char *s, int16_t n)
{
    if (n <= 0)
        return;
    memmove(s + n, s, strlen(s) + 1);
    memset(s, ' ', n);
}

/* textpack */

// A negative n would copy from in front of the string: it changes nothing.
void textpack(char *s, int16_t n)
{
    if (n <= 0)
        return;
    if (len16(s) < n) {
        s[0] = '\0';
        return;
    }
    memmove(s, s + n, strlen(s + n) + 1);
}
