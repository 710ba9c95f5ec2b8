// play: plays a music string ("*" and the string) or a score file on the PC
// speaker, echoing every character of the score as it is played.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "dos.h"
#include "conio.h"

// Timer divisors of C D E F G A B C# D# F# G# A#, the octave from middle C.
static const uint16_t divtbl[12] = {
    4561, 4063, 3620, 3417, 3044, 2712, 2416, 4305, 3836, 3225, 2873, 2560,
};

static int16_t octave = 2;    // 0..5 for O1..O6
static uint16_t octdiv = 4;   // 2 to the power octave
static int16_t tempo = 60;
static int16_t triplet = 3;   // 3 normal lengths, 2 triplets
static const uint32_t basems = 250;

// A row one byte wider than the 80 the length test allows, so that a line of
// exactly 80 bytes keeps its NUL.
static char score[100][81];
static int16_t nrows;

static const char *const usage[] = {
    "用法:   play 楽譜ファイル名",
    "        play *楽譜文字列",
    "Music code:",
    "        ﾄﾚﾐﾌｿﾗｼ : ドレミファソラシ",
    "        O : オクターブ(1-6)",
    "        ^ : オクターブ上へ",
    "        v : オクターブ下へ",
    "        T : テンポ",
    "        = : 長音",
    "        _ : 休符",
    "        / : 三連符",
    "        # : 半音上",
    "        + : #と同じ",
    "        - : 半音下",
    "初期値: O=3,T=60",
};

static void setoctdiv(void)
{
    octdiv = static_cast<uint16_t>(static_cast<int>(pow(2.0, octave)));
}

// The run time's clock counts milliseconds since the program started.
static int32_t msclock(void)
{
    return static_cast<int32_t>(clock() / (CLOCKS_PER_SEC / 1000));
}

void waitms(int32_t ms)
{
    // The target in 32 bits, compared signed.
    int32_t target = static_cast<int32_t>(static_cast<uint32_t>(msclock()) + static_cast<uint32_t>(ms));
    while (msclock() < target)
        ;
}

void tone(uint16_t divisor, int32_t ms)
{
    outp(0x42, divisor & 0xFF);
    outp(0x42, divisor >> 8);
    outp(0x61, inp(0x61) | 0x03);
    waitms(ms);
    outp(0x61, inp(0x61) & 0xFC);
}

int isnote(int c)
{
    switch (c) {
    case 0xC4: case 0xDA: case 0xD0: case 0xCC: case 0xBF: case 0xD7: case 0xBC:
        return 1;
    default:
        return 0;
    }
}

int notenum(int c)
{
    switch (c) {
    case 0xDA: return 1;
    case 0xD0: return 2;
    case 0xCC: return 3;
    case 0xBF: return 4;
    case 0xD7: return 5;
    case 0xBC: return 6;
    default: return 0;
    }
}

// The note a sign and a letter name: 7..11, or -1 for no such pair.
static int sharpnum(int c)
{
    switch (c) {
    case 0xC4: return 7;
    case 0xDA: return 8;
    case 0xCC: return 9;
    case 0xBF: return 10;
    case 0xD7: return 11;
    default: return -1;
    }
}

static int flatnum(int c)
{
    switch (c) {
    case 0xDA: return 7;
    case 0xD0: return 8;
    case 0xBF: return 9;
    case 0xD7: return 10;
    case 0xBC: return 11;
    default: return -1;
    }
}

static int fold(int c)
{
    return c >= 'a' && c <= 'z' ? c - 0x20 : c;
}

static uint16_t divisor(int n)
{
    return static_cast<uint16_t>(divtbl[n] / octdiv);
}

static int wrong(int c)
{
    printf("\n'%c' は誤りです\n", c);
    return 0;
}

int playline(const char *line)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(line);
    int16_t note = 0;
    int16_t prev_note = 0;

    if (*p == '\0')
        return 1;
    for (;;) {
        int c = *p++;
        putchar(c);
        int ch = fold(c);

        // Tempo and triplet widen with their sign; a tempo that is 0 leaves
        // no length at all, as one too fast for a unit does.
        uint32_t unit = 0;
        if (tempo != 0)
            unit = basems * 60 / static_cast<uint32_t>(static_cast<int32_t>(tempo)) *
                   static_cast<uint32_t>(static_cast<int32_t>(triplet)) / 3;
        uint32_t gap = unit >> 3;

        if (isnote(ch)) {
            waitms(static_cast<int32_t>(gap));
            int n = notenum(ch);
            tone(divisor(n), static_cast<int32_t>(7 * gap));
            note = static_cast<int16_t>(n);
        } else if (ch == '=') {
            tone(divisor(prev_note), static_cast<int32_t>(unit));
            note = prev_note;
        } else if (ch == ' ' || (ch >= 0x09 && ch <= 0x0D)) {
            // nothing
        } else if (ch == '_') {
            waitms(static_cast<int32_t>(unit));
        } else if (ch == '#' || ch == '+' || ch == '-') {
            waitms(static_cast<int32_t>(gap));
            int c2 = *p++;
            putchar(c2);
            int n = ch == '-' ? flatnum(fold(c2)) : sharpnum(fold(c2));
            if (n < 0)
                return wrong(c2);
            tone(divisor(n), static_cast<int32_t>(7 * gap));
            note = static_cast<int16_t>(n);
        } else if (ch == 'T') {
            if (*p < '0' || *p > '9')
                return wrong(*p);
            // 16 bits: the number wraps modulo 65536 and reads as signed.
            uint16_t t = 0;
            while (*p >= '0' && *p <= '9') {
                putchar(*p);
                t = static_cast<uint16_t>(t * 10 + (*p - '0'));
                p++;
            }
            tempo = static_cast<int16_t>(t);
        } else if (ch == 'O') {
            int c2 = *p++;
            putchar(c2);
            if (c2 < '1' || c2 > '6')
                return wrong(c2);
            octave = static_cast<int16_t>(c2 - '1');
            setoctdiv();
        } else if (ch == '^') {
            if (octave == 5) {
                printf("\nオクターブ上限です\n");
                return 0;
            }
            octave++;
            setoctdiv();
        } else if (ch == 'V') {
            if (octave == 0) {
                printf("\nオクターブ下限です\n");
                return 0;
            }
            octave--;
            setoctdiv();
        } else if (ch == '/') {
            triplet = triplet == 3 ? 2 : 3;
        } else {
            return wrong(c);
        }

        prev_note = note;
        if (*p == '\0')
            return 1;
    }
}

int main(int argc, char *argv[])
{
    char line[256];

    if (argc == 1) {
        for (const char *u : usage)
            printf("%s\n", u);
        return 1;
    }

    setoctdiv();
    outp(0x43, 0xB6);

    if (argv[1][0] == '*') {
        // Played where it lies when it is longer than the line buffer (a DOS
        // command line never was), so that it is neither cut nor overrun.
        const char *music = argv[1] + 1;
        if (strlen(music) < sizeof line) {
            strcpy(line, music);
            music = line;
        }
        if (!playline(music)) {
            putchar('\a');
            return 1;
        }
        return 0;
    }

    FILE *fp = fopen(argv[1], "r");
    if (fp == NULL) {
        printf("'%s'がオープンできません\n", argv[1]);
        putchar('\a');
        return 1;
    }
    while (fgets(line, sizeof line, fp) != NULL) {
        if (strlen(line) > 80) {
            printf("楽譜は1行80文字までです\n");
            return 1;
        }
        if (++nrows > 100) {
            printf("楽譜は%d行までです\n", 100);
            return 1;
        }
        strcpy(score[nrows - 1], line);
    }
    for (int16_t k = 0; k < nrows; k++) {
        if (score[k][0] == ';')
            continue;
        if (!playline(score[k])) {
            putchar('\a');
            return 1;
        }
    }
    fclose(fp);
    return 0;
}
