// strope: one string operator, named by a string, applied to a and b.
#pragma once
#include <stdint.h>

// Operators: "=" "+" "^+" change a; "==" "!=" "<" "<=" ">" ">=" compare
// a with b as unsigned bytes; "<<" (a in b), ">>" (b in a), "^" (b begins
// with a), "$" (a ends with b) search byte by byte. Returns 1 or 0. Any other
// operator prints a message and ends the program with status 1.
int16_t strope(char *a, const char *op, const char *b);
