// sjstring: the Shift-JIS aware string library.
//
// Strings are NUL-terminated byte arrays changed in place; no operation knows
// the capacity of an array, so the caller gives the room a longer result
// needs. Integers are 16-bit signed, offsets count bytes from 0, and a search
// that finds nothing gives -1.
#pragma once
#include <stdint.h>

#include "strope.h"

// Modes of delspc.
enum {
    DELSPC_ALL = 0,       // remove every white-space byte
    DELSPC_COMPRESS = 1,  // each run of white space becomes one space, "quoted" text kept
    DELSPC_HEAD = 2,      // remove the leading run
    DELSPC_TAIL = 3,      // remove the trailing run
    DELSPC_BOTH = 4,      // remove the trailing run, then the leading run
    DELSPC_NEWLINE = 5,   // remove one line feed at the very end
};

// Byte classes and white space. White space is exactly 20h, 09h and 0Ah.
int16_t sjis_lead(unsigned char b);            // 1: b begins a double-byte character
int16_t kanjichk(const char *s, int16_t i);    // 0 single, 1 first, 2 second byte; -1 off s
int16_t topchar(const char *s);                // first byte not white space, 0 if none
int16_t lastchar(const char *s);               // last byte not white space, 0 if none
void delspc(char *s, int16_t mode);

// Layout.
extern char strleft_buf[256];
void strlenset(char *s, int16_t n);
char *strins(char *dst, const char *src);
char *strleft(const char *s, int16_t n);       // returns strleft_buf
char *strright(const char *s, int16_t n);      // returns a pointer into s
void centering(char *s, int16_t w);
void flushleft(char *s, int16_t w);
void flushright(char *s, int16_t w);
void textopen(char *s, int16_t n);
void textpack(char *s, int16_t n);

// Searches, tried only at character starts.
int16_t instr(const char *s, const char *pat);
int16_t instr_qm(const char *s, const char *pat);   // "?" matches any one byte
int16_t str_ct(const char *s, const char *pat);
int16_t replace_n(char *s, const char *old, const char *rep, int16_t n);  // n = -1: at most 9999
int16_t replace(char *s, const char *old, const char *rep);

// Wildcard search: "?", "*", a leading "^" and a trailing "$".
extern const char tail_mark[2];
int16_t instr_w(const char *s, const char *pat, char *out);
