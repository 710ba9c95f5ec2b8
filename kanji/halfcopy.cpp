// halfcopy: a copy of a number of bytes can cut a double-byte character in two.
#include <cstdio>
#include <cstring>

int main(void)
{
    char ss1[] = "お元気ですか";
    char ss2[] = "program end";
    char ss3[10];

    strncpy(ss3, ss1, 5);
    ss3[5] = '\0';
    printf("%s%s%s\n", ss1, ss3, ss2);
    return 0;
}
