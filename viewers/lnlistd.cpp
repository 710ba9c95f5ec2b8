// lnlistd: lists a text file with line numbers, 20 lines from the line asked for.
// The lines lie in one block of 20000 bytes as records (a length byte, the
// text, a NUL), walked on from where the last window ended.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "answer.h"

enum { TEXT_SIZE = 20000 };

static unsigned char *text_block;  // start of the block
static size_t text_used;           // the end of the text, as an offset from the start
static int16_t n;                  // lines stored
static struct {
    int16_t line;                  // number of the line at pos; n + 1 at the end
    size_t pos;                    // its record, as an offset into the block
} line_cursor = {1, 0};
static char line[256];
static char answer[10];

// The size of the record at pos. A record is at least 2 bytes, so the length
// byte values 0 and 1 are free: they stand for 256 and 257, the records of
// pieces of 254 and 255 bytes, which are kept whole like any other.
static size_t record_size(size_t pos)
{
    size_t len = text_block[pos];
    return len < 2 ? len + 256 : len;
}

int main(int argc, char *argv[])
{
    if (argc != 2) {
        printf("用法: lnlistd filename\n");
        return 1;
    }
    FILE *fp = fopen(argv[1], "r");
    if (fp == NULL) {
        printf("%sがオープンできません\n", argv[1]);
        return 1;
    }
    text_block = static_cast<unsigned char *>(malloc(TEXT_SIZE));
    if (text_block == NULL) {
        printf("メモリ不足です\n");
        return 1;
    }
    while (fgets(line, sizeof line, fp) != NULL) {
        size_t len = strlen(line);
        size_t s = len + 2;
        if (text_used + s > TEXT_SIZE) {
            printf("テキストが大きすぎます");
            return 1;
        }
        text_block[text_used] = static_cast<unsigned char>(s & 0xFF);
        memcpy(text_block + text_used + 1, line, len + 1);
        text_used += s;
        n++;
    }

    for (;;) {
        printf("start line no. = ");
        if (!read_answer(answer, sizeof answer))
            break;
        if (strcmp(answer, "e") == 0 || strcmp(answer, "E") == 0)
            break;
        int16_t i = answer_number(answer);
        // The last number of the window, i + 19, must stay within 16 bits.
        if (i <= 0 || i > 32748)
            continue;
        if (line_cursor.line > i) {
            line_cursor.line = 1;
            line_cursor.pos = 0;
        }
        while (line_cursor.line < i && line_cursor.pos < text_used) {
            line_cursor.pos += record_size(line_cursor.pos);
            line_cursor.line++;
        }
        if (line_cursor.line != i)
            continue;
        while (line_cursor.line <= i + 19 && line_cursor.line <= n) {
            printf("%4d: %s", line_cursor.line,
                   reinterpret_cast<char *>(text_block + line_cursor.pos + 1));
            line_cursor.pos += record_size(line_cursor.pos);
            line_cursor.line++;
        }
    }
    fclose(fp);
    return 0;
}
