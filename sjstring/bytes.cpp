// Shift-JIS byte classes and white space.
#include <string.h>

#include "len16.h"
#include "sjstring.h"

static int white(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

/* sjis_lead */

int16_t sjis_lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc);
}

/* kanjichk */

// The class of a byte depends on every byte before it, so walk from 0.
int16_t kanjichk(const char *s, int16_t i)
{
    if (i < 0 || len16(s) <= i)
        return -1;
    int16_t state = 0;
    for (int j = 0; j <= i; j++)
        state = state == 1 ? 2 : sjis_lead(s[j]);
    return state;
}

/* topchar */

int16_t topchar(const char *s)
{
    while (white(*s))
        s++;
    return (unsigned char)*s;
}

/* lastchar */

int16_t lastchar(const char *s)
{
    size_t n = strlen(s);
    while (n > 0 && white(s[n - 1]))
        n--;
    return n > 0 ? (unsigned char)s[n - 1] : 0;
}

/* delspc */

static void delspc_all(char *s)
{
    char *w = s;
    for (const char *r = s; *r; r++)
        if (!white(*r))
            *w++ = *r;
    *w = '\0';
}

// Quoted text goes through untouched; an unclosed quote runs to the end.
static void delspc_compress(char *s)
{
    char *w = s;
    const char *r = s;
    while (*r) {
        if (*r == '"') {
            *w++ = *r++;
            while (*r && *r != '"')
                *w++ = *r++;
            if (!*r)
                break;
            *w++ = *r++;
        } else if (white(*r)) {
            *w++ = ' ';
            while (white(*r))
                r++;
        } else {
            *w++ = *r++;
        }
    }
    *w = '\0';
}

// The leading run off the n bytes of s.
static void delspc_head(char *s, size_t n)
{
    size_t k = 0;
    while (white(s[k]))
        k++;
    if (k != 0)
        memmove(s, s + k, n - k + 1);
}

// The trailing run off s; returns the length left.
static size_t delspc_tail(char *s)
{
    size_t n = strlen(s);
    while (n > 0 && white(s[n - 1]))
        s[--n] = '\0';
    return n;
}

static void delspc_newline(char *s)
{
    size_t n = strlen(s);
    if (n > 0 && s[n - 1] == '\n')
        s[n - 1] = '\0';
}

void delspc(char *s, int16_t mode)
{
    // Compared unsigned, so a negative mode is out of range like 6 is.
    switch ((uint16_t)mode) {
    case DELSPC_ALL:
        delspc_all(s);
        break;
    case DELSPC_COMPRESS:
        delspc_compress(s);
        break;
    case DELSPC_HEAD:
        delspc_head(s, strlen(s));
        break;
    case DELSPC_TAIL:
        delspc_tail(s);
        break;
    case DELSPC_BOTH:
        delspc_head(s, delspc_tail(s));
        break;
    case DELSPC_NEWLINE:
        delspc_newline(s);
        break;
    }
}
