// Field splitting and totals of the field file library.
#include "fieldfile.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "fail.h"
#include "sjstring.h"

char fieldspec[102];
int16_t keepblank;
int16_t widthmode;
int16_t widthcnt;
int16_t widths[41];
int16_t fieldcnt;
char fieldtext[41][81];
double fieldval[41];
int16_t fieldlen[41];
double fieldtotal[41];

static const char msg_longspec[] = "\a幅指定文字列が長すぎる(100文字まで)\n%s\n";
static const char msg_badwidth[] = "\a幅指定誤り\n[%s]\n";

// A width token read as atoi reads it, held to 16 bits: a value that does not
// fit is taken as the nearest one that does, so its sign never turns.
static int16_t widthtoken(const char *t)
{
    while (*t == ' ' || (*t >= '\t' && *t <= '\r'))
        t++;
    int sign = 1;
    if (*t == '+' || *t == '-')
        sign = *t++ == '-' ? -1 : 1;
    long v = 0;
    while (*t >= '0' && *t <= '9') {
        if (v <= 32768)
            v = v * 10 + (*t - '0');
        t++;
    }
    v *= sign;
    if (v > 32767)
        v = 32767;
    if (v < -32768)
        v = -32768;
    return static_cast<int16_t>(v);
}

// Reads the width list into widths[1..] and widthcnt. A program splits every
// line by the same list, so the list last read is kept and only copied.
static char lastspec[102];
static int16_t lastcnt = -1;
static int16_t lastwidths[41];

static void readwidths(const char *spec)
{
    if (lastcnt >= 0 && strcmp(spec, lastspec) == 0) {
        widthcnt = lastcnt;
        memcpy(widths + 1, lastwidths + 1, static_cast<size_t>(lastcnt) * sizeof *widths);
        return;
    }
    char tok[102];
    const char *p = spec;
    while (widthcnt < 40) {
        while (*p == ' ')
            p++;
        if (*p == '\0')
            break;
        size_t n = 0;
        while (p[n] != ' ' && p[n] != '\0')
            n++;
        memcpy(tok, p, n);
        tok[n] = '\0';
        p += n;
        widthcnt++;
        widths[widthcnt] = widthtoken(tok);
    }
    if (widthcnt == 0) {  // blanks only: one width of 0
        widthcnt = 1;
        widths[1] = 0;
    }
    strcpy(lastspec, spec);
    lastcnt = widthcnt;
    memcpy(lastwidths + 1, widths + 1, static_cast<size_t>(widthcnt) * sizeof *widths);
}

// Powers of ten that are exact in a double.
static const double tens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a field as atof gives it: the longest decimal number at its
// start, 0.0 when there is none. Hexadecimal, "inf" and "nan" are no numbers
// here.
static double fieldnumber(const char *s)
{
    // Every byte a number can start with is below '9': most fields are words.
    if (static_cast<unsigned char>(*s) > '9')
        return 0.0;
    const char *p = s;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        p++;
    const char *start = p;
    int16_t neg = *p == '-';
    if (*p == '+' || *p == '-')
        p++;
    // Up to 15 digits are exact in a double, and so are the powers of ten up
    // to 1e22: their product or quotient is rounded once, exactly as strtod
    // rounds, so the common case needs no strtod.
    double m = 0;
    int ndig = 0, nfrac = 0;
    const char *digits = p;
    while (*p >= '0' && *p <= '9') {
        m = m * 10 + (*p++ - '0');
        ndig++;
    }
    int16_t any = p != digits;
    if (*p == '.') {
        p++;
        const char *frac = p;
        while (*p >= '0' && *p <= '9') {
            m = m * 10 + (*p++ - '0');
            ndig++;
        }
        nfrac = static_cast<int>(p - frac);
        any = any || nfrac > 0;
    }
    if (!any)
        return 0.0;
    long e = 0;
    if (*p == 'e' || *p == 'E') {
        const char *q = p + 1;
        int16_t eneg = *q == '-';
        if (*q == '+' || *q == '-')
            q++;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9') {
                if (e < 100000)
                    e = e * 10 + (*q - '0');
                q++;
            }
            p = q;
            if (eneg)
                e = -e;
        }
    }
    long k = e - nfrac;
    if (ndig <= 15 && k >= -22 && k <= 22) {
        double v = k >= 0 ? m * tens[k] : m / tens[-k];
        return neg ? -v : v;
    }
    char num[81];
    size_t n = static_cast<size_t>(p - start);
    memcpy(num, start, n);
    num[n] = '\0';
    return strtod(num, nullptr);
}

static int16_t white(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The line is cut into a copy of its own: the fields may be where the line
// was. Past the line's end the copy has room for the whole-block reads below.
static char work[1024 + 96];

// Slots up to this one may hold a field of an earlier split; all above are
// empty. At the start every slot counts as used.
static int16_t used = 40;

// Field fieldcnt + 1: the n bytes (at most 80) at s in work.
static void putfield(const char *s, size_t n)
{
    fieldcnt++;
    char *t = fieldtext[fieldcnt];
    // Whole blocks of 16: the slot holds 81 bytes and work reaches 80 past
    // the line, so a short field is one move, not a call.
    for (size_t k = 0; k < n; k += 16)
        memcpy(t + k, s + k, 16);
    t[n] = '\0';
    fieldlen[fieldcnt] = static_cast<int16_t>(n);
    fieldval[fieldcnt] = fieldnumber(t);
}

// A field of n bytes at s: cut to 80 bytes, then trimmed of white space
// unless blanks are kept.
static void addfield(const char *s, size_t n)
{
    if (n > 80)
        n = 80;
    if (!keepblank) {
        while (n > 0 && white(s[n - 1]))
            n--;
        while (n > 0 && white(*s)) {
            s++;
            n--;
        }
    }
    putfield(s, n);
}

// Empties the slots the split did not fill.
static void clearrest(void)
{
    for (int i = fieldcnt + 1; i <= used; i++) {
        fieldtext[i][0] = '\0';
        fieldval[i] = 0.0;
        fieldlen[i] = 0;
    }
    used = fieldcnt;
}

// Bit i of *blank set where byte i of the 64 at s is white space; returns
// the bits of its double quotes likewise.
static uint64_t blockbits(const char *s, uint64_t *blank)
{
    uint64_t w = 0, q = 0;
#if defined(__SSE2__)
    for (int k = 0; k < 4; k++) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + 16 * k));
        __m128i b = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(' ')),
                                 _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\t')),
                                              _mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
        w |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(b))) << (16 * k);
        b = _mm_cmpeq_epi8(v, _mm_set1_epi8('"'));
        q |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(b))) << (16 * k);
    }
#else
    for (int i = 0; i < 64; i++) {
        w |= static_cast<uint64_t>(white(s[i])) << i;
        q |= static_cast<uint64_t>(s[i] == '"') << i;
    }
#endif
    *blank = w;
    return q;
}

// Blank-separated fields of a line of len bytes in work, with white space
// after it to the end of its last block of 64. The words are found from bit
// masks of the white space, not byte by byte. Returns 0, having split
// nothing, when the line holds a double quote.
static int16_t splitwords(size_t len)
{
    uint64_t blank[16], quotes = 0;
    size_t blocks = (len + 63) / 64;
    for (size_t b = 0; b < blocks; b++)
        quotes |= blockbits(work + 64 * b, &blank[b]);
    if (quotes)
        return 0;
    // With no quote, every run of white space only separates two words.
    size_t p = 0;
    while (fieldcnt < 40) {
        size_t b = p / 64;
        if (b == blocks)
            break;
        uint64_t m = ~blank[b] & (~0ull << (p % 64));
        while (m == 0 && ++b < blocks)
            m = ~blank[b];
        if (m == 0)
            break;
        size_t start = 64 * b + static_cast<size_t>(std::countr_zero(m));
        m = blank[b] & (~0ull << (start % 64));
        while (m == 0 && ++b < blocks)
            m = blank[b];
        size_t end = m ? 64 * b + static_cast<size_t>(std::countr_zero(m)) : len;
        putfield(work + start, end - start < 80 ? end - start : 80);
        p = end;
    }
    return 1;
}

// Fields of the len bytes in work separated by every sep byte.
static void splitat(size_t len, char sep)
{
    if (len == 0)
        return;
    const char *p = work, *stop = work + len;
    for (;;) {
        const char *e = static_cast<const char *>(memchr(p, sep, static_cast<size_t>(stop - p)));
        addfield(p, static_cast<size_t>((e ? e : stop) - p));
        if (!e || fieldcnt == 40)
            return;
        p = e + 1;
    }
}

// Fields of the len bytes in work by the width list.
static void splitwidths(size_t len)
{
    // Positions in 32 bits: a width list can reach far past 16 bits.
    long pos = 0;
    long end = static_cast<long>(len);
    for (int i = 1; i <= widthcnt && pos < end; i++) {
        long w = widths[i];
        if (w > 0) {
            addfield(work + pos, static_cast<size_t>(w < end - pos ? w : end - pos));
            pos += w;
        } else {
            pos -= w;
        }
    }
}

void fieldsplit(const char *line, const char *spec)
{
    // The one-byte specifications first: they need no length.
    int16_t blankspec = spec[0] == '\0' || (spec[0] == ' ' && spec[1] == '\0');
    int16_t sepspec = (spec[0] == '\t' || spec[0] == ',') && spec[1] == '\0';
    if (!blankspec && !sepspec && strnlen(spec, 101) > 100)
        fieldfail(msg_longspec, spec);

    size_t len = strnlen(line, 1023);
    memcpy(work, line, len);
    memset(work + len, ' ', 64);

    widthcnt = 0;
    widthmode = 0;
    fieldcnt = 0;
    if (blankspec) {
        if (!splitwords(len)) {
            // Quoted text keeps its white space: compress the line first.
            work[len] = '\0';
            delspc(work, DELSPC_COMPRESS);
            delspc(work, DELSPC_BOTH);
            splitat(strlen(work), ' ');
        }
    } else if (sepspec) {
        splitat(len, spec[0]);
    } else {
        widthmode = 1;
        readwidths(spec);
        for (int i = 1; i <= widthcnt; i++)
            if (widths[i] == 0) {
                clearrest();
                fieldfail(msg_badwidth, spec);
            }
        splitwidths(len);
    }
    clearrest();
}

void sumfields(void)
{
    for (int i = 0; i <= 40; i++)
        fieldtotal[i] = fieldtotal[i] + fieldval[i];
}

void sumclear(void)
{
    for (int i = 0; i <= 40; i++)
        fieldtotal[i] = 0.0;
}
