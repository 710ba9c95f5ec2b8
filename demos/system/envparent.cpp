// envparent: lists its environment, starts spawnee with an environment of two
// variables of its own making, and lists its environment again.
#include <cstdio>

#include "exec.h"

// The child's whole environment.
static const char *const childenv[] = {"TST=C:\\BIN\\TOOL", "HOME=C:\\USR", nullptr};
static const char *const childargs[] = {"spawnee", nullptr};

int main(void)
{
    printf("----------親側環境変数\n");
    dos_system("set");
    dos_exec("spawnee", childargs, childenv);
    printf("----------親側環境変数\n");
    dos_system("set");
    return 0;
}
