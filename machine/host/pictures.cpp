#include "host/pictures.h"

#include "host/display.h"
#include "host/note.h"
#include "host/screens.h"
#include "host/sixel.h"
#include "host/terminal.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

constexpr int ASK_MS = 100;

int tty = -1;         // the terminal, while it shows the machine's screen
enum class Sixel { unasked, yes, no } sixel;
bool drawn;           // a picture stands on the terminal
unsigned seen;        // the monitor's graphics screens counted when last drawn

// Keys that came in with the terminal's answer; made on first use and never
// destroyed, as the console reads after the program's own end.
std::string &typed(void)
{
    static std::string *s = new std::string;
    return *s;
}

bool off(void)
{
    const char *v = getenv("MACHINE_PICTURES");
    return v && strcmp(v, "off") == 0;
}

}  // namespace

void pictures_attach(int fd)
{
    tty = off() ? -1 : fd;
    sixel = Sixel::unasked;
    drawn = false;
    seen = 0;
    typed().clear();
}

void pictures_show(void)
{
    if (tty < 0)
        return;
    // The picture of another graphics screen, or of none, goes whole: the
    // text view is drawn anew in its place.
    if (drawn && display_graphics_count() != seen) {
        term_redraw();
        term_render(true);
        drawn = false;
    }
    if (!display_graphics())
        return;
    if (sixel == Sixel::unasked) {
        term_render(true);  // the terminal taken over before it is asked
        // Without libsixel the terminal's pictures cannot be drawn either.
        bool yes = sixel_ask(tty, ASK_MS, typed()) && sixel_loaded();
        sixel = yes ? Sixel::yes : Sixel::no;
        if (!yes && isatty(2) && !screens_on())
            machine_note("no pictures on this terminal: MACHINE_SCREENS=DIR writes the screens to PNG files");
    }
    if (sixel != Sixel::yes)
        return;
    ScreenPicture pic;
    if (!screens_compose(pic))
        return;
    std::string image = sixel_picture(pic.width, pic.height, pic.rgb.data());
    if (image.empty())
        return;
    term_pass(image.data(), image.size());
    drawn = true;
    seen = display_graphics_count();
}

bool pictures_typed(unsigned char *b)
{
    std::string &t = typed();
    if (t.empty())
        return false;
    *b = static_cast<unsigned char>(t[0]);
    t.erase(0, 1);
    return true;
}
