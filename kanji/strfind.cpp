// strfind: the standard library's searches look at bytes, not characters.
#include <cstdio>
#include <cstring>

int main(void)
{
    char ss[] = "空と海ABCDE";

    puts(strchr(ss, 'C'));
    puts(strstr(ss, "C"));
    return 0;
}
