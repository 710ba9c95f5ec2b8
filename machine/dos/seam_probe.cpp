// Calls every function of seam.wrap as a program of the suite calls it. The
// build lists the symbols this object needs and fails when one of the wrap
// list is not among them: the compiler then calls another symbol (a newer C
// library's __isoc23_scanf, say) and the wrap would not apply.
#include <cstdio>
#include <ctime>
#include <unistd.h>

void seam_probe(FILE *f, char *buf, char **line, size_t *n, int *i)
{
    f = fopen("a", "r");
    f = freopen("a", "r", f);
    *i = fileno(f) + dup2(0, 1) + fgetc(f) + getc(f) + getchar();
    buf = fgets(buf, 2, f);
    *n = fread(buf, 1, 1, f);
    *n += static_cast<size_t>(getdelim(line, n, ',', f) + getline(line, n, f));
    *i += scanf("%d", i) + fscanf(f, "%d", i);
    *i += static_cast<int>(clock());
}
