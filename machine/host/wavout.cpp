#include "host/wavout.h"

#include "core/clock.h"
#include "host/note.h"
#include "host/soundout.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr uint64_t NS_PER_S = 1000000000;
constexpr int MAX_SOURCES = 4;
constexpr uint32_t HEADER = 44;
constexpr uint64_t MAX_DATA = 0xFFFFFFFFu - HEADER;

SoundSource sources[MAX_SOURCES];
int64_t acc[MAX_SOURCES];   // levels summed so far in the sample being made
int nsources;

// The sources' state is the devices' and the player's: plain data, as the
// lock is taken up to the program's very end.
pthread_mutex_t sources_lock = PTHREAD_MUTEX_INITIALIZER;

bool started;       // a sound device has been reached
bool unheard;       // no MACHINE_AUDIO: told once, when something first sounds
int fd = -1;
bool playing;       // the host's sound device plays it (soundout.h)
pid_t owner;
const char *path;
uint64_t sample;    // the sample being made
uint64_t done_ns;   // the sound is taken up to here
uint64_t data_bytes;
int16_t buf[4096];
size_t nbuf;
std::vector<int16_t> *for_player;   // made sample by sample, taken by the player

uint64_t edge(uint64_t k)
{
    return static_cast<uint64_t>(static_cast<unsigned __int128>(k) * NS_PER_S / WAV_RATE);
}

uint64_t cycles(uint32_t hz, uint64_t ns)
{
    return static_cast<uint64_t>(static_cast<unsigned __int128>(ns) * hz / NS_PER_S);
}

void put32(uint8_t *p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}

void fail(const char *what)
{
    machine_note("the sound cannot be written to %s (%s): %s", path, what, strerror(errno));
    close(fd);
    fd = -1;
}

bool write_all(const void *p, size_t n, off_t at)
{
    const uint8_t *b = static_cast<const uint8_t *>(p);
    while (n > 0) {
        ssize_t w = pwrite(fd, b, n, at);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            if (w == 0)
                errno = ENOSPC;
            return false;
        }
        b += w;
        n -= static_cast<size_t>(w);
        at += w;
    }
    return true;
}

// The header with the sizes of the data so far, so that the file is a whole
// WAV file at every moment, also when the program is stopped.
bool write_header(void)
{
    uint8_t h[HEADER];
    memcpy(h, "RIFF", 4);
    put32(h + 4, static_cast<uint32_t>(HEADER - 8 + data_bytes));
    memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    h[20] = 1, h[21] = 0;   // PCM
    h[22] = 1, h[23] = 0;   // mono
    put32(h + 24, WAV_RATE);
    put32(h + 28, WAV_RATE * 2);
    h[32] = 2, h[33] = 0;
    h[34] = 16, h[35] = 0;
    memcpy(h + 36, "data", 4);
    put32(h + 40, static_cast<uint32_t>(data_bytes));
    return write_all(h, sizeof h, 0);
}

void flush(void)
{
    if (fd < 0 || nbuf == 0) {
        nbuf = 0;
        return;
    }
    size_t n = nbuf * sizeof buf[0];
    nbuf = 0;
    if (data_bytes + n > MAX_DATA) {
        errno = EFBIG;
        fail("a WAV file holds 4 GiB");
        return;
    }
    if (!write_all(buf, n, static_cast<off_t>(HEADER + data_bytes))) {
        fail("data");
        return;
    }
    data_bytes += n;
    if (!write_header())
        fail("header");
}

void emit(int16_t v)
{
    if (playing) {
        for_player->push_back(v);
        return;
    }
    if (fd < 0)
        return;
    buf[nbuf++] = v;
    if (nbuf == sizeof buf / sizeof buf[0])
        flush();
}

// The sample being made is complete.
void finish_sample(void)
{
    double v = 0;
    for (int i = 0; i < nsources; i++) {
        uint64_t span = cycles(sources[i].hz, edge(sample + 1)) - cycles(sources[i].hz, edge(sample));
        if (span > 0)
            v += static_cast<double>(acc[i]) / static_cast<double>(span);
        acc[i] = 0;
    }
    double s = v * WAV_FULL;
    s = s > 32767 ? 32767 : s < -32768 ? -32768 : s;
    emit(static_cast<int16_t>(s < 0 ? s - 0.5 : s + 0.5));
    sample++;
}

// Takes the sound from done_ns up to t, as the sources stand.
void render(uint64_t t)
{
    if (unheard) {
        for (int i = 0; i < nsources && unheard; i++)
            if (sources[i].sounding()) {
                unheard = false;
                machine_note("no loudspeaker here: MACHINE_AUDIO=FILE writes the sound to a WAV file");
            }
    }
    if (fd < 0 && !playing) {
        done_ns = t > done_ns ? t : done_ns;
        return;
    }
    while (done_ns < t) {
        bool any = false;
        for (int i = 0; i < nsources; i++)
            any = any || sources[i].sounding();
        uint64_t end = edge(sample + 1);
        if (!any) {
            // Silence: the open sample ends as it stands, whole ones are 0.
            if (t < end) {
                done_ns = t;
                return;
            }
            finish_sample();
            while (edge(sample + 1) <= t) {
                emit(0);
                sample++;
            }
            done_ns = edge(sample);
            continue;
        }
        uint64_t to = t < end ? t : end;
        for (int i = 0; i < nsources; i++)
            if (sources[i].sounding())
                acc[i] += sources[i].level_sum(cycles(sources[i].hz, done_ns), cycles(sources[i].hz, to));
        done_ns = to;
        if (to == end)
            finish_sample();
    }
}

// The player's share: the sound up to the present.
void pull(std::vector<int16_t> &out)
{
    pthread_mutex_lock(&sources_lock);
    render(clock_ns());
    out.insert(out.end(), for_player->begin(), for_player->end());
    for_player->clear();
    pthread_mutex_unlock(&sources_lock);
}

bool sound_off(void)
{
    const char *v = getenv("MACHINE_SOUND");
    return v && strcmp(v, "off") == 0;
}

void start(void)
{
    started = true;
    path = getenv("MACHINE_AUDIO");
    if (!path || !*path) {
        if (sound_off())
            return;   // silence, as the person asked
        // Played as it happens, so on real time only.
        if (clock_is_virtual() || !soundout_open(WAV_RATE)) {
            unheard = isatty(2);
            return;
        }
        if (!for_player)
            for_player = new std::vector<int16_t>;
        // The device plays from now on, not the silence since power-on.
        sample = static_cast<uint64_t>(static_cast<unsigned __int128>(clock_ns()) * WAV_RATE / NS_PER_S);
        done_ns = edge(sample);
        playing = true;
        owner = getpid();
        soundout_start(pull);
        return;
    }
    fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        machine_note("the sound cannot be written to %s: %s", path, strerror(errno));
        return;
    }
    owner = getpid();
    if (!write_header())
        fail("header");
}

}  // namespace

void wavout_attach(void)
{
    wavout_end();
    nsources = 0;
    started = false;
    unheard = false;
    sample = done_ns = data_bytes = 0;
    nbuf = 0;
}

void wavout_source(const SoundSource &src)
{
    if (nsources < MAX_SOURCES) {
        acc[nsources] = 0;
        sources[nsources++] = src;
    }
}

SoundLock::SoundLock()
{
    pthread_mutex_lock(&sources_lock);
}

SoundLock::~SoundLock()
{
    pthread_mutex_unlock(&sources_lock);
}

SoundChange::SoundChange()
{
    if (!started)
        start();
    render(clock_ns());
}

void wavout_end(void)
{
    if (unheard)
        render(clock_ns());
    if ((fd < 0 && !playing) || owner != getpid())
        return;
    pthread_mutex_lock(&sources_lock);
    render(clock_ns());
    flush();
    if (fd >= 0)
        close(fd);
    fd = -1;
    pthread_mutex_unlock(&sources_lock);
    if (playing) {
        soundout_close();
        playing = false;
        for_player->clear();
    }
}
