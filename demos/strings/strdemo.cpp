// strdemo: the string library's operations on sample strings, each result
// between brackets so that blanks at either end show.
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "sjstring.h"

// Runs the string library section by section, each under a dashed title, in shared static buffers.
// Many of the functions edit their argument in place, so every section loads s afresh before using
// it. Within a section, later calls often work on what earlier ones left, so their order shapes
// the output.
static char s[80];  // work string
static char p[80];  // delspc source, instr_w pattern
static char o[80];  // instr_w match
static int16_t r;
static int16_t i;

// Indexed by the delspc mode itself, so the texts must keep the order of the mode constants.
static const char *const delspc_fmt[] = {
    "全て[%s]\n", "圧縮[%s]\n", "先頭[%s]\n", "行末[%s]\n", "両端[%s]\n", "復改[%s]\n",
};

// Each fmt must take a string, a string, an int and a string, as main passes source, pattern,
// result and match.
static const struct {
    const char *fmt, *pat;
} wild[] = {
    {"a[%s][%s][%d][%s]\n", "^ab"},
    {"b[%s][%s][%d][%s]\n", "de$"},
    {"c[%s][%s][%d][%s]\n", "a?2de"},
    {"d[%s][%s][%d][%s]\n", "de*de"},
    {"e[%s][%s][%d][%s]\n", "de*de$"},
    {"f[%s][%s][%d][%s]\n", "*ea"},
    {"g[%s][%s][%d][%s]\n", "2de*"},
};

int main(void)
{
    printf("----------strlenset\n");
    strcpy(s, "こんにちは");
    // The text takes 10 bytes in Shift-JIS: 14 is longer than it, and the 7 below falls between
    // the two bytes of the fourth character.
    strlenset(s, 14);
    printf("14[%s]\n", s);
    strcpy(s, "こんにちは");
    strlenset(s, 7);
    printf("07[%s]\n", s);

    printf("----------strins\n");
    strcpy(s, "abcdefgh");
    printf("[%s]\n", s);
    strins(s + 4, "ABCD");
    printf("[%s]\n", s);
    strins(s, "1234");
    printf("[%s]\n", s);

    printf("----------strleft  strright\n");
    strcpy(s, "ABCDEFGHIJ");
    printf("left-4  [%s]\n", strleft(s, 4));
    printf("right-4 [%s]\n", strright(s, 4));
    // A middle part is the left part of the string that starts at its third character.
    printf("mid-4   [%s]\n", strleft(s + 2, 4));

    printf("----------centering flushleft flushright\n");
    strcpy(s, "123456");
    centering(s, 10);
    printf("[%s]\n", s);
    // Works on the centred string, not on a fresh 123456, and flushright in turn on this result.
    flushleft(s, 10);
    printf("[%s]\n", s);
    flushright(s, 10);
    printf("[%s]\n", s);

    printf("----------delspc\n");
    strcpy(p, "  AB  東京  千葉  埼玉  ");
    printf("原型[%s]\n", p);
    for (i = DELSPC_ALL; i <= DELSPC_NEWLINE; i++) {
        // delspc edits s, so each mode starts from a new copy of p.
        strcpy(s, p);
        delspc(s, i);
        printf(delspc_fmt[i], s);
    }

    printf("----------instr\n");
    strcpy(s, "abcdefghij");
    r = instr(s, "def");
    printf("[%s][def][%d]\n", s, r);
    r = instr(s, "xyz");
    printf("[%s][xyz][%d]\n", s, r);

    printf("----------instr_qm\n");
    strcpy(s, "abcdefghij");
    r = instr_qm(s, "c?e");
    printf("[%s][c?e][%d]\n", s, r);
    r = instr_qm(s, "c?f");
    printf("[%s][c?f][%d]\n", s, r);
    r = instr_qm(s, "c??f");
    printf("[%s][c??f][%d]\n", s, r);

    printf("----------instr_w\n");
    strcpy(s, "ab1deab2deab3de");
    for (i = 0; i < (int16_t)(sizeof wild / sizeof wild[0]); i++) {
        strcpy(p, wild[i].pat);
        // The call comes before the printf because it fills o; among the arguments its place in
        // the order would be open.
        r = instr_w(s, p, o);
        printf(wild[i].fmt, s, p, r, o);
    }

    printf("----------str_ct\n");
    strcpy(s, "abcdeabcde");
    r = str_ct(s, "abcde");
    printf("[%s][abcde][%d]\n", s, r);
    r = str_ct(s, "bcd");
    printf("[%s][bcd][%d]\n", s, r);
    r = str_ct(s, "xyz");
    printf("[%s][xyz][%d]\n", s, r);

    printf("----------replace replace_n\n");
    strcpy(s, "abcde-abcde");
    printf("[%s]\n", s);
    replace(s, "bcd", "BCD");
    printf("[%s]\n", s);
    replace_n(s, "BCD", "XYZ", 1);
    printf("[%s]\n", s);

    printf("----------textpack textopen\n");
    strcpy(s, "0123456789");
    printf("[%s]\n", s);
    textpack(s + 6, 2);
    printf("[%s]\n", s);
    textpack(s, 4);
    printf("[%s]\n", s);
    // The openings use the offsets and sizes of the two packings in reverse order.
    textopen(s, 4);
    printf("[%s]\n", s);
    textopen(s + 6, 2);
    printf("[%s]\n", s);

    printf("----------topchar lastchar\n");
    strcpy(s, "   'AB  CD  ");
    printf("[%s][%c][%c]\n", s, topchar(s), lastchar(s));

    printf("----------kanjichk\n");
    strcpy(s, "A漢B");
    // A漢B is 4 bytes in Shift-JIS, so 0 to 4 covers A, both halves of 漢, B and the terminating
    // zero.
    for (i = 0; i <= 4; i++)
        printf("[%s]%d:%d\n", s, i, kanjichk(s, i));
    return 0;
}
