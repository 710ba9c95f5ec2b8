// A string in a heap block of exactly its own size (or a given size), so that
// the sanitizers catch any byte read or written outside it.
#pragma once
#include <cstring>
#include <memory>
#include <string>

struct Buf {
    std::unique_ptr<char[]> p;
    explicit Buf(const std::string &s, size_t room = 0)
        : p(new char[(room > s.size() ? room : s.size()) + 1])
    {
        memcpy(p.get(), s.c_str(), s.size() + 1);
    }
    char *get() { return p.get(); }
    std::string str() const { return p.get(); }
};
