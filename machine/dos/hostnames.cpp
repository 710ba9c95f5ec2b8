#include "dos/hostnames.h"

#include "host/codes.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace {

bool ascii(const char *s)
{
    for (; *s; s++)
        if (static_cast<unsigned char>(*s) >= 0x80)
            return false;
    return true;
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
        if (code_utf8_to_sjis(argv[i], sjis, size))
            argv[i] = sjis;  // kept for the whole run, like the arguments
        else
            free(sjis);
    }
}

bool host_name(const char *sjis, char *out, size_t size)
{
    if (ascii(sjis) || size == 0)
        return false;
    return code_sjis_to_utf8(sjis, out, size);
}
