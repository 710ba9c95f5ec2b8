// leadbyte: is a byte the first byte of a double-byte character, and is the
// character the one we look for?
#include <cstdio>

int main(void)
{
    char ss[] = "今日は";
    unsigned char c = static_cast<unsigned char>(ss[0]);

    printf("string=%s\n", ss);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC))
        printf("ss[0]は漢字\n");
    else
        printf("ss[0]は漢字ではない\n");
    if (c == 0x8D && static_cast<unsigned char>(ss[1]) == 0xA1)
        printf("文字は「今」\n");
    else
        printf("文字は「今」ではない\n");
    return 0;
}
