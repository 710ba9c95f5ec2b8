// opedemo: every operator of strope on sample strings; 真 is true, 偽 false.
#include <stdint.h>
#include <stdio.h>

#include "strope.h"

// Builds a string in ss1 with three editing operators, then runs each pair of sample strings
// through a list of comparing or searching operators. The result of strope picks which of two
// texts is printed.
static char ss1[80];
static char ss2[80];

// A list of these ends with an entry whose op is NULL, where the loop in main stops.
struct ope {
    const char *op, *yes, *no;
};

static const struct ope compares[] = {
    {"==", "== 真\n", "== 偽\n"},
    {"<", "<  真\n", "<  偽\n"},
    {"<=", "<= 真\n", "<= 偽\n"},
    {">", ">  真\n", ">  偽\n"},
    {">=", ">= 真\n", ">= 偽\n"},
    {"!=", "!= 真\n", "!= 偽\n"},
    {NULL, NULL, NULL},
};

static const struct ope searches[] = {
    {"<<", "<< 真\n", "<< 偽\n"},
    {">>", ">> 真\n", ">> 偽\n"},
    {"^", "^  真\n", "^  偽\n"},
    {"$", "$  真\n", "$  偽\n"},
    {NULL, NULL, NULL},
};

static const struct {
    const char *left, *right;
    const struct ope *ops;
} pairs[] = {
    {"abcdefg", "abcdefg", compares},
    {"abcde", "abcdefg", compares},
    {"123", "12345", searches},
    {"12345", "345", searches},
    {"12345", "234", searches},
};

int main(void)
{
    strope(ss1, "=", "abcdefg");
    strope(ss1, "+", "XYZ");
    strope(ss1, "^+", "ABC");
    printf("\nss1=[%s]\n", ss1);

    for (int16_t k = 0; k < (int16_t)(sizeof pairs / sizeof pairs[0]); k++) {
        // Both strings are set anew for each pair, as ss1 still holds the previous one.
        strope(ss1, "=", pairs[k].left);
        strope(ss2, "=", pairs[k].right);
        printf("\n[%s] ope [%s]\n", ss1, ss2);
        // The chosen text is itself the printf format, so a percent sign in it would have to be
        // doubled.
        for (const struct ope *e = pairs[k].ops; e->op; e++)
            printf(strope(ss1, e->op, ss2) ? e->yes : e->no);
    }
    return 0;
}
