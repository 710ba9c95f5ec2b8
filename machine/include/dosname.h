// MS-DOS file names as the machine resolves them: the console device, and a
// name that reaches its file ignoring letter case.
#pragma once
#include <cstddef>

// True when name denotes the console device.
bool dos_is_con(const char *name);

// The name as it exists on disk: name itself, or in its directory the one
// entry whose name differs from it only in letter case. Writes at most size
// bytes to out; returns false when out is too small.
bool dos_resolve(const char *name, char *out, size_t size);
