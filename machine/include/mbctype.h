// The Windows run time's multibyte byte-type test, under the active code page.
//
// The run time takes its multibyte code page at start-up from the system's
// ANSI code page; on this machine that is the locale's character set: code
// page 932 when it is Shift-JIS (or CP932), else a single-byte code page.
#pragma once

constexpr int MB_CP_932 = 932;
constexpr int MB_CP_SINGLE = 20127;  // single-byte: only bytes below 80h are characters

// Byte types.
constexpr int MBC_SINGLE = 0;    // a valid single-byte character
constexpr int MBC_LEAD = 1;      // the first byte of a double-byte character
constexpr int MBC_TRAIL = 2;     // a valid second byte (type argument not 0)
constexpr int MBC_ILLEGAL = -1;

// The code page for a character-set name as nl_langinfo(CODESET) gives it.
int mb_codepage_for(const char *codeset);

// The active code page, chosen once from the locale (LC_ALL, LC_CTYPE, LANG).
int mb_codepage(void);

// The type of byte c (its low 8 bits). Type argument 0: c looked at on its
// own, as the start of a character. Any other: c as the byte after a first byte.
int mb_bytetype_in(int codepage, unsigned int c, int type);
int mb_bytetype(unsigned int c, int type);
