// bytepos: the same position search done byte by byte, which finds the second
// byte of a double-byte character.
#include <cstdio>

// Offset of the first byte ch (0 to 255) in s, or -1.
int byte_strpos(const char *s, int ch)
{
    int index = 0;

    if (s[0] == '\0')
        return -1;
    for (;;) {
        if (static_cast<unsigned char>(s[index]) == ch)
            return index;
        index++;
        if (s[index] == '\0')
            return -1;
    }
}

int main(void)
{
    char ss[] = "空と海ABCDE";

    puts(ss);
    printf("'C'の位置=%d\n", byte_strpos(ss, 'C'));
    return 0;
}
