// Field splitting and totals of the field file library.
#include "fieldfile.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "fail.h"
#include "linemask.h"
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

// A number past what the quick reading below rounds exactly.
[[gnu::noinline]] static double slownumber(const char *start, const char *end)
{
    char num[81];
    size_t n = static_cast<size_t>(end - start);
    memcpy(num, start, n);
    num[n] = '\0';
    return strtod(num, nullptr);
}

// The value of a field as atof gives it: the longest decimal number at its
// start, 0.0 when there is none. Hexadecimal, "inf" and "nan" are no numbers
// here.
static double fieldnumber(const char *s)
{
    const char *p = s;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        p++;
    const char *start = p;
    int16_t neg = *p == '-';
    if (*p == '+' || *p == '-')
        p++;
    // Up to 15 digits are exact in a double, and so are the powers of ten up
    // to 1e22: their product or quotient is rounded once, exactly as strtod
    // rounds, so the common case needs no strtod. The digits are gathered as
    // an integer; past 15 of them strtod reads the number instead.
    uint64_t m = 0;
    int ndig = 0, nfrac = 0;
    const char *digits = p;
    while (*p >= '0' && *p <= '9') {
        m = m * 10 + static_cast<uint64_t>(*p++ - '0');
        ndig++;
    }
    int16_t any = p != digits;
    if (*p == '.') {
        p++;
        const char *frac = p;
        while (*p >= '0' && *p <= '9') {
            m = m * 10 + static_cast<uint64_t>(*p++ - '0');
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
    if (ndig > 15 || k < -22 || k > 22)
        return slownumber(start, p);
    double d = static_cast<double>(m);
    double v = k >= 0 ? d * tens[k] : d / tens[-k];
    return neg ? -v : v;
}

// A field of one to eight digits after a sign or none, the commonest number
// in a data file, read without a loop: its bytes are one word of the copy
// (which reaches 80 bytes past the line), checked to be digits and added up
// all at once. False for any other field, which fieldnumber then reads.
static inline bool smallwhole(const char *t, size_t n, double *v)
{
    size_t sign = t[0] == '-' || t[0] == '+';
    size_t k = n - sign;
    if (k == 0 || k > 8)
        return false;
    uint64_t x;
    memcpy(&x, t + sign, 8);
    // The k digits to the word's end, zeros before them.
    x <<= 8 * (8 - k);
    x |= k == 8 ? 0 : 0x3030303030303030ull >> (8 * k);
    if (((x & 0xF0F0F0F0F0F0F0F0ull) | (((x + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) !=
        0x3333333333333333ull)
        return false;
    // Pairs of digits, then fours, then the eight.
    x -= 0x3030303030303030ull;
    x = x * 10 + (x >> 8);
    const uint64_t mask = 0x000000FF000000FFull;
    x = ((x & mask) * 0x000F424000000064ull + ((x >> 16) & mask) * 0x0000271000000001ull) >> 32;
    double d = static_cast<double>(x);
    *v = t[0] == '-' ? -d : d;
    return true;
}

static int16_t white(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The line is cut into a copy of its own: the fields may be where the line
// was. The copy has room past the line for the whole-block moves below; what
// stands there is no part of any field (the masks count it white space).
static char work[1024 + 96];
static size_t worklen;

// Bit masks of the copy, 64 bytes a word: its white space, and the bytes
// that end a field (double quotes in blank mode). Fields are found from
// these, not byte by byte.
static uint64_t blank[16];
static uint64_t stops[16];
static size_t blocks;

// Slots up to this one may hold a field of an earlier split; all above are
// empty. At the start every slot counts as used.
static int16_t used = 40;

// Makes the masks of the len bytes in work; 1 when a stop byte is among them.
static int16_t scan(size_t len, char stop)
{
    worklen = len;
    memset(work + len, ' ', 64);
    blocks = (len + 63) / 64;
    uint64_t any = 0;
    for (size_t b = 0; b < blocks; b++) {
        // Only the 16-byte pieces that hold some of the line are looked at;
        // the rest are white space.
        size_t rest = len - 64 * b;
        int pieces = rest >= 64 ? 4 : static_cast<int>((rest + 15) / 16);
        uint64_t w = pieces < 4 ? ~0ull << (16 * pieces) : 0, q = 0;
        for (int k = 0; k < pieces; k++) {
            LineMask m = linemask(work + 64 * b + 16 * k, stop);
            w |= static_cast<uint64_t>(m.white) << (16 * k);
            q |= static_cast<uint64_t>(m.stop) << (16 * k);
        }
        if (64 * b + 64 > len)  // stops count only within the line
            q &= ~(~0ull << (len % 64));
        blank[b] = w;
        stops[b] = q;
        any |= q;
    }
    return any != 0;
}

// The line (its first 1023 bytes) into work, with its masks; 1 when a stop
// byte is in it. A line in linebuf is taken 16 bytes at a time, its end found
// on the way: the reads stay within linebuf's 1024 bytes. Any other line is
// measured first.
static int16_t take(const char *line, char stop)
{
    static_assert(sizeof linebuf == 1024);
    if (line != linebuf) {
        size_t len = strnlen(line, 1023);
        memcpy(work, line, len);
        return scan(len, stop);
    }
    // A block of 64 bytes at a time, its masks gathered in registers.
    uint64_t any = 0;
    for (size_t b = 0;; b++) {
        uint64_t w = 0, q = 0;
#pragma GCC unroll 4
        for (size_t k = 0; k < 4; k++) {
            const char *piece = linebuf + 64 * b + 16 * k;
            memcpy(work + 64 * b + 16 * k, piece, 16);
            LineMask m = linemask(piece, stop);
            uint64_t z = m.nul;
            if (b == 15 && k == 3)
                z |= 0x8000;  // the 1024th byte is never the line's
            if (z) {
                // The line ends in this piece: what follows is white space.
                unsigned e = static_cast<unsigned>(std::countr_zero(z));
                uint64_t keep = (1ull << e) - 1;
                blank[b] = w | (m.white | ~keep) << (16 * k);
                stops[b] = q | (m.stop & keep) << (16 * k);
                any |= stops[b];
                worklen = 64 * b + 16 * k + e;
                blocks = (worklen + 63) / 64;
                return any != 0;
            }
            w |= static_cast<uint64_t>(m.white) << (16 * k);
            q |= static_cast<uint64_t>(m.stop) << (16 * k);
        }
        blank[b] = w;
        stops[b] = q;
        any |= q;
    }
}

// Slot i: the n bytes (at most 80) from p in work.
static inline void putfield(int16_t i, size_t p, size_t n)
{
    const char *s = work + p;
    char *t = fieldtext[i];
    // Whole blocks of 16: the slot holds 81 bytes and work reaches 80 past
    // the line, so a short field is one move, not a call.
    for (size_t k = 0; k < n; k += 16)
        memcpy(t + k, s + k, 16);
    t[n] = '\0';
    fieldlen[i] = static_cast<int16_t>(n);
    // Every byte a number can start with is below '9'; most fields are words.
    // The test reads the line, not the slot just stored.
    double v = 0.0;
    if (n > 0 && static_cast<unsigned char>(s[0]) <= '9' && !smallwhole(s, n, &v))
        v = fieldnumber(t);
    fieldval[i] = v;
}

// Slot i: the bytes from p to e, cut to 80 and trimmed of white space at
// both ends unless blanks are kept.
static inline void addfield(int16_t i, size_t p, size_t e, int16_t keep)
{
    if (e - p > 80)
        e = p + 80;
    if (!keep) {
        while (e > p && white(work[e - 1]))
            e--;
        while (p < e && white(work[p]))
            p++;
    }
    putfield(i, p, e - p);
}

// Empties the slots the split did not fill: only those an earlier split
// filled, since the rest are empty already.
static void clearrest(void)
{
    for (int i = fieldcnt + 1; i <= used; i++) {
        fieldtext[i][0] = '\0';
        fieldval[i] = 0.0;
        fieldlen[i] = 0;
    }
    used = fieldcnt;
}

// Blank-separated fields of a line without quotes: every run of white space
// only separates two words. A word starts at a byte that is no white space
// after one that is (or at the line's start), and ends at the next white
// space (or at the line's end); the masks give both for 64 bytes at once.
static void splitwords(void)
{
    int16_t n = 0;
    if (blocks == 1 && worklen < 64) {
        // Nearly every line: one block, whose bytes past the line are white
        // space, so each word's end is in the mask, no word is longer than
        // 80 bytes and there are fewer than 40.
        uint64_t w = blank[0];
        uint64_t starts = ~w & (w << 1 | 1);
        uint64_t ends = w & ~w << 1;
        while (starts) {
            size_t p = static_cast<size_t>(std::countr_zero(starts));
            size_t e = static_cast<size_t>(std::countr_zero(ends));
            starts &= starts - 1;
            ends &= ends - 1;
            putfield(++n, p, e - p);
        }
        fieldcnt = n;
        return;
    }
    size_t open = 0;       // where the word still unended starts
    int16_t inword = 0;
    uint64_t before = ~0ull;  // the byte before the block is white space
    for (size_t b = 0; b < blocks && n < 40; b++) {
        uint64_t w = blank[b];
        uint64_t starts = ~w & (w << 1 | before >> 63);
        uint64_t ends = w & (~w << 1 | (~before) >> 63);
        before = w;
        if (inword && ends) {
            size_t e = 64 * b + static_cast<size_t>(std::countr_zero(ends));
            ends &= ends - 1;
            putfield(++n, open, e - open < 80 ? e - open : 80);
            inword = 0;
        }
        while (starts && n < 40) {
            size_t p = 64 * b + static_cast<size_t>(std::countr_zero(starts));
            starts &= starts - 1;
            if (!ends) {
                open = p;
                inword = 1;
                break;
            }
            size_t e = 64 * b + static_cast<size_t>(std::countr_zero(ends));
            ends &= ends - 1;
            putfield(++n, p, e - p < 80 ? e - p : 80);
        }
    }
    if (inword && n < 40)
        putfield(++n, open, worklen - open < 80 ? worklen - open : 80);
    fieldcnt = n;
}

// Fields separated by every stop byte.
static void splitat(void)
{
    if (worklen == 0)
        return;
    int16_t keep = keepblank;
    int16_t n = 0;
    size_t p = 0;
    for (size_t b = 0; b < blocks; b++) {
        for (uint64_t m = stops[b]; m; m &= m - 1) {
            size_t e = 64 * b + static_cast<size_t>(std::countr_zero(m));
            addfield(++n, p, e, keep);
            if (n == 40) {
                fieldcnt = n;
                return;
            }
            p = e + 1;
        }
    }
    addfield(++n, p, worklen, keep);
    fieldcnt = n;
}

// Fields by the width list.
static void splitwidths(void)
{
    int16_t keep = keepblank;
    int16_t n = 0;
    // Positions in 32 bits: a width list can reach far past 16 bits.
    long pos = 0;
    long end = static_cast<long>(worklen);
    for (int i = 1; i <= widthcnt && pos < end; i++) {
        long w = widths[i];
        if (w > 0) {
            addfield(++n, static_cast<size_t>(pos), static_cast<size_t>(w < end - pos ? pos + w : end),
                     keep);
            pos += w;
        } else {
            pos -= w;
        }
    }
    fieldcnt = n;
}

void fieldsplit(const char *line, const char *spec)
{
    // The one-byte specifications first: they need no length.
    int16_t blankspec = spec[0] == '\0' || (spec[0] == ' ' && spec[1] == '\0');
    int16_t sepspec = (spec[0] == '\t' || spec[0] == ',') && spec[1] == '\0';
    if (!blankspec && !sepspec && strnlen(spec, 101) > 100)
        fieldfail(msg_longspec, spec);

    widthcnt = 0;
    widthmode = 0;
    fieldcnt = 0;
    if (blankspec) {
        if (!take(line, '"')) {
            splitwords();
        } else {
            // Quoted text keeps its white space: compress the line first.
            work[worklen] = '\0';
            delspc(work, DELSPC_COMPRESS);
            delspc(work, DELSPC_BOTH);
            scan(strlen(work), ' ');
            splitat();
        }
    } else if (sepspec) {
        take(line, spec[0]);
        splitat();
    } else {
        widthmode = 1;
        readwidths(spec);
        for (int i = 1; i <= widthcnt; i++)
            if (widths[i] == 0) {
                clearrest();
                fieldfail(msg_badwidth, spec);
            }
        // Widths need no masks: the line is only copied.
        worklen = strnlen(line, 1023);
        memcpy(work, line, worklen);
        splitwidths();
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
