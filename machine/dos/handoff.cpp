#include "dos/handoff.h"

#include "core/memory.h"
#include "dos/conout.h"
#include "host/display.h"
#include "host/terminal.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char *VAR = "MACHINE_HANDOFF";
constexpr uint32_t TEXT = static_cast<uint32_t>(SEG_TEXT98) << 4;  // codes and attributes, A0000h
constexpr size_t TEXT_SIZE = 0x4000;
constexpr size_t CONOUT_MAX = 256;
constexpr uint32_t MAGIC = 0x48414E44;

struct State {
    uint32_t magic = MAGIC;
    uint8_t pc98 = 0;         // the PC-9801's text screen is shown
    uint8_t taken = 0;        // the terminal shows the screen
    uint8_t echoes = 0;       // the person's terminal echoes
    uint8_t cursor_shown = 1;
    uint8_t by_child = 0;     // written back by a child of the machine
    uint8_t conout[CONOUT_MAX];
    uint8_t text[TEXT_SIZE];
};

// Plain data: the file, made here (mine) or named by the parent (received).
char path[256];
char entry[300];
bool mine, received;
bool given;  // a child has the screen now

bool pc98_shown(void)
{
    return mem_owner(TEXT) && strcmp(mem_owner(TEXT), "PC-9801 text memory") == 0;
}

bool put(const char *to, bool by_child)
{
    if (conout_state_size() > CONOUT_MAX || !pc98_shown())
        return false;
    auto *s = new State;
    s->taken = term_taken();
    s->echoes = term_echoes();
    s->cursor_shown = display_cursor_at().shown;
    s->pc98 = 1;
    s->by_child = by_child;
    conout_state_get(s->conout);
    memcpy(s->text, mem_raw() + TEXT, TEXT_SIZE);
    int fd = open(to, O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = fd >= 0 && write(fd, s, sizeof *s) == static_cast<ssize_t>(sizeof *s);
    if (fd >= 0)
        close(fd);
    delete s;
    return ok;
}

// The screen from the file; false when it holds none for this board.
bool get(const char *from, State &s)
{
    int fd = open(from, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = read(fd, &s, sizeof s) == static_cast<ssize_t>(sizeof s) && s.magic == MAGIC && s.pc98 && pc98_shown();
    close(fd);
    if (!ok)
        return false;
    memcpy(mem_raw() + TEXT, s.text, TEXT_SIZE);
    conout_state_set(s.conout);
    display_cursor_shown(s.cursor_shown);
    display_touch(0, SCREEN_CELLS);
    return true;
}

}  // namespace

const char *handoff_give(void)
{
    if (!path[0]) {
        char t[] = "/tmp/machine-handoff.XXXXXX";
        int fd = mkstemp(t);
        if (fd < 0)
            return "";
        close(fd);
        strcpy(path, t);
        mine = true;
    }
    snprintf(entry, sizeof entry, "%s=%s", VAR, path);
    term_render(true);
    given = put(path, false);
    return given ? entry : "";
}

void handoff_take_back(void)
{
    auto *s = new State;
    bool had = given;
    given = false;
    if (had && get(path, *s) && s->by_child) {
        if (s->taken)
            term_adopt(true, s->echoes);
        display_changed();
    } else {
        term_redraw();  // another program drew on the terminal
    }
    delete s;
}

void handoff_receive(void)
{
    const char *v = getenv(VAR);
    if (!v || strlen(v) >= sizeof path)
        return;
    strcpy(path, v);
    received = true;
    unsetenv(VAR);
    auto *s = new State;
    if (get(path, *s) && s->taken)
        term_adopt(false, s->echoes);
    delete s;
}

void handoff_return(void)
{
    if (path[0]) {
        term_render(true);
        put(path, true);
    }
}

void handoff_end(void)
{
    if (received)
        handoff_return();
    if (mine)
        unlink(path);
}
