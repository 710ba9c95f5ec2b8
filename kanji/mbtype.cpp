// mbtype: how the run time classifies the bytes of a mixed string under the
// active code page.
#include <cstdio>

#include "mbctype.h"

int main(void)
{
    char ss[8] = "abc全角";
    int i;

    printf("ss=%s\n", ss);
    for (i = 0; i < 7; i++)
        printf("%d:%d ", i, mb_bytetype(static_cast<unsigned char>(ss[i]), 0));
    return 0;
}
