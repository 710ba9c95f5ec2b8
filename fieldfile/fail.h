// Within the library: a failure is reported once on standard output, then
// the program ends with status 1.
#pragma once

[[noreturn]] void fieldfail(const char *fmt, const char *arg);
