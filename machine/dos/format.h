// printf's formatting of the conversions the report programs use: %s, %d
// and %.f (%.0f), with a width and the flag "-".
#pragma once
#include <cstdarg>
#include <cstddef>

// Formats into out (cap bytes, no NUL added) as vsnprintf would; returns
// the bytes stored, or -1 when the format holds anything else, or the text
// does not fit: then the C library's printf is the one to do it.
int dos_format(char *out, size_t cap, const char *fmt, va_list ap);

// The same in DOS form, every LF as CR LF, as a text stream writes it;
// *stored is set to the bytes stored, the result counts them as printf
// does (an LF one byte): -1 for a format it leaves to the C library, -2
// when the text does not fit.
int dos_format_dos(char *out, size_t cap, const char *fmt, va_list ap, size_t *stored);
