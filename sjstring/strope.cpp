// The string operator evaluator. It works byte by byte and ignores
// double-byte characters; strcmp compares bytes as unsigned.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "strope.h"

/* strope */

int16_t strope(char *a, const char *op, const char *b)
{
    // Both the comparison and the lengths are taken before an operator runs, since the first three
    // overwrite a.
    int c = strcmp(a, b);
    size_t la = strlen(a), lb = strlen(b);

    if (!strcmp(op, "=")) {
        memmove(a, b, lb + 1);
        return a[0] != '\0';
    }
    if (!strcmp(op, "+")) {
        memmove(a + la, b, lb + 1);
        return a[0] != '\0';
    }
    if (!strcmp(op, "^+")) {
        // a moves up with its NUL before b fills the gap without one: "cd" ^+ "ab" leaves "abcd".
        memmove(a + lb, a, la + 1);
        memmove(a, b, lb);
        return a[0] != '\0';
    }
    if (!strcmp(op, "=="))
        return c == 0;
    if (!strcmp(op, "!="))
        return c != 0;
    if (!strcmp(op, "<"))
        return c < 0;
    if (!strcmp(op, "<="))
        return c <= 0;
    if (!strcmp(op, ">"))
        return c > 0;
    if (!strcmp(op, ">="))
        return c >= 0;
    if (!strcmp(op, "<<"))
        return strstr(b, a) != NULL;
    if (!strcmp(op, ">>"))
        return strstr(a, b) != NULL;
    // Only la bytes are compared, so an empty a matches any b.
    if (!strcmp(op, "^"))
        return strncmp(b, a, la) == 0;
    // The length test comes first and keeps a + la - lb from pointing before a.
    if (!strcmp(op, "$"))
        return lb <= la && memcmp(a + la - lb, b, lb) == 0;

    printf("\n文字列演算子誤り %s %s %s\n", a, op, b);
    exit(1);
}
