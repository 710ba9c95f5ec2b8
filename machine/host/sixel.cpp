/*
 * Asks a terminal whether it shows sixel graphics and encodes pixel arrays as sixel images through
 * libsixel. sixel_ask switches the terminal's input mode, sends the query, collects bytes until an
 * answer or the deadline, and hands the answer to sixel_listed and the other bytes back to the
 * caller. sixel_picture stands apart from that: it loads the library if need be, reduces the
 * picture to palette indices where it can, and gathers the encoder's output in a string. The
 * function pointers in lib are shared and valid only after sixel_loaded has returned true.
 */
#include "host/sixel.h"

#include "host/dynlib.h"

#include <cerrno>
#include <ctime>
#include <poll.h>
#include <sixel.h>
#include <termios.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// libsixel, loaded when the first picture is drawn.
struct Library {
    decltype(&::sixel_output_new) output_new;
    decltype(&::sixel_output_unref) output_unref;
    decltype(&::sixel_dither_new) dither_new;
    decltype(&::sixel_dither_unref) dither_unref;
    decltype(&::sixel_dither_set_palette) dither_set_palette;
    decltype(&::sixel_dither_set_pixelformat) dither_set_pixelformat;
    decltype(&::sixel_dither_initialize) dither_initialize;
    decltype(&::sixel_dither_set_diffusion_type) dither_set_diffusion_type;
    decltype(&::sixel_encode) encode;
};
// One failed lookup leaves all of these null, so a caller checks sixel_loaded and never single
// slots.
Library lib;
Dynlib sixel_so{"libsixel.so.1"};

// The monotonic clock, so that setting the system's time neither shortens nor prolongs a wait.
int64_t ms_now(void)
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool send(int fd, const char *s, size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, s, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        s += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// The first complete answer in what came in: ESC [ ? digits and semicolons,
// then c. [at, end) is where it stands.
bool find_answer(const std::string &in, size_t &at, size_t &end)
{
    // A sequence that breaks off or ends in another letter is passed over and the search goes on
    // behind it. In "ab", ESC, "[?62;4c" the answer has at 2 and end 10.
    for (size_t i = in.find("\x1b[?"); i != std::string::npos; i = in.find("\x1b[?", i + 1)) {
        size_t j = i + 3;
        while (j < in.size() && ((in[j] >= '0' && in[j] <= '9') || in[j] == ';'))
            j++;
        if (j < in.size() && in[j] == 'c') {
            at = i;
            end = j + 1;
            return true;
        }
    }
    return false;
}

// libsixel's output callback, called for each piece of the image; priv is the string that
// sixel_picture gave to output_new.
int write_out(char *data, int size, void *priv)
{
    static_cast<std::string *>(priv)->append(data, static_cast<size_t>(size));
    return 0;
}

}  // namespace

bool sixel_loaded(void)
{
    const DynlibSymbol symbols[] = {
        dynlib_symbol("sixel_output_new", lib.output_new),
        dynlib_symbol("sixel_output_unref", lib.output_unref),
        dynlib_symbol("sixel_dither_new", lib.dither_new),
        dynlib_symbol("sixel_dither_unref", lib.dither_unref),
        dynlib_symbol("sixel_dither_set_palette", lib.dither_set_palette),
        dynlib_symbol("sixel_dither_set_pixelformat", lib.dither_set_pixelformat),
        dynlib_symbol("sixel_dither_initialize", lib.dither_initialize),
        dynlib_symbol("sixel_dither_set_diffusion_type", lib.dither_set_diffusion_type),
        dynlib_symbol("sixel_encode", lib.encode),
    };
    return dynlib_once(sixel_so, symbols, sizeof symbols / sizeof symbols[0]);
}

void sixel_library(const char *name)
{
    // A fresh Dynlib has tried false, so the next sixel_loaded looks up every slot again. The name
    // is kept as a pointer and has to outlive its use.
    sixel_so = Dynlib{name};
}

bool sixel_listed(const std::string &answer)
{
    if (answer.compare(0, 3, "\x1b[?") != 0 || answer.empty() || answer.back() != 'c')
        return false;
    std::vector<long> params;
    // -1 stands for a parameter without digits, so that an empty one is not taken for 0.
    long v = -1;
    for (size_t i = 3; i + 1 < answer.size(); i++) {
        char c = answer[i];
        if (c >= '0' && c <= '9') {
            v = (v < 0 ? 0 : v) * 10 + (c - '0');
            // The bound keeps v from overflowing on a long run of digits.
            if (v > 100000)
                return false;
        } else if (c == ';') {
            params.push_back(v);
            v = -1;
        } else {
            return false;
        }
    }
    // The last parameter has no semicolon after it. ESC "[?62;4;22c" gives 62, 4, 22 and is
    // accepted; ESC "[?1;4c" is refused for its class, although a 4 stands in it.
    params.push_back(v);
    // A VT100 or VT102 answers with a class and a bit mask, not a list.
    if (params[0] < 62)
        return false;
    for (size_t i = 1; i < params.size(); i++)
        if (params[i] == 4)
            return true;
    return false;
}

bool sixel_ask(int fd, int wait_ms, std::string &typed)
{
    termios old;
    if (tcgetattr(fd, &old) != 0)
        return false;
    termios t = old;
    // Without ICANON the answer can be read though no newline follows it; without ECHO it does not
    // appear on the screen.
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With both at 0 a read returns at once with what is there; the waiting is left to poll.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    // TCSANOW: what was typed before stays to be read.
    if (tcsetattr(fd, TCSANOW, &t) != 0)
        return false;

    std::string in;
    size_t at = 0, end = 0;
    bool answered = false;
    if (send(fd, "\x1b[c", 3)) {
        int64_t deadline = ms_now() + wait_ms;
        for (;;) {
            // Worked out anew each round, so keys or an answer coming in pieces cannot stretch the
            // wait beyond wait_ms.
            int64_t left = deadline - ms_now();
            if (left <= 0)
                break;
            pollfd p{fd, POLLIN, 0};
            int r = poll(&p, 1, static_cast<int>(left));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            char buf[256];
            ssize_t k = read(fd, buf, sizeof buf);
            if (k < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (k <= 0)
                break;
            in.append(buf, static_cast<size_t>(k));
            // The whole input is searched after each read, as an answer may be split between two
            // of them.
            if ((answered = find_answer(in, at, end)))
                break;
        }
    }
    // Reached whether or not the query was sent or answered, so the old settings come back on each
    // path that changed them.
    tcsetattr(fd, TCSANOW, &old);
    if (!answered) {
        typed += in;
        return false;
    }
    // Only the answer is cut out: "a", the answer, "b" leaves "ab" for the console.
    typed.append(in, 0, at);
    typed.append(in, end, std::string::npos);
    return sixel_listed(in.substr(at, end - at));
}

std::string sixel_picture(int width, int height, const uint32_t *rgb)
{
    if (width <= 0 || height <= 0 || !sixel_loaded())
        return "";
    size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);

    // The machine's screens have a few colours: given as the palette they
    // come out exactly, with no dithering. More than a sixel palette holds
    // are left to libsixel's own choice of colours.
    std::unordered_map<uint32_t, int> index;
    std::vector<unsigned char> palette, pixels(n);
    // Gives each colour the next index at its first sight: red, black, red become 0, 1, 0. The
    // 257th colour ends the loop, and the indices so far are then dropped.
    for (size_t i = 0; i < n && index.size() <= 256; i++) {
        auto [it, fresh] = index.try_emplace(rgb[i], static_cast<int>(index.size()));
        if (fresh && index.size() <= 256) {
            palette.push_back(static_cast<unsigned char>(rgb[i] >> 16));
            palette.push_back(static_cast<unsigned char>(rgb[i] >> 8));
            palette.push_back(static_cast<unsigned char>(rgb[i]));
        }
        pixels[i] = static_cast<unsigned char>(it->second);
    }
    bool indexed = index.size() <= 256;
    if (indexed && index.size() < 2)
        palette.resize(6, 0);   // libsixel wants two colours at least

    std::string out;
    sixel_output_t *output = nullptr;
    sixel_dither_t *dither = nullptr;
    // From here each step runs only if the one before succeeded, while the releases below run for
    // whatever was made. The output holds a pointer to out, which therefore has to live until the
    // encoding is over.
    SIXELSTATUS st = lib.output_new(&output, write_out, &out, nullptr);
    if (SIXEL_SUCCEEDED(st) && indexed) {
        st = lib.dither_new(&dither, static_cast<int>(palette.size() / 3), nullptr);
        if (SIXEL_SUCCEEDED(st)) {
            lib.dither_set_palette(dither, palette.data());
            lib.dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
        }
    } else if (SIXEL_SUCCEEDED(st)) {
        // The buffer changes from one index a pixel to three colour bytes a pixel.
        pixels.resize(n * 3);
        for (size_t i = 0; i < n; i++) {
            pixels[3 * i] = static_cast<unsigned char>(rgb[i] >> 16);
            pixels[3 * i + 1] = static_cast<unsigned char>(rgb[i] >> 8);
            pixels[3 * i + 2] = static_cast<unsigned char>(rgb[i]);
        }
        st = lib.dither_new(&dither, 256, nullptr);
        if (SIXEL_SUCCEEDED(st))
            st = lib.dither_initialize(dither, pixels.data(), width, height, SIXEL_PIXELFORMAT_RGB888,
                                         SIXEL_LARGE_AUTO, SIXEL_REP_AUTO, SIXEL_QUALITY_AUTO);
        if (SIXEL_SUCCEEDED(st))
            lib.dither_set_diffusion_type(dither, SIXEL_DIFFUSE_NONE);
    }
    if (SIXEL_SUCCEEDED(st))
        st = lib.encode(pixels.data(), width, height, 8, dither, output);
    if (dither)
        lib.dither_unref(dither);
    if (output)
        lib.output_unref(output);
    if (SIXEL_FAILED(st) || out.empty())
        return "";
    // The cursor saved, at home for the image, and put back.
    return "\x1b" "7" "\x1b[H" + out + "\x1b" "8";
}
