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

// The first character start from i (itself one) to last whose byte is c, or
// -1. Bytes equal to c are found by memchr; whether one starts a character
// shows in the bytes just before it: after any byte that is no first byte a
// character starts, and from there the bytes that may be first bytes pair
// off, so the found byte starts a character when an even number of them
// stands between (counting from i when all of them may be first bytes).
static int findstart(const char *s, int i, int last, char c)
{
    while (i <= last) {
        const char *p = static_cast<const char *>(memchr(s + i, c, static_cast<size_t>(last + 1 - i)));
        if (!p)
            return -1;
        int j = static_cast<int>(p - s);
        int k = j;
        while (k > i && sjis_lead(static_cast<unsigned char>(s[k - 1])))
            k--;
        if ((j - k) % 2 == 0)
            return j;
        i = j + 1;  // j is a second byte: a character starts after it
    }
    return -1;
}

// The first character start from i (itself one) to last where pat (m bytes,
// at least one) matches, or -1.
static int findpat(const char *s, int i, int last, const char *pat, int m)
{
    while ((i = findstart(s, i, last, pat[0])) >= 0) {
        if (memcmp(s + i + 1, pat + 1, static_cast<size_t>(m - 1)) == 0)
            return i;
        i = step(s, i);
    }
    return -1;
}

// As findpat, walking every character: quicker where the first byte is
// common, as in replacing.
static int walkpat(const char *s, int i, int last, const char *pat, int m)
{
    for (char c = pat[0]; i <= last; i = step(s, i))
        if (s[i] == c && memcmp(s + i + 1, pat + 1, static_cast<size_t>(m - 1)) == 0)
            return i;
    return -1;
}

/* instr */

int16_t instr(const char *s, const char *pat)
{
    int m = len16(pat);
    if (m == 0)  // found at once, at offset 0
        return 0;
    return static_cast<int16_t>(findpat(s, 0, len16(s) - m, pat, m));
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
    // After an occurrence the walk goes on right after it.
    for (int i = 0; (i = findpat(s, i, last, pat, m)) >= 0; i += m)
        count++;
    return count;
}

/* replace_n */

// replace_n one occurrence at a time, moving the rest of s each time: for
// an old or rep that lies in s itself, which the text moves under (rep may
// then overlap where it goes).
static int16_t replace_steps(char *s, const char *old, const char *rep, int16_t n)
{
    int L = len16(s), mo = len16(old), mn = len16(rep);
    int16_t count = 0;
    for (int i = 0;;) {
        int next;
        if (memcmp(s + i, old, mo) == 0) {
            if (mn != mo)
                memmove(s + i + mn, s + i + mo, strlen(s + i + mo) + 1);
            memmove(s + i, rep, mn);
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

static int inside(const char *p, size_t n, const char *s, size_t room)
{
    auto a = reinterpret_cast<uintptr_t>(p), b = reinterpret_cast<uintptr_t>(s);
    return a < b + room && b < a + n;
}

int16_t replace_n(char *s, const char *old, const char *rep, int16_t n)
{
    int L = len16(s), mo = len16(old), mn = len16(rep);
    if (n == -1)
        n = 9999;
    if (mo == 0 || L - mo < 0)  // an empty old would never move on
        return 0;
    // The inserted text is never searched again, so the occurrences replaced
    // are those of the original text met on the walk, each walked past whole.
    // A count of 0 or below still takes an occurrence at offset 0.
    int last = L - mo, limit = n;
    if (n <= 0) {
        last = 0;
        limit = 1;
    }
    size_t len = strlen(s);
    size_t grow = 0;
    if (mn > mo) {
        // A text that grows needs the count first. Where the occurrences
        // are few, the text after each is moved once, the last first.
        int at[64];
        int count = 0;
        for (int i = 0; count < limit && (i = walkpat(s, i, last, old, mo)) >= 0; i += mo) {
            if (count < 64)
                at[count] = i;
            count++;
        }
        grow = static_cast<size_t>(count) * static_cast<size_t>(mn - mo);
        if (inside(old, static_cast<size_t>(mo), s, len + grow + 1) ||
            inside(rep, static_cast<size_t>(mn), s, len + grow + 1))
            return replace_steps(s, old, rep, n);
        if (count <= 64) {
            size_t end = len + 1, to = len + 1 + grow;
            for (int j = count - 1; j >= 0; j--) {
                size_t from = static_cast<size_t>(at[j] + mo);
                to -= end - from;
                memmove(s + to, s + from, end - from);
                to -= static_cast<size_t>(mn);
                memcpy(s + to, rep, static_cast<size_t>(mn));
                end = static_cast<size_t>(at[j]);
            }
            return static_cast<int16_t>(count);
        }
        // Else the whole text is moved up by what it grows.
        limit = count;
        memmove(s + grow, s, len + 1);
    } else if (inside(old, static_cast<size_t>(mo), s, len + 1) ||
               inside(rep, static_cast<size_t>(mn), s, len + 1)) {
        return replace_steps(s, old, rep, n);
    }

    // Then it is rebuilt from the start in one pass, the text read always
    // ahead of what is written.
    const char *t = s + grow;
    size_t w = 0, r = 0;
    int count = 0;
    for (int i = 0; count < limit && (i = walkpat(t, i, last, old, mo)) >= 0; i += mo) {
        memmove(s + w, t + r, static_cast<size_t>(i) - r);
        w += static_cast<size_t>(i) - r;
        memcpy(s + w, rep, static_cast<size_t>(mn));
        w += static_cast<size_t>(mn);
        r = static_cast<size_t>(i + mo);
        count++;
    }
    if (s + w != t + r)
        memmove(s + w, t + r, len + 1 - r);
    return static_cast<int16_t>(count);
}

/* replace */

int16_t replace(char *s, const char *old, const char *rep)
{
    return replace_n(s, old, rep, -1);
}
