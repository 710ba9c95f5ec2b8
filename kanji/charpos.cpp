// charpos: a position search that steps over double-byte characters.
#include <cstdio>

// Offset of the first single-byte character ch in s, or -1.
int kanji_strpos(const char *s, char ch)
{
    int count = 0;

    for (;;) {
        unsigned char c = static_cast<unsigned char>(*s);
        if (c == 0)
            return -1;
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            if (s[1] == '\0')  // a lone first byte: never step over the NUL
                return -1;
            s += 2;
            count += 2;
            continue;
        }
        if (static_cast<signed char>(*s) == static_cast<signed char>(ch))
            return count;
        s++;
        count++;
    }
}

int main(void)
{
    char ss[] = "空と海ABCDE";
    int pos;

    puts(ss);
    pos = kanji_strpos(ss, 'C');
    printf("'C'の位置=%d\n", pos);
    return 0;
}
