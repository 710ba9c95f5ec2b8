// caseswap: copies the keyboard to the screen, whatever standard input and
// output were, with every letter turned to the other case.
#include <cstdio>

int main(void)
{
    int c;

    if (freopen("con", "r", stdin) == NULL) {
        printf("keyboad can't open\n");
        return 1;
    }
    // Standard output may already be closed: the message goes to standard error.
    if (freopen("con", "w", stdout) == NULL) {
        fprintf(stderr, "screen can't open\n");
        return 1;
    }
    while ((c = getchar()) != EOF) {
        if (c >= 'a' && c <= 'z')
            c -= 0x20;
        else if (c >= 'A' && c <= 'Z')
            c += 0x20;
        putchar(c);
    }
    return 0;
}
