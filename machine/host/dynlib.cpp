#include "host/dynlib.h"

#include <cstring>
#include <dlfcn.h>

namespace {

void set(const DynlibSymbol &s, void *address)
{
    // Every function pointer has the same form here: copied, not cast, to
    // whatever type the slot has.
    void (*fn)(void) = reinterpret_cast<void (*)(void)>(address);
    memcpy(s.slot, &fn, sizeof fn);
}

}  // namespace

bool dynlib_load(const char *soname, const DynlibSymbol *symbols, size_t count)
{
    // RTLD_LOCAL: its names stay out of the lookups of the program and of
    // libraries loaded later.
    void *lib = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!lib)
        return false;
    for (size_t i = 0; i < count; i++) {
        void *p = dlsym(lib, symbols[i].name);
        if (!p) {
            for (size_t k = 0; k < count; k++)
                set(symbols[k], nullptr);
            dlclose(lib);
            return false;
        }
        set(symbols[i], p);
    }
    return true;
}

bool dynlib_once(Dynlib &lib, const DynlibSymbol *symbols, size_t count)
{
    if (!lib.tried) {
        lib.tried = true;
        lib.loaded = dynlib_load(lib.soname, symbols, count);
    }
    return lib.loaded;
}
