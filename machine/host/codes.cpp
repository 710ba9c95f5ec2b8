#include "host/codes.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

const iconv_t NO_ICONV = reinterpret_cast<iconv_t>(-1);

// One character of in (1 or 2 bytes) through the converter, as UTF-32.
uint32_t decode(const char *charset, iconv_t &cd, const char *in, size_t len)
{
    if (cd == nullptr)
        cd = iconv_open("UTF-32LE", charset);
    if (cd == NO_ICONV)
        return 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char src[2] = {in[0], len > 1 ? in[1] : '\0'};
    char out[8];
    char *ip = src, *op = out;
    size_t il = len, ol = sizeof out;
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0 || op - out != 4)
        return 0;
    return static_cast<uint8_t>(out[0]) | static_cast<uint8_t>(out[1]) << 8 | static_cast<uint8_t>(out[2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(out[3])) << 24;
}

iconv_t from_cp932;
iconv_t from_eucjp;
iconv_t to_cp932;

}  // namespace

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
    return decode("CP932", from_cp932, in, 2);
}

uint32_t code_jis(uint8_t j1, uint8_t j2)
{
    if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E)
        return 0;
    // JIS X 0208 with the 80h bits set is EUC-JP; the MS variant holds the
    // same NEC and IBM rows as code page 932.
    char in[2] = {static_cast<char>(j1 | 0x80), static_cast<char>(j2 | 0x80)};
    return decode("EUC-JP-MS", from_eucjp, in, 2);
}

size_t code_from_utf8(const char *in, size_t n, char *out, size_t cap, std::string &pending)
{
    if (to_cp932 == nullptr)
        to_cp932 = iconv_open("CP932", "UTF-8");
    std::string src;
    src.swap(pending);
    if (n > 0)
        src.append(in, n);
    char *ip = src.data();
    size_t il = src.size();
    size_t w = 0;
    while (il > 0) {
        if (w == cap || to_cp932 == NO_ICONV) {
            // No room left (or no converter: the bytes as typed).
            size_t k = to_cp932 == NO_ICONV ? (il < cap - w ? il : cap - w) : 0;
            memcpy(out + w, ip, k);
            w += k;
            pending.assign(ip + k, il - k);
            break;
        }
        char *op = out + w;
        size_t ol = cap - w;
        size_t r = iconv(to_cp932, &ip, &il, &op, &ol);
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
    if (to_cp932 != NO_ICONV)
        iconv(to_cp932, nullptr, nullptr, nullptr, nullptr);
    return w;
}
