#include "dos/dosfile.h"

#include "core/machine.h"
#include "dos/console.h"
#include "dos/hostnames.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <stdio_ext.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Large buffers: the report programs stream files of millions of lines.
constexpr size_t STREAM_BUF = 64 * 1024;

struct DosStream {
    int fd;          // the handle; reads and writes go to it unless console
    bool console;    // the console device: keyboard and screen
    bool text;       // text mode conversions
    bool ended;      // a Ctrl-Z was read: the input has ended
    bool held_cr;    // a CR at the end of the last read, its LF not yet seen
    FILE *file;
    DosStream *next;
};

DosStream *streams;  // every open stream of the machine
bool output_lost;    // a write to handle 1 failed

DosStream *find(FILE *f)
{
    for (DosStream *s = streams; s; s = s->next)
        if (s->file == f)
            return s;
    return nullptr;
}

// The stream over handle fd, if any.
DosStream *find_handle(int fd)
{
    for (DosStream *s = streams; s; s = s->next)
        if (s->fd == fd)
            return s;
    return nullptr;
}

// Whether handle fd is the console: as its stream says, or for a handle
// without a stream (a duplicate) whether it is the terminal, which on this
// machine is the console.
bool handle_console(int fd)
{
    if (DosStream *s = find_handle(fd))
        return s->console;
    return isatty(fd) && console_fd() >= 0;
}

ssize_t raw_read(DosStream *s, char *buf, size_t n)
{
    if (s->console)
        return console_read(buf, n);
    for (;;) {
        ssize_t r = read(s->fd, buf, n);
        if (r < 0 && errno == EINTR)
            continue;
        return r;
    }
}

bool raw_write(DosStream *s, const char *buf, size_t n)
{
    if (s->console)
        return console_write(buf, n) >= 0;
    while (n > 0) {
        ssize_t w = write(s->fd, buf, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            // The MS-DOS character output has no error to return.
            output_lost = output_lost || s->fd == 1;
            return false;
        }
        buf += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// What a text-mode read takes from the handle before it is converted into
// the stream's buffer (one at a time: a read converts all it takes).
char raw[STREAM_BUF];

// Moves n bytes from src to dst with every CR LF pair made LF; a CR at the
// very end is moved as well unless held is given, which it then sets.
// Returns the bytes stored.
size_t from_crlf(char *dst, const char *src, size_t n, bool *held)
{
    size_t w = 0, i = 0;
#if defined(__SSE2__)
    // 16 bytes a step, each compared with the byte after it: the pairs of a
    // step are found at once, and the bytes between them go in 16-byte moves
    // (what a move puts past them the next one overwrites). A step keeps to
    // 32 bytes of the end, so no move reads or writes past either buffer.
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (i + 32 <= n) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i + 1));
        unsigned pairs = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(next, lf))));
        size_t from = 0;
        while (pairs) {
            unsigned k = static_cast<unsigned>(__builtin_ctz(pairs));
            pairs &= pairs - 1;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + w),
                             _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i + from)));
            w += k - from;
            from = k + 1;  // the pair's CR is dropped
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + w),
                         _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i + from)));
        w += 16 - from;
        i += 16;
    }
#endif
    for (; i < n; i++) {
        if (src[i] != '\r' || (i + 1 < n && src[i + 1] != '\n')) {
            dst[w++] = src[i];  // a lone CR is kept
        } else if (i + 1 == n) {
            if (held)
                *held = true;  // decide when the next byte comes
            else
                dst[w++] = '\r';
        }
    }
    return w;
}

// Text-mode read: CR LF becomes LF, Ctrl-Z ends the input.
ssize_t stream_read(void *cookie, char *buf, size_t size)
{
    auto *s = static_cast<DosStream *>(cookie);
    // A program that prompts and then reads must show its prompt first.
    if ((s->fd == 0 || s->console) && stdout)
        fflush(stdout);
    if (!s->text) {
        ssize_t r = raw_read(s, buf, size);
        return r;
    }
    if (s->ended || size < 2)
        return s->ended ? 0 : raw_read(s, buf, size);
    if (size > sizeof raw)
        size = sizeof raw;
    for (;;) {
        size_t start = 0;
        if (s->held_cr) {
            raw[0] = '\r';
            start = 1;
        }
        ssize_t r = raw_read(s, raw + start, size - start);
        if (r < 0)
            return -1;
        if (r == 0) {
            s->held_cr = false;
            if (start)
                buf[0] = '\r';  // a CR at the very end stays
            return static_cast<ssize_t>(start);
        }
        size_t n = start + static_cast<size_t>(r);
        s->held_cr = false;
        if (char *z = static_cast<char *>(memchr(raw, 0x1A, n))) {
            n = static_cast<size_t>(z - raw);
            s->ended = true;
        }
        size_t w = from_crlf(buf, raw, n, s->ended ? nullptr : &s->held_cr);
        if (w > 0 || s->ended)
            return static_cast<ssize_t>(w);
    }
}

// Text-mode write: every LF goes out as CR LF.
ssize_t stream_write(void *cookie, const char *buf, size_t size)
{
    auto *s = static_cast<DosStream *>(cookie);
    if (!s->text)
        return raw_write(s, buf, size) ? static_cast<ssize_t>(size) : -1;
    // Room for a step of 16 bytes that all become CR LF, and a move past it.
    char out[16384 + 64];
    size_t o = 0, i = 0;
    while (i < size) {
        if (o > sizeof out - 64) {
            if (!raw_write(s, out, o))
                return -1;
            o = 0;
        }
#if defined(__SSE2__)
        // As in reading: the LFs of a 16-byte step at once, the bytes
        // between them in 16-byte moves, 32 bytes kept from the end.
        if (i + 32 <= size) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + i));
            unsigned lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\n'))));
            size_t from = 0;
            while (lfs) {
                unsigned k = static_cast<unsigned>(__builtin_ctz(lfs));
                lfs &= lfs - 1;
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + o),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + i + from)));
                o += k - from;
                out[o++] = '\r';
                out[o++] = '\n';
                from = k + 1;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + o),
                             _mm_loadu_si128(reinterpret_cast<const __m128i *>(buf + i + from)));
            o += 16 - from;
            i += 16;
            continue;
        }
#endif
        if (buf[i] == '\n')
            out[o++] = '\r';
        out[o++] = buf[i++];
    }
    if (o > 0 && !raw_write(s, out, o))
        return -1;
    return static_cast<ssize_t>(size);
}

int stream_seek(void *cookie, off64_t *pos, int whence)
{
    auto *s = static_cast<DosStream *>(cookie);
    if (s->console) {
        errno = ESPIPE;
        return -1;
    }
    off_t r = lseek(s->fd, *pos, whence);
    if (r < 0)
        return -1;
    *pos = r;
    s->ended = false;
    s->held_cr = false;
    return 0;
}

int stream_close(void *cookie)
{
    auto *s = static_cast<DosStream *>(cookie);
    for (DosStream **p = &streams; *p; p = &(*p)->next)
        if (*p == s) {
            *p = s->next;
            break;
        }
    int r = 0;
    if (s->fd > 2)
        r = close(s->fd);
    delete s;
    return r;
}

struct Mode {
    int flags;
    bool text;
    bool ok;
};

Mode parse_mode(const char *mode)
{
    Mode m{0, true, false};
    int acc = 0;
    switch (mode[0]) {
    case 'r': acc = O_RDONLY; break;
    case 'w': acc = O_WRONLY; m.flags = O_CREAT | O_TRUNC; break;
    case 'a': acc = O_WRONLY; m.flags = O_CREAT | O_APPEND; break;
    default: return m;
    }
    for (const char *p = mode + 1; *p; p++) {
        if (*p == 'b')
            m.text = false;
        else if (*p == '+')
            acc = O_RDWR;
        else if (*p != 't')
            return m;
    }
    m.flags |= acc;
    m.ok = true;
    return m;
}

FILE *make_stream(int fd, const char *mode, bool console, bool text)
{
    auto *s = new DosStream{fd, console, text, false, false, nullptr, nullptr};
    cookie_io_functions_t io{stream_read, stream_write, stream_seek, stream_close};
    FILE *f = fopencookie(s, mode, io);
    if (!f) {
        delete s;
        return nullptr;
    }
    s->file = f;
    s->next = streams;
    streams = s;
    return f;
}

// The handle behind a name: the console or the file as found on disk.
int open_handle(const char *name, const Mode &m, bool *console)
{
    *console = dos_is_con(name);
    if (*console) {
        int fd = console_fd();
        if (fd < 0) {
            errno = ENXIO;
            return -1;
        }
        return fcntl(fd, F_DUPFD_CLOEXEC, 3);
    }
    char path[4096];
    if (!dos_resolve(name, path, sizeof path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = open(path, m.flags | O_CLOEXEC, 0666);
    if (fd >= 0) {
        struct stat st;
        if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            close(fd);
            errno = EISDIR;
            return -1;
        }
    }
    return fd;
}

}  // namespace

bool dos_is_con(const char *name)
{
    return strcasecmp(name, "con") == 0;
}

// In the directory of name, the one entry whose name differs from it only in
// letter case, into out.
static bool find_ignoring_case(const char *name, char *out, size_t size)
{
    const char *slash = strrchr(name, '/');
    const char *base = slash ? slash + 1 : name;
    if (*base == '\0')
        return false;
    std::string dir = slash ? std::string(name, static_cast<size_t>(slash - name) + 1) : std::string(".");
    DIR *d = opendir(dir.c_str());
    if (!d)
        return false;
    bool found = false;
    while (struct dirent *e = readdir(d)) {
        if (strcasecmp(e->d_name, base) == 0) {
            size_t blen = strlen(e->d_name);
            size_t dlen = static_cast<size_t>(base - name);
            if (dlen + blen + 1 <= size) {
                memcpy(out + dlen, e->d_name, blen + 1);
                found = true;
            }
            break;
        }
    }
    closedir(d);
    return found;
}

bool dos_resolve(const char *name, char *out, size_t size)
{
    size_t len = strlen(name);
    if (len + 1 > size)
        return false;
    memcpy(out, name, len + 1);
    struct stat st;
    if (len == 0 || lstat(name, &st) == 0 || errno != ENOENT)
        return true;
    if (find_ignoring_case(name, out, size))
        return true;
    // A Shift-JIS name reaches the file that Linux spells in UTF-8, and under
    // a UTF-8 locale a new file gets that spelling.
    char utf8[4096];
    if (host_name(name, utf8, sizeof utf8) && strlen(utf8) < size &&
        (lstat(utf8, &st) == 0 || host_utf8()))
        strcpy(out, utf8);
    return true;
}

FILE *dos_fdopen(int fd, const char *mode, bool console)
{
    Mode m = parse_mode(mode);
    if (!m.ok) {
        errno = EINVAL;
        return nullptr;
    }
    FILE *f = make_stream(fd, mode, console, m.text);
    if (f)
        setvbuf(f, nullptr, _IOFBF, STREAM_BUF);
    return f;
}

FILE *dos_fopen(const char *name, const char *mode)
{
    Mode m = parse_mode(mode);
    if (!m.ok) {
        errno = EINVAL;
        return nullptr;
    }
    bool console;
    int fd = open_handle(name, m, &console);
    if (fd < 0)
        return nullptr;
    FILE *f = make_stream(fd, mode, console, m.text);
    if (!f) {
        int e = errno;
        close(fd);
        errno = e;
        return nullptr;
    }
    // The console answers line by line; files stream in large blocks.
    if (console)
        setvbuf(f, nullptr, _IOLBF, 4096);
    else
        setvbuf(f, nullptr, _IOFBF, STREAM_BUF);
    return f;
}

FILE *dos_freopen(const char *name, const char *mode, FILE *stream)
{
    DosStream *s = find(stream);
    Mode m = parse_mode(mode);
    if (!s || !m.ok) {
        errno = EINVAL;
        return nullptr;
    }
    fflush(stream);
    bool console;
    int fd = open_handle(name, m, &console);
    if (fd < 0)
        return nullptr;
    // The stream keeps its handle number, so standard input stays handle 0.
    if (dup3(fd, s->fd, 0) < 0) {
        int e = errno;
        close(fd);
        errno = e;
        return nullptr;
    }
    close(fd);
    s->console = console;
    s->text = m.text;
    s->ended = false;
    s->held_cr = false;
    clearerr(stream);
    return stream;
}

int dos_fileno(FILE *stream)
{
    DosStream *s = find(stream);
    return s ? s->fd : -1;
}

ssize_t dos_handle_read(int fd, char *buf, size_t n)
{
    DosStream h{fd, handle_console(fd), false, false, false, nullptr, nullptr};
    return raw_read(&h, buf, n);
}

bool dos_handle_write(int fd, const char *buf, size_t n)
{
    DosStream h{fd, handle_console(fd), false, false, false, nullptr, nullptr};
    return raw_write(&h, buf, n);
}

bool dos_output_lost(void)
{
    return output_lost;
}

bool dos_handle_console(int fd)
{
    return handle_console(fd);
}

int dos_dup2(int from, int to)
{
    bool console = handle_console(from);
    if (from == to)
        return fcntl(from, F_GETFD) < 0 ? -1 : to;
    // dup3, not dup2: the program's dup2 is routed here.
    if (dup3(from, to, 0) < 0)
        return -1;
    // A stream over the handle reads or writes what the handle now is.
    for (DosStream *s = streams; s; s = s->next)
        if (s->fd == to) {
            s->console = console;
            s->ended = false;
            s->held_cr = false;
        }
    return to;
}

void dos_before_input(FILE *stream)
{
    DosStream *s = find(stream);
    if (!s || !(s->fd == 0 || s->console))
        return;
    // What the program wrote to the screen before it reads shows first.
    DosStream *out = find(stdout);
    if (out && out->console && __fpending(stdout) > 0)
        fflush(stdout);
    machine_wait();
}

void dos_start(void)
{
    // At a terminal, standard input is the console's keyboard.
    FILE *in = make_stream(0, "r", isatty(0) && console_fd() >= 0, true);
    // At a terminal, standard output is the console's screen.
    FILE *out = make_stream(1, "w", isatty(1) && console_fd() >= 0, true);
    FILE *err = make_stream(2, "w", isatty(2) && console_fd() >= 0, true);
    if (!in || !out || !err)
        return;
    setvbuf(in, nullptr, _IOFBF, STREAM_BUF);
    setvbuf(out, nullptr, isatty(1) ? _IOLBF : _IOFBF, STREAM_BUF);
    setvbuf(err, nullptr, _IONBF, 0);
    stdin = in;
    stdout = out;
    stderr = err;
}
