// oneline: one line of Japanese text.
#include <cstdio>

int main(void)
{
    printf("日本語の文字を一行表示します。\n");
    return 0;
}
