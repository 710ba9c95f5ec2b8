// Character codes as the machine needs them: Shift-JIS (as code page 932)
// and JIS X 0208 to Unicode, Shift-JIS to JIS, and UTF-8 (typed, or the
// host's names) to Shift-JIS and back. Code page 932 keeps 5Ch and 7Eh the
// backslash and the tilde. Every conversion goes through this module's
// converters.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The character set of the person's locale (LC_ALL, LC_CTYPE, LANG) as
// nl_langinfo(CODESET) names it, or null where that locale is not installed.
const char *code_host_charset(void);

// The Shift-JIS first bytes: 81h to 9Fh and E0h to FCh.
inline bool code_lead(uint8_t b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The character of a single byte (ASCII, half-width katakana), or 0.
uint32_t code_single(uint8_t b);

// The character of a Shift-JIS double-byte code, or 0.
uint32_t code_pair(uint8_t b1, uint8_t b2);

// The character of a JIS X 0208 code (both bytes 21h to 7Eh; the NEC and IBM
// rows that code page 932 holds included), or 0.
uint32_t code_jis(uint8_t j1, uint8_t j2);

// The JIS X 0208 code (first byte << 8 | second byte) of a Shift-JIS
// double-byte code, the NEC rows and the user-defined area included, or 0.
uint16_t code_to_jis(uint8_t b1, uint8_t b2);

// All of a string from UTF-8 to Shift-JIS or back into out (at most size
// bytes, the closing NUL included), or nothing: false when a character has no
// place in the other code or out is too small.
bool code_utf8_to_sjis(const char *in, char *out, size_t size);
bool code_sjis_to_utf8(const char *in, char *out, size_t size);

// Typed UTF-8 as Shift-JIS: the n bytes of in, after what pending held, into
// out (at most cap bytes). A character without a Shift-JIS code becomes "?".
// An incomplete sequence at the end, and what does not fit, stay in pending
// for the next call. Returns the number of bytes in out.
size_t code_from_utf8(const char *in, size_t n, char *out, size_t cap, std::string &pending);
