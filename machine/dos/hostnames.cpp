#include "dos/hostnames.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace {

bool ascii(const char *s)
{
    for (; *s; s++)
        if (static_cast<unsigned char>(*s) >= 0x80)
            return false;
    return true;
}

// Converts all of in, or nothing: false when a byte or character has no
// place in the other code or out is too small.
bool convert(const char *to, const char *from, const char *in, char *out, size_t size)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    char *ip = const_cast<char *>(in);
    size_t il = strlen(in);
    char *op = out;
    size_t ol = size - 1;
    bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0 &&
              iconv(cd, nullptr, nullptr, &op, &ol) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (ok)
        *op = '\0';
    return ok;
}

}  // namespace

bool host_utf8(void)
{
    static int utf8 = -1;
    if (utf8 < 0) {
        // Asked once and given back: the programs themselves run in "C".
        const char *was = setlocale(LC_CTYPE, nullptr);
        char saved[64] = "C";
        if (was && strlen(was) < sizeof saved)
            strcpy(saved, was);
        utf8 = 0;
        if (setlocale(LC_CTYPE, "")) {
            const char *cs = nl_langinfo(CODESET);
            utf8 = cs && (strcmp(cs, "UTF-8") == 0 || strcmp(cs, "utf8") == 0);
        }
        setlocale(LC_CTYPE, saved);
    }
    return utf8 == 1;
}

void host_args(int argc, char **argv)
{
    if (!host_utf8())
        return;
    for (int i = 1; i < argc; i++) {
        if (ascii(argv[i]))
            continue;
        // Shift-JIS never grows beyond its UTF-8 spelling.
        size_t size = strlen(argv[i]) + 1;
        char *sjis = static_cast<char *>(malloc(size));
        if (!sjis)
            return;
        if (convert("CP932", "UTF-8", argv[i], sjis, size))
            argv[i] = sjis;  // kept for the whole run, like the arguments
        else
            free(sjis);
    }
}

bool host_name(const char *sjis, char *out, size_t size)
{
    if (ascii(sjis) || size == 0)
        return false;
    return convert("UTF-8", "CP932", sjis, out, size);
}
