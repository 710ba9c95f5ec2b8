// The console's interpreter on any bytes a program may write to the screen:
// escapes, Shift-JIS, control codes. The cursor stays on the 80 x 25 screen,
// and what the terminal is sent is valid UTF-8 with only the escapes of the
// terminal's own language that the monitor draws with. The first byte picks
// the board and how the bytes are cut into writes.
#include <cstdint>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "core/board.h"
#include "dos/conout.h"
#include "fuzzcheck.h"
#include "host/display.h"
#include "host/terminal.h"

namespace {

// Length of the UTF-8 character at s, or 0 when it is not one.
size_t utf8_char(const unsigned char *s, size_t n)
{
    unsigned c = s[0];
    size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (len == 0 || len > n)
        return 0;
    uint32_t u = len == 1 ? c : c & (0x7F >> len);
    for (size_t i = 1; i < len; i++) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
        u = u << 6 | (s[i] & 0x3F);
    }
    static const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (u < least[len] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF))
        return 0;
    return len;
}

// Length of the escape sequence at s that the monitor may send, or 0.
size_t allowed_escape(const char *s, size_t n)
{
    if (n >= 2 && (s[1] == '7' || s[1] == '8'))
        return 2;  // cursor saved, restored
    if (n < 3 || s[1] != '[')
        return 0;
    size_t i = 2;
    bool priv = s[i] == '?';
    if (priv)
        i++;
    size_t digits = i;
    while (i < n && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';'))
        i++;
    if (i == n)
        return 0;
    std::string params(s + digits, i - digits);
    char final = s[i];
    if (priv)
        return (final == 'h' || final == 'l') && (params == "25" || params == "7") ? i + 1 : 0;
    return strchr("HmrJK", final) ? i + 1 : 0;
}

void check_terminal_bytes(const std::string &t)
{
    const auto *u = reinterpret_cast<const unsigned char *>(t.data());
    for (size_t i = 0; i < t.size();) {
        unsigned char c = u[i];
        if (c == 0x1B) {
            size_t k = allowed_escape(t.data() + i, t.size() - i);
            FUZZ_CHECK(k > 0);
            i += k;
        } else if (c < 0x20 || c == 0x7F) {
            FUZZ_CHECK(c == '\r' || c == '\n' || c == '\a' || c == '\b');
            i++;
        } else {
            size_t k = utf8_char(u + i, t.size() - i);
            FUZZ_CHECK(k > 0);
            i += k;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Board board = data[0] & 1 ? Board::pcat : Board::pc98;
    size_t step = 1 + (data[0] >> 1);
    machine_boot(board);
    int fd = memfd_create("terminal", 0);
    FUZZ_CHECK(fd >= 0);
    term_attach(fd, false);

    for (size_t at = 1; at < size; at += step) {
        size_t n = size - at < step ? size - at : step;
        conout_write(reinterpret_cast<const char *>(data + at), n);
        int row, col;
        conout_cursor(&row, &col);
        FUZZ_CHECK(row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS);
        term_render(true);
    }
    term_end();

    off_t len = lseek(fd, 0, SEEK_END);
    std::string sent(static_cast<size_t>(len), '\0');
    FUZZ_CHECK(pread(fd, sent.data(), sent.size(), 0) == len);
    check_terminal_bytes(sent);
    term_attach(-1, false);
    close(fd);
    return 0;
}
