/*
 * Plays sound through libasound from a thread of its own, which fetches samples from a callback at
 * a steady step. The order is soundout_open, soundout_start, soundout_close; start and close do
 * nothing without an open device. The thread and its caller share one Player, whose device, rate
 * and callback are set before the thread starts, so that only the stop flag needs the lock while
 * it runs.
 */
#include "host/soundout.h"

#include "host/dynlib.h"

#include <alsa/asoundlib.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// libasound, loaded when the device is first opened.
struct Library {
    decltype(&::snd_lib_error_set_handler) lib_error_set_handler;
    decltype(&::snd_pcm_open) pcm_open;
    decltype(&::snd_pcm_nonblock) pcm_nonblock;
    decltype(&::snd_pcm_set_params) pcm_set_params;
    decltype(&::snd_pcm_writei) pcm_writei;
    decltype(&::snd_pcm_recover) pcm_recover;
    decltype(&::snd_pcm_drain) pcm_drain;
    decltype(&::snd_pcm_close) pcm_close;
};
Library lib;
Dynlib alsa_so{"libasound.so.2"};
bool loaded(void)
{
    const DynlibSymbol symbols[] = {
        dynlib_symbol("snd_lib_error_set_handler", lib.lib_error_set_handler),
        dynlib_symbol("snd_pcm_open", lib.pcm_open),
        dynlib_symbol("snd_pcm_nonblock", lib.pcm_nonblock),
        dynlib_symbol("snd_pcm_set_params", lib.pcm_set_params),
        dynlib_symbol("snd_pcm_writei", lib.pcm_writei),
        dynlib_symbol("snd_pcm_recover", lib.pcm_recover),
        dynlib_symbol("snd_pcm_drain", lib.pcm_drain),
        dynlib_symbol("snd_pcm_close", lib.pcm_close),
    };
    return dynlib_once(alsa_so, symbols, sizeof symbols / sizeof symbols[0]);
}

// Made when the device opens and never destroyed: it is closed at the
// program's end, after the program's own statics may be gone.
struct Player {
    // Null while no device is open; start and close go by it.
    snd_pcm_t *pcm = nullptr;
    uint32_t rate = 0;
    // Runs on the player's thread, not on that of soundout_start's caller, and adds its samples to
    // an empty vector.
    void (*pull)(std::vector<int16_t> &) = nullptr;
    std::thread thread;
    std::mutex m;
    std::condition_variable wake;
    bool stop = false;
};
Player *player;

// Put in place of libasound's own error handler, which would print to the terminal.
void quiet(const char *, int, const char *, int, const char *, ...) {}

void silence(Player &p, int ms)
{
    // One channel, so a sample is a frame: 10 ms at 48000 Hz are 480.
    std::vector<int16_t> zero(static_cast<size_t>(p.rate) * static_cast<size_t>(ms) / 1000, 0);
    lib.pcm_writei(p.pcm, zero.data(), zero.size());
}

void play(Player &p, const std::vector<int16_t> &s)
{
    size_t done = 0;
    while (done < s.size()) {
        // May take fewer frames than offered; the loop goes on with the rest.
        snd_pcm_sframes_t w = lib.pcm_writei(p.pcm, s.data() + done, s.size() - done);
        if (w == -EAGAIN)
            continue;
        if (w < 0) {
            // Fallen behind (or suspended): the device starts again, with
            // its lead of silence.
            if (lib.pcm_recover(p.pcm, static_cast<int>(w), 1) < 0)
                return;
            silence(p, SOUNDOUT_LEAD_MS);
            continue;
        }
        done += static_cast<size_t>(w);
    }
}

void run(Player *p)
{
    std::vector<int16_t> s;
    silence(*p, SOUNDOUT_LEAD_MS);
    std::unique_lock<std::mutex> lk(p->m);
    for (;;) {
        // True only when stop is set. That round still pulls and plays, so the samples made up to
        // the close are heard.
        bool last = p->wake.wait_for(lk, std::chrono::milliseconds(SOUNDOUT_STEP_MS), [p] { return p->stop; });
        // Not held over pull and the blocking write, or soundout_close would wait for them just to
        // set stop.
        lk.unlock();
        s.clear();
        p->pull(s);
        play(*p, s);
        lk.lock();
        if (last)
            break;
    }
}

}  // namespace

void soundout_library(const char *name)
{
    alsa_so = Dynlib{name};
}

bool soundout_open(uint32_t rate)
{
    if (!loaded())
        return false;
    lib.lib_error_set_handler(quiet);
    snd_pcm_t *pcm;
    // Not blocking while it opens: a device held by another program counts
    // as none.
    if (lib.pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
        return false;
    // Blocking again, so that a full device buffer holds the thread back. The latency is in
    // microseconds, hence the factor 1000.
    if (lib.pcm_nonblock(pcm, 0) < 0 ||
        lib.pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, rate, 1,
                           2 * (SOUNDOUT_LEAD_MS + SOUNDOUT_STEP_MS) * 1000) < 0) {
        lib.pcm_close(pcm);
        return false;
    }
    if (!player)
        player = new Player;
    player->pcm = pcm;
    player->rate = rate;
    return true;
}

void soundout_start(void (*pull)(std::vector<int16_t> &out))
{
    if (!player || !player->pcm || player->thread.joinable())
        return;
    player->pull = pull;
    // The Player is used again after a close, which left stop true.
    player->stop = false;
    player->thread = std::thread(run, player);
}

void soundout_close(void)
{
    if (!player || !player->pcm)
        return;
    if (player->thread.joinable()) {
        {
            std::lock_guard<std::mutex> g(player->m);
            player->stop = true;
        }
        player->wake.notify_one();
        // Joined before the device is closed, as the thread writes to it; after this pull is not
        // called again.
        player->thread.join();
    }
    // Waits until what is queued has been played; closing alone would cut it off.
    lib.pcm_drain(player->pcm);
    lib.pcm_close(player->pcm);
    player->pcm = nullptr;
}
