// The host's side of arguments and file names. Linux keeps text in the
// locale's character set, as a rule UTF-8, where the machine's programs read
// and write Shift-JIS: what a person types on the command line is handed to
// the program in Shift-JIS, and a Shift-JIS file name reaches the file that
// Linux spells in UTF-8.
#pragma once
#include <cstddef>

// The locale's character set (LC_ALL, LC_CTYPE, LANG) is UTF-8.
bool host_utf8(void);

// Under a UTF-8 locale, every argument that is UTF-8 with characters beyond
// ASCII, all of them in code page 932, becomes its Shift-JIS spelling.
void host_args(int argc, char **argv);

// The UTF-8 spelling of a Shift-JIS name into out (at most size bytes).
// False for a name of ASCII only, one that is no Shift-JIS, or no room.
bool host_name(const char *sjis, char *out, size_t size);
