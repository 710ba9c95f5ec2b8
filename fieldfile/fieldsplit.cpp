// Field splitting and totals of the field file library.
#include "fieldfile.h"

#include <cstdlib>
#include <cstring>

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

// Reads the width list into widths[1..] and widthcnt.
static void readwidths(const char *spec)
{
    char work[102];
    char tok[102];
    strcpy(work, spec);
    const char *p = work;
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
}

static const double tens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                              1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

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
    // Up to 15 digits are exact in a double, and so is their quotient by a
    // power of ten up to 1e15: the common case needs no strtod.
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
    int16_t expo = 0;
    if (*p == 'e' || *p == 'E') {
        const char *q = p + 1;
        if (*q == '+' || *q == '-')
            q++;
        if (*q >= '0' && *q <= '9') {
            while (*q >= '0' && *q <= '9')
                q++;
            p = q;
            expo = 1;
        }
    }
    if (!expo && ndig <= 15) {
        double v = nfrac ? m / tens[nfrac] : m;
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

// Field fieldcnt + 1 from n bytes at s, cut to 80 bytes.
static void addfield(const char *s, size_t n)
{
    if (n > 80)
        n = 80;
    fieldcnt++;
    memcpy(fieldtext[fieldcnt], s, n);
    fieldtext[fieldcnt][n] = '\0';
    fieldlen[fieldcnt] = static_cast<int16_t>(n);
}

void fieldsplit(const char *line, const char *spec)
{
    size_t speclen = strnlen(spec, 101);
    if (speclen > 100) {
        fieldfail(msg_longspec, spec);
    }

    char work[1024];
    size_t len = strnlen(line, 1023);
    memcpy(work, line, len);
    work[len] = '\0';

    widthcnt = 0;
    widthmode = 0;
    memset(fieldlen, 0, sizeof fieldlen);
    for (int i = 0; i <= 40; i++) {
        fieldval[i] = 0.0;
        fieldtext[i][0] = '\0';
    }

    char sep = 0;
    if (speclen == 0 || strcmp(spec, " ") == 0) {
        sep = ' ';
        delspc(work, DELSPC_COMPRESS);
        delspc(work, DELSPC_BOTH);
        len = strlen(work);
    } else if (strcmp(spec, "\t") == 0) {
        sep = '\t';
    } else if (strcmp(spec, ",") == 0) {
        sep = ',';
    } else {
        widthmode = 1;
        readwidths(spec);
        for (int i = 1; i <= widthcnt; i++)
            if (widths[i] == 0)
                fieldfail(msg_badwidth, spec);
    }

    fieldcnt = 0;
    if (widthmode) {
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
    } else if (len > 0) {
        const char *p = work;
        const char *stop = work + len;
        for (;;) {
            const char *s = static_cast<const char *>(memchr(p, sep, static_cast<size_t>(stop - p)));
            const char *e = s ? s : stop;
            addfield(p, static_cast<size_t>(e - p));
            if (!s || fieldcnt == 40)
                break;
            p = s + 1;
        }
    }

    for (int i = 1; i <= fieldcnt; i++) {
        char *t = fieldtext[i];
        // fieldlen holds the length as cut; trimming is needed only when
        // white space stands at an end.
        if (!keepblank && fieldlen[i] > 0 && (white(t[0]) || white(t[fieldlen[i] - 1]))) {
            delspc(t, DELSPC_BOTH);
            fieldlen[i] = static_cast<int16_t>(strlen(t));
        }
        fieldval[i] = fieldnumber(t);
    }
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
