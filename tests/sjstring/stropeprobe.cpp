// stropeprobe A OP B: prints strope's result and A afterwards.
#include <stdio.h>
#include <string.h>

#include "strope.h"

int main(int argc, char **argv)
{
    char a[256];
    if (argc != 4 || strlen(argv[1]) + strlen(argv[3]) >= sizeof a)
        return 2;
    strcpy(a, argv[1]);
    int r = strope(a, argv[2], argv[3]);
    printf("%d [%s]\n", r, a);
    return 0;
}
