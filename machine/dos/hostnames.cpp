/*
 * Turns command-line arguments from UTF-8 into Shift-JIS in place, and file names the other way
 * into the caller's buffer; both directions skip pure ASCII text.
 */
#include "dos/hostnames.h"

#include "host/codes.h"

#include <cstdlib>
#include <cstring>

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
    const char *cs = code_host_charset();
    // Spelling and letter case must match exactly; a null charset counts as not UTF-8.
    return cs && (strcmp(cs, "UTF-8") == 0 || strcmp(cs, "utf8") == 0);
}

void host_args(int argc, char **argv)
{
    if (!host_utf8())
        return;
    // Starts at 1, so argv[0] keeps its bytes.
    for (int i = 1; i < argc; i++) {
        if (ascii(argv[i]))
            continue;
        // Shift-JIS never grows beyond its UTF-8 spelling.
        size_t size = strlen(argv[i]) + 1;
        char *sjis = static_cast<char *>(malloc(size));
        // Arguments already converted stay so; this one and those after it keep their own bytes.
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
    // The locale is not checked here, only the name's bytes.
    if (ascii(sjis) || size == 0)
        return false;
    return code_sjis_to_utf8(sjis, out, size);
}
