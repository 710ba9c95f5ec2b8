// spawnee: prints the variables TST and HOME of its environment.
#include <cstdio>
#include <cstdlib>

// A variable that is not set prints as (null), whatever printf makes of NULL.
static const char *value(const char *name)
{
    const char *v = getenv(name);
    return v ? v : "(null)";
}

int main(void)
{
    printf("----------子側環境変数\n");
    printf("TST=%s\n", value("TST"));
    printf("HOME=%s\n", value("HOME"));
    return 0;
}
