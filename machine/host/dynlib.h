// A shared library loaded at its first use rather than at the program's
// start, so that programs which never need it neither map it nor wait for it.
#pragma once
#include <cstddef>

struct DynlibSymbol {
    const char *name;
    void *slot;   // a function pointer of the function's own type
};

// A symbol and the pointer its address goes to.
template <class F>
DynlibSymbol dynlib_symbol(const char *name, F *&fn)
{
    return DynlibSymbol{name, &fn};
}

// Opens the library soname and looks up every symbol; true when all are
// found. On failure every slot is null and the library closed again; else
// it stays loaded for the program's life.
bool dynlib_load(const char *soname, const DynlibSymbol *symbols, size_t count);

// A library that is tried once: later asks get the first try's answer.
struct Dynlib {
    const char *soname;
    bool tried = false;
    bool loaded = false;
};

// Loads lib with its symbols at the first ask; true when it is loaded.
bool dynlib_once(Dynlib &lib, const DynlibSymbol *symbols, size_t count);
