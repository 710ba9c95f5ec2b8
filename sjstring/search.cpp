// Substring search, counting and replacing. A match is tried only where a
// character starts, so a pattern never matches from a second byte.
#include <string.h>

#include "len16.h"
#include "sjstring.h"

// Next candidate after a miss: a double-byte character is stepped over whole.
static int step(const char *s, int i)
{
    return i + (sjis_lead(s[i]) ? 2 : 1);
}

/* instr */

int16_t instr(const char *s, const char *pat)
{
    int m = len16(pat);
    int last = len16(s) - m;
    for (int i = 0; i <= last; i = step(s, i))
        if (memcmp(s + i, pat, m) == 0)
            return i;
    return -1;
}

/* instr_qm */

static int qm_equal(const char *s, const char *pat, int m)
{
    for (int j = 0; j < m; j++)
        if (pat[j] != '?' && pat[j] != s[j])
            return 0;
    return 1;
}

int16_t instr_qm(const char *s, const char *pat)
{
    int m = len16(pat);
    int last = len16(s) - m;
    if (m == 0)
        return -1;
    for (int i = 0; i <= last; i = step(s, i))
        if (qm_equal(s + i, pat, m))
            return i;
    return -1;
}

/* str_ct */

int16_t str_ct(const char *s, const char *pat)
{
    int m = len16(pat);
    int last = len16(s) - m;
    int16_t count = 0;
    if (m == 0)  // nothing to count, and the walk would not move on
        return 0;
    for (int i = 0; i <= last;) {
        if (memcmp(s + i, pat, m) == 0) {
            count++;
            i += m;
        } else {
            i = step(s, i);
        }
    }
    return count;
}

/* replace_n */

int16_t replace_n(char *s, const char *old, const char *rep, int16_t n)
{
    int L = len16(s), mo = len16(old), mn = len16(rep);
    int16_t count = 0;
    if (n == -1)
        n = 9999;
    if (mo == 0 || L - mo < 0)  // an empty old would never move on
        return 0;
    for (int i = 0;;) {
        int next;
        if (memcmp(s + i, old, mo) == 0) {
            if (mn != mo)
                memmove(s + i + mn, s + i + mo, strlen(s + i + mo) + 1);
            memcpy(s + i, rep, mn);
            count++;
            L += mn - mo;
            next = i + mn;  // the inserted text is not searched again
        } else {
            next = step(s, i);
        }
        if (count >= n || next > L - mo)
            return count;
        i = next;
    }
}

/* replace */

int16_t replace(char *s, const char *old, const char *rep)
{
    return replace_n(s, old, rep, -1);
}
