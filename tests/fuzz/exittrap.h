// Catching the end of the program: the string operator evaluator and the field
// splitter end the program with a message on a bad operator or specification.
// A target linked with -Wl,--wrap=exit (and exittrap.cpp) runs such a call
// with trapped(), which gives back control, the exit status and what the call
// printed on standard output; exit() anywhere else ends the program as usual.
#pragma once
#include <string>

struct Trapped {
    bool exited = false;
    int status = 0;
    std::string out;  // standard output of the call
};

// f must be a plain function pointer: control may leave it by longjmp, so it
// may hold nothing that needs destroying.
Trapped trapped(void (*f)(void *), void *arg);
