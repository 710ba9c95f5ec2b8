#include "mbctype.h"

#include "host/codes.h"

#include <strings.h>

int mb_codepage_for(const char *codeset)
{
    static const char *const sjis[] = {"SHIFT_JIS", "SHIFT-JIS", "SJIS", "CP932",
                                       "MS932", "WINDOWS-31J", "IBM-943"};
    if (codeset)
        for (const char *name : sjis)
            if (strcasecmp(codeset, name) == 0)
                return MB_CP_932;
    return MB_CP_SINGLE;
}

int mb_codepage(void)
{
    return mb_codepage_for(code_host_charset());
}

int mb_bytetype_in(int codepage, unsigned int c, int type)
{
    c &= 0xFF;
    bool dbcs = codepage == MB_CP_932;
    if (type != 0) {
        bool trail = dbcs && ((c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC));
        return trail ? MBC_TRAIL : MBC_ILLEGAL;
    }
    if (dbcs && ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)))
        return MBC_LEAD;
    // The default locale gives a class (upper, lower, digit, punctuation,
    // blank) to the bytes 20h to 7Eh only; control bytes have none.
    if (c >= 0x20 && c <= 0x7E)
        return MBC_SINGLE;
    // Code page 932 marks the single-byte katakana as single-byte letters.
    if (dbcs && c >= 0xA1 && c <= 0xDF)
        return MBC_SINGLE;
    return MBC_ILLEGAL;
}

int mb_bytetype(unsigned int c, int type)
{
    return mb_bytetype_in(mb_codepage(), c, type);
}
