#include "dos/dosfile.h"

#include "core/machine.h"
#include "dos/console.h"
#include "dos/format.h"
#include "dos/hostnames.h"
#include "dos/lineends.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <dirent.h>
#include <fcntl.h>
#include <stdio_ext.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Large buffers: the report programs stream files of millions of lines.
constexpr size_t STREAM_BUF = 64 * 1024;

struct DosStream {
    int fd;          // the handle; reads and writes go to it unless console
    bool console;    // the console device: keyboard and screen
    bool text;       // text mode conversions
    bool ended;      // a Ctrl-Z was read: the input has ended
    // A byte read from the handle and not yet handed out, or -1: a CR at
    // the end of the last read, its LF not yet seen, or (in reads of one
    // byte) the byte that followed such a CR.
    int carry;
    FILE *file;
    DosStream *next;
    // Output: how many bytes at the start of the FILE's buffer are already
    // in DOS form (CR LF). What follows them is converted when written out.
    size_t done = 0;
    char *buf = nullptr;  // the FILE's buffer, when the stream has its own
};

DosStream *streams;  // every open stream of the machine
bool output_lost;    // a write to handle 1 failed

// The stream last read and the one last written: every line looks its
// stream up, and a walk of the list would cost more than the line's copy.
DosStream *last_read, *last_written;

DosStream *find(FILE *f)
{
    if (last_read && last_read->file == f)
        return last_read;
    if (last_written && last_written->file == f)
        return last_written;
    for (DosStream *s = streams; s; s = s->next)
        if (s->file == f)
            return s;
    return nullptr;
}

inline DosStream *find_cached(FILE *f, DosStream *&last)
{
    if (last && last->file == f)
        return last;
    DosStream *s = find(f);
    if (s)
        last = s;
    return s;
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

// Text-mode read: CR LF becomes LF, Ctrl-Z ends the input. The bytes are
// read into the buffer they are handed out from and converted there.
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
    if (s->ended || size == 0)
        return 0;
    if (size == 1 && s->carry >= 0 && s->carry != '\r') {
        char c = static_cast<char>(s->carry);  // no CR: it is handed out as it is
        s->carry = -1;
        if (c == 0x1A) {
            s->ended = true;
            return 0;
        }
        buf[0] = c;
        return 1;
    }
    // The bytes are read into buf and converted there, where they only move
    // down: a large read leaves room before them and after them for the
    // moves in blocks (lineends.h). A read of one byte (an unbuffered
    // stream) may need two.
    char small[2];
    bool gap = size >= 4 * CRLF_GAP;
    char *raw = gap ? buf + CRLF_GAP : size < 2 ? small : buf;
    size_t room = gap ? size - 2 * CRLF_GAP : size;
    for (;;) {
        size_t start = 0;
        if (s->carry >= 0) {
            raw[start++] = static_cast<char>(s->carry);
            s->carry = -1;
        }
        // A read of one byte after a CR reads one more, to see whether the
        // CR's LF follows.
        ssize_t r = raw_read(s, raw + start, room > start ? room - start : 1);
        if (r < 0) {
            if (start)
                s->carry = static_cast<unsigned char>(raw[0]);  // nothing is lost
            return -1;
        }
        size_t n = start + static_cast<size_t>(r);
        if (n == 0)
            return 0;
        if (char *z = static_cast<char *>(memchr(raw, 0x1A, n))) {
            n = static_cast<size_t>(z - raw);
            s->ended = true;
        }
        if (n > size) {
            // That read of one byte after a CR: the LF of the pair, or the
            // CR now and the byte after it with the next read.
            bool pair = raw[1] == '\n';  // raw[0] is the CR
            buf[0] = raw[pair];
            if (!pair)
                s->carry = static_cast<unsigned char>(raw[1]);
            return 1;
        }
        // At the end of the file a CR at the very end stays.
        bool held = false;
        bool *hold = s->ended || r == 0 ? nullptr : &held;
        size_t w = gap ? from_crlf_gap(buf, n, hold) : from_crlf(buf, raw, n, hold);
        if (held)
            s->carry = '\r';
        if (w > 0 || s->ended || r == 0)
            return static_cast<ssize_t>(w);
    }
}

// Text-mode write: every LF goes out as CR LF, except in the bytes at the
// start of the FILE's buffer that the fast writes below stored in DOS form
// already.
ssize_t stream_write(void *cookie, const char *buf, size_t size)
{
    auto *s = static_cast<DosStream *>(cookie);
    size_t done = s->file && buf == s->file->_IO_write_base ? s->done : 0;
    s->done = 0;  // the buffer is emptied after this
    if (done > size)
        done = size;
    if (!s->text)
        return raw_write(s, buf, size) ? static_cast<ssize_t>(size) : -1;
    if (done > 0 && !raw_write(s, buf, done))
        return -1;
    char out[16384];
    for (size_t i = done; i < size;) {
        size_t taken;
        size_t o = to_crlf(out, sizeof out, buf + i, size - i, &taken);
        if (!raw_write(s, out, o))
            return -1;
        i += taken;
    }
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
    s->carry = -1;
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
    if (last_read == s)
        last_read = nullptr;
    if (last_written == s)
        last_written = nullptr;
    int r = 0;
    if (s->fd > 2)
        r = close(s->fd);
    free(s->buf);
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
    auto *s = new DosStream{fd, console, text, false, -1, nullptr, nullptr};
    cookie_io_functions_t io{stream_read, stream_write, stream_seek, stream_close};
    FILE *f = fopencookie(s, mode, io);
    if (!f) {
        delete s;
        return nullptr;
    }
    s->file = f;
    s->next = streams;
    streams = s;
    // DOS programs have no threads: the C library need not lock the stream
    // on every call.
    __fsetlocking(f, FSETLOCKING_BYCALLER);
    return f;
}

// Fully buffered in a buffer of STREAM_BUF bytes, the stream's own (the C
// library sizes a buffer it allocates itself by its own rule).
void full_buffer(FILE *f)
{
    DosStream *s = find(f);
    if (!s->buf)
        s->buf = static_cast<char *>(malloc(STREAM_BUF));
    setvbuf(f, s->buf, _IOFBF, s->buf ? STREAM_BUF : 0);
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
        full_buffer(f);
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
        full_buffer(f);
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
    s->carry = -1;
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
    DosStream h{fd, handle_console(fd), false, false, -1, nullptr, nullptr};
    return raw_read(&h, buf, n);
}

bool dos_handle_write(int fd, const char *buf, size_t n)
{
    DosStream h{fd, handle_console(fd), false, false, -1, nullptr, nullptr};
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
            s->carry = -1;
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
    full_buffer(in);
    if (isatty(1))
        setvbuf(out, nullptr, _IOLBF, STREAM_BUF);
    else
        full_buffer(out);
    setvbuf(err, nullptr, _IONBF, 0);
    stdin = in;
    stdout = out;
    stderr = err;
}

// The C library's line and write functions on the machine's text streams,
// as the seam hands them over. They work in the FILE's own buffer by the
// rules of the C library's getc and putc macros: bytes in [_IO_read_ptr,
// _IO_read_end) are there to be read, and [_IO_write_ptr, _IO_write_end)
// is room to write, on a stream that is fully buffered. The buffer then
// holds what goes to the file: a line is copied once, in DOS form.
namespace {

// The stream, when it takes fast writes now.
DosStream *fast_writer(FILE *f)
{
    if (f->_IO_write_ptr >= f->_IO_write_end)
        return nullptr;  // not fully buffered, or not writing yet
    DosStream *s = find_cached(f, last_written);
    if (!s || !s->text || s->console)
        return nullptr;
    return s;
}

// Brings what the C library's own functions stored after the bytes in DOS
// form into DOS form as well, in place; when the buffer lacks the room, it
// is written out instead (and converted on the way). False on a write error.
bool settle(DosStream *s, FILE *f)
{
    size_t pending = static_cast<size_t>(f->_IO_write_ptr - f->_IO_write_base);
    if (s->done > pending)
        s->done = 0;  // the C library emptied the buffer without writing
    if (s->done == pending)
        return true;
    char *from = f->_IO_write_base + s->done, *end = f->_IO_write_ptr;
    size_t lfs = 0;
    for (char *p = from; (p = static_cast<char *>(memchr(p, '\n', static_cast<size_t>(end - p)))); p++)
        lfs++;
    if (lfs > static_cast<size_t>(f->_IO_write_end - end))
        return __overflow(f, EOF) != EOF;
    // From the back, so that each byte moves once; bytes before the first
    // LF stay where they are.
    char *q = end + lfs;
    f->_IO_write_ptr = q;
    for (char *p = end; p != q;) {
        char c = *--p;
        *--q = c;
        if (c == '\n')
            *--q = '\r';
    }
    s->done = static_cast<size_t>(f->_IO_write_ptr - f->_IO_write_base);
    return true;
}

}  // namespace

// Nearly every write: a text without an LF in it (a line, its end apart),
// into the room left.
bool dos_write_quick(FILE *f, const char *p, size_t n, bool newline)
{
    DosStream *s = fast_writer(f);
    if (!s)
        return false;
    char *w = f->_IO_write_ptr;
    size_t room = static_cast<size_t>(f->_IO_write_end - w);
    if (s->done != static_cast<size_t>(w - f->_IO_write_base) || room < 2 || n > room - 2 ||
        memchr(p, '\n', n))
        return false;
    memcpy(w, p, n);
    w += n;
    if (newline) {
        w[0] = '\r';
        w[1] = '\n';
        w += 2;
    }
    f->_IO_write_ptr = w;
    s->done = static_cast<size_t>(w - f->_IO_write_base);
    return true;
}

bool dos_write(FILE *f, const char *p, size_t n, bool newline, bool *ok)
{
    if (dos_write_quick(f, p, n, newline)) {
        *ok = true;
        return true;
    }
    DosStream *s = fast_writer(f);
    if (!s)
        return false;
    *ok = false;
    if (!settle(s, f))
        return true;
    for (;;) {
        size_t room = static_cast<size_t>(f->_IO_write_end - f->_IO_write_ptr);
        size_t taken;
        size_t o = to_crlf(f->_IO_write_ptr, room, p, n, &taken);
        f->_IO_write_ptr += o;
        p += taken;
        n -= taken;
        if (n == 0 && (!newline || room - o >= 2)) {
            if (newline) {
                f->_IO_write_ptr[0] = '\r';
                f->_IO_write_ptr[1] = '\n';
                f->_IO_write_ptr += 2;
            }
            break;
        }
        // The buffer is full: out with it, and on.
        s->done = static_cast<size_t>(f->_IO_write_ptr - f->_IO_write_base);
        if (__overflow(f, EOF) == EOF)
            return true;
        if (f->_IO_write_end - f->_IO_write_ptr < 2) {
            // No longer fully buffered: the C library's own way, converted
            // when written out.
            *ok = fwrite(p, 1, n, f) == n && (!newline || fputc('\n', f) != EOF);
            return true;
        }
    }
    s->done = static_cast<size_t>(f->_IO_write_ptr - f->_IO_write_base);
    *ok = true;
    return true;
}

bool dos_putc_quick(int c, FILE *f)
{
    DosStream *s = fast_writer(f);
    if (!s)
        return false;
    char *w = f->_IO_write_ptr;
    if (s->done != static_cast<size_t>(w - f->_IO_write_base) || f->_IO_write_end - w < 2)
        return false;
    if (c == '\n')
        *w++ = '\r';
    *w++ = static_cast<char>(c);
    f->_IO_write_ptr = w;
    s->done = static_cast<size_t>(w - f->_IO_write_base);
    return true;
}

bool dos_putc(int c, FILE *f, bool *ok)
{
    if (dos_putc_quick(c, f)) {
        *ok = true;
        return true;
    }
    char ch = static_cast<char>(c);
    return dos_write(f, &ch, 1, false, ok);
}

void dos_settle(FILE *f)
{
    if (DosStream *s = fast_writer(f))
        settle(s, f);
}

namespace {

// The line into buf when all of it (or the first want bytes of it) is in
// the buffer.
bool whole_line(char *buf, size_t want, FILE *f)
{
    size_t avail = static_cast<size_t>(f->_IO_read_end - f->_IO_read_ptr);
    if (avail == 0)
        return false;
    const char *lf = static_cast<const char *>(memchr(f->_IO_read_ptr, '\n', avail < want ? avail : want));
    if (!lf)
        return false;
    size_t k = static_cast<size_t>(lf - f->_IO_read_ptr) + 1;
    memcpy(buf, f->_IO_read_ptr, k);
    buf[k] = '\0';
    f->_IO_read_ptr += k;
    return true;
}

}  // namespace

bool dos_fgets_quick(char *buf, int n, FILE *f)
{
    // Standard input and the console wait for the user first (dos_before_input).
    DosStream *s = find_cached(f, last_read);
    return s && !s->console && s->fd != 0 && n >= 2 && whole_line(buf, static_cast<size_t>(n) - 1, f);
}

bool dos_fgets(char *buf, int n, FILE *f, char **result)
{
    DosStream *s = find_cached(f, last_read);
    if (!s || s->console || n < 2)
        return false;
    // Nearly every call: the whole line is in the buffer.
    size_t want = static_cast<size_t>(n) - 1;
    if (whole_line(buf, want, f)) {
        *result = buf;
        return true;
    }
    // As the C library's fgets: an error counts only when it is new.
    int old_error = f->_flags & _IO_ERR_SEEN;
    f->_flags &= ~_IO_ERR_SEEN;
    size_t got = 0;
    while (got < want) {
        size_t avail = static_cast<size_t>(f->_IO_read_end - f->_IO_read_ptr);
        if (avail == 0) {
            int c = __uflow(f);  // refills the buffer and takes its first byte
            if (c == EOF)
                break;
            buf[got++] = static_cast<char>(c);
            if (c == '\n')
                break;
            continue;
        }
        size_t k = avail < want - got ? avail : want - got;
        const char *lf = static_cast<const char *>(memchr(f->_IO_read_ptr, '\n', k));
        if (lf)
            k = static_cast<size_t>(lf - f->_IO_read_ptr) + 1;
        memcpy(buf + got, f->_IO_read_ptr, k);
        f->_IO_read_ptr += k;
        got += k;
        if (lf)
            break;
    }
    if (got == 0 || ((f->_flags & _IO_ERR_SEEN) && errno != EAGAIN)) {
        *result = nullptr;
    } else {
        buf[got] = '\0';
        *result = buf;
    }
    f->_flags |= old_error;
    return true;
}

bool dos_vfprintf(FILE *f, const char *fmt, va_list ap, int *result)
{
    DosStream *s = fast_writer(f);
    if (!s)
        return false;
    // Straight into the stream's buffer in DOS form; a line that does not
    // fit in what is left of it is formatted again after the buffer is
    // written out, and one longer than that goes to the C library.
    for (int tries = 0; tries < 2; tries++) {
        if (!settle(s, f)) {
            *result = -1;
            return true;
        }
        va_list aq;
        va_copy(aq, ap);
        size_t stored;
        int n = dos_format_dos(f->_IO_write_ptr, static_cast<size_t>(f->_IO_write_end - f->_IO_write_ptr),
                               fmt, aq, &stored);
        va_end(aq);
        if (n >= 0) {
            f->_IO_write_ptr += stored;
            s->done = static_cast<size_t>(f->_IO_write_ptr - f->_IO_write_base);
            *result = n;
            return true;
        }
        if (n == -1 || tries == 1 || f->_IO_write_ptr == f->_IO_write_base)
            break;
        s->done = static_cast<size_t>(f->_IO_write_ptr - f->_IO_write_base);
        if (__overflow(f, EOF) == EOF) {
            *result = -1;
            return true;
        }
        if (f->_IO_write_ptr >= f->_IO_write_end)
            return false;
    }
    return false;
}
