// Calls every function of seam.wrap as a program of the suite calls it. The
// build lists the symbols this object needs and fails when one of the wrap
// list is not among them: the compiler then calls another symbol (a newer C
// library's __isoc23_scanf, say) and the wrap would not apply.
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <unistd.h>

static int probe_vprintf(FILE *f, const char *fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int r = vfprintf(f, fmt, ap);
    va_end(ap);
    va_start(ap, fmt);
    r += vprintf(fmt, ap);
    va_end(ap);
    return r;
}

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
    // The writes, also as the compiler turns printf into puts and fputs
    // into fwrite.
    *i += printf("%s\n", buf) + printf("%d", *i) + fprintf(f, "%d", *i) + puts(buf);
    *i += fputs(buf, f) + fputs("ab", f) + fputc('a', f) + putc('a', f) + putchar('a');
    *n += fwrite(buf, 1, *n, f);
    *i += probe_vprintf(f, "%d", *i);
}
