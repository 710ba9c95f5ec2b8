// Wildcard search: "?" any one byte, "*" any run of bytes, a leading "^" and
// a trailing "$" anchor the match. Each piece between stars is found with
// instr_qm after the one before it; no other placement is tried.
#include <string.h>

#include "len16.h"
#include "sjstring.h"

// Stands for the rest of s after a trailing star.
const char tail_mark[2] = "\x01";

// The next piece of w between stars, cut out in place; NULL after the last.
static char *next_piece(char **w)
{
    char *p = *w;
    while (*p == '*')
        p++;
    if (!*p)
        return NULL;
    char *e = p;
    while (*e && *e != '*')
        e++;
    if (*e)
        *e++ = '\0';
    *w = e;
    return p;
}

static int at_end(const char *s, int16_t L, const char *piece)
{
    int16_t m = len16(piece);
    if (L < m)
        return 0;
    s += L - m;
    for (int16_t j = 0; j < m; j++)
        if (piece[j] != '?' && piece[j] != s[j])
            return 0;
    return 1;
}

/* instr_w */

int16_t instr_w(const char *s, const char *pat, char *out)
{
    char w[100];
    int head = 0, tail = 0, star_start = 0;

    out[0] = '\0';
    if (!strcmp(pat, "") || !strcmp(pat, "^") || !strcmp(pat, "$"))
        return -1;
    if (!strcmp(pat, "^$"))
        return s[0] ? -1 : 0;
    if (!s[0])
        return -1;

    size_t k = strnlen(pat, 80);
    memcpy(w, pat, k);
    w[k] = '\0';
    if (k >= 2 && w[k - 2] == '*' && w[k - 1] == '$')
        w[--k] = '\0';  // a trailing star reaches the end anyway
    if (w[0] == '^' && w[1] == '*') {
        textpack(w, 1);  // a leading star begins at 0 anyway
        k--;
    }
    if (w[0] == '^') {
        head = 1;
        textpack(w, 1);
        k--;
    }
    if (k > 0 && w[k - 1] == '$') {
        tail = 1;
        w[--k] = '\0';
    }
    int16_t start = -1, end = 0;
    if (w[0] == '*') {
        start = 0;
        star_start = 1;
    }
    if (k > 0 && w[k - 1] == '*')
        strcat(w, tail_mark);

    int16_t L = len16(s);
    char *rest = w;
    char *piece = next_piece(&rest);
    if (!piece)
        return -1;
    if (!strcmp(piece, tail_mark)) {
        strcpy(out, s);
        return 0;
    }

    int16_t count = 1;
    const char *last = piece;
    int16_t r = instr_qm(s, piece);
    if (r == -1)
        return -1;
    if (start == -1)
        start = r;
    end = r + len16(piece);

    while ((piece = next_piece(&rest)) != NULL) {
        count++;
        if (!strcmp(piece, tail_mark)) {
            end = L;
            continue;
        }
        r = instr_qm(s + end, piece);
        if (r == -1)
            return -1;
        end = end + r + len16(piece);
        last = piece;
    }

    if (tail) {
        if (!at_end(s, L, last))
            return -1;
        end = L;
        if (count == 1 && !star_start)  // a lone piece anchored at the end sits there
            start = L - len16(last);
    }
    if (head && start != 0)
        return -1;
    memcpy(out, s + start, end - start);
    out[end - start] = '\0';
    return start;
}
