// The field file library: one input and one output text file per report
// program, the current line, its fields and their totals, and the line-range
// filter. Its whole state is module-level and read by the report programs
// directly.
#pragma once
#include <cstdint>
#include <cstdio>

// Files and names.
extern FILE *infile;
extern int16_t inopened;
extern char inname[80];
extern FILE *outfile;
extern int16_t outopened;
extern char outname[80];
extern char dfltin[80];
extern char dfltout[80];

// Lines.
extern char linebuf[1024];
extern int16_t linelen;
// Reads since the input was opened. Wider than the other counters: files of
// more than 32767 lines are common, and their numbers must not turn negative.
extern int32_t lineno;
extern int16_t eofflag;

// Fields and totals.
extern char fieldspec[102];
extern int16_t keepblank;
extern int16_t widthmode;
extern int16_t widthcnt;
extern int16_t widths[41];
extern int16_t fieldcnt;
extern char fieldtext[41][81];
extern double fieldval[41];
extern int16_t fieldlen[41];
extern double fieldtotal[41];

// Line range.
extern char rangestart[80];
extern char rangeend[80];
extern int16_t startincl;
extern int16_t endincl;
extern int16_t inrange;

// Files and lines.
void openout(const char *name);
void closeout(void);
void openin(const char *name);
void closein(void);
void nextline(char *buf);
void nextlinen(char *buf, int16_t size);
int16_t putline(const char *s);
int16_t puttext(const char *s);
void openargs(int argc, char *argv[]);
int16_t wordsplit(char *s, char *out[], int16_t max);

// 1 when the two names reach one and the same existing file (another
// spelling, a path, letter case), else 0. The console is never the same file.
int16_t samefile(const char *a, const char *b);

// Fields and totals.
void fieldsplit(const char *line, const char *spec);
void sumfields(void);
void sumclear(void);

// Line range.
void rangeset(const char *start, const char *end, int16_t sincl, int16_t eincl);
void rangeinit(void);
void rangepre(void);
void rangepost(void);
