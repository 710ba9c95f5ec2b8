#include "host/codes.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace {

const iconv_t NO_ICONV = reinterpret_cast<iconv_t>(-1);

// The converters, each opened at its first use, and reset before each use.
iconv_t cp932_to_ucs;
iconv_t eucjp_to_ucs;
iconv_t utf8_to_cp932;
iconv_t cp932_to_utf8;
iconv_t cp932_to_eucjp;

// The converter in cd, opened at the first call; NO_ICONV when the C library
// has none.
iconv_t converter(iconv_t &cd, const char *to, const char *from)
{
    if (cd == nullptr)
        cd = iconv_open(to, from);
    if (cd != NO_ICONV)
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return cd;
}

// One character of in (1 or 2 bytes) through the converter, as UTF-32.
uint32_t decode(const char *charset, iconv_t &cd_of, const char *in, size_t len)
{
    iconv_t cd = converter(cd_of, "UTF-32LE", charset);
    if (cd == NO_ICONV)
        return 0;
    char src[2] = {in[0], len > 1 ? in[1] : '\0'};
    char out[8];
    char *ip = src, *op = out;
    size_t il = len, ol = sizeof out;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || op - out != 4)
        return 0;
    return static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8 | static_cast<uint8_t>(out[2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(out[3])) << 24;
}

// Converts all of in, or nothing.
bool convert(iconv_t cd, const char *in, char *out, size_t size)
{
    if (cd == NO_ICONV || size == 0)
        return false;
    char *ip = const_cast<char *>(in);
    size_t il = strlen(in);
    char *op = out;
    size_t ol = size - 1;
    bool ok = iconv(cd, &ip, &il, &op, &ol) != static_cast<size_t>(-1) && il == 0 &&
              iconv(cd, nullptr, nullptr, &op, &ol) != static_cast<size_t>(-1);
    if (ok)
        *op = '\0';
    return ok;
}

}  // namespace

const char *code_host_charset(void)
{
    static bool asked;
    static char charset[64];
    if (!asked) {
        asked = true;
        // Asked once and given back: the programs themselves run in "C".
        const char *was = setlocale(LC_CTYPE, nullptr);
        char saved[64] = "C";
        if (was && strlen(was) < sizeof saved)
            strcpy(saved, was);
        if (setlocale(LC_CTYPE, "")) {
            const char *cs = nl_langinfo(CODESET);
            if (cs && strlen(cs) < sizeof charset)
                strcpy(charset, cs);
        }
        setlocale(LC_CTYPE, saved);
    }
    return charset[0] ? charset : nullptr;
}

uint32_t code_single(uint8_t b)
{
    if (b >= 0x20 && b < 0x7F)
        return b;
    if (b >= 0xA1 && b <= 0xDF)
        return 0xFF61 + (b - 0xA1);
    return 0;
}

uint32_t code_pair(uint8_t b1, uint8_t b2)
{
    if (!code_lead(b1))
        return 0;
    char in[2] = {static_cast<char>(b1), static_cast<char>(b2)};
    return decode("CP932", cp932_to_ucs, in, 2);
}

uint32_t code_jis(uint8_t j1, uint8_t j2)
{
    if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E)
        return 0;
    // JIS X 0208 with the 80h bits set is EUC-JP; the MS variant holds the
    // same NEC and IBM rows as code page 932.
    char in[2] = {static_cast<char>(j1 | 0x80), static_cast<char>(j2 | 0x80)};
    return decode("EUC-JP-MS", eucjp_to_ucs, in, 2);
}

uint16_t code_to_jis(uint8_t b1, uint8_t b2)
{
    iconv_t cd = converter(cp932_to_eucjp, "EUC-JP-MS", "CP932");
    if (cd == NO_ICONV)
        return 0;
    char in[2] = {static_cast<char>(b1), static_cast<char>(b2)}, out[4];
    char *ip = in, *op = out;
    size_t il = 2, ol = sizeof out;
    // EUC-JP is JIS X 0208 with the 80h bits set, in two bytes.
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || op - out != 2 ||
        static_cast<uint8_t>(out[0]) < 0xA1 || static_cast<uint8_t>(out[1]) < 0xA1)
        return 0;
    return static_cast<uint16_t>((static_cast<uint8_t>(out[0]) & 0x7F) << 8 | (static_cast<uint8_t>(out[1]) & 0x7F));
}

bool code_utf8_to_sjis(const char *in, char *out, size_t size)
{
    return convert(converter(utf8_to_cp932, "CP932", "UTF-8"), in, out, size);
}

bool code_sjis_to_utf8(const char *in, char *out, size_t size)
{
    return convert(converter(cp932_to_utf8, "UTF-8", "CP932"), in, out, size);
}

size_t code_from_utf8(const char *in, size_t n, char *out, size_t cap, std::string &pending)
{
    iconv_t cd = converter(utf8_to_cp932, "CP932", "UTF-8");
    std::string src;
    src.swap(pending);
    if (n > 0)
        src.append(in, n);
    char *ip = src.data();
    size_t il = src.size();
    size_t w = 0;
    while (il > 0) {
        if (w == cap || cd == NO_ICONV) {
            // No room left (or no converter: the bytes as typed).
            size_t k = cd == NO_ICONV ? (il < cap - w ? il : cap - w) : 0;
            memcpy(out + w, ip, k);
            w += k;
            pending.assign(ip + k, il - k);
            break;
        }
        char *op = out + w;
        size_t ol = cap - w;
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        w = static_cast<size_t>(op - out);
        if (r != static_cast<size_t>(-1))
            break;
        if (errno == EINVAL || errno == E2BIG) {
            // Incomplete at the end, or no room: the rest comes next time.
            pending.assign(ip, il);
            break;
        }
        // A character with no Shift-JIS code: "?" for it, then go on.
        unsigned char c = static_cast<unsigned char>(*ip);
        size_t skip = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (skip > il)
            skip = il;
        ip += skip;
        il -= skip;
        out[w++] = '?';
    }
    if (cd != NO_ICONV)
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return w;
}
