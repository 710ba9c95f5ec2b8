// escmenu's eleven console-control operations: what each writes for the
// arguments it accepts, and that it writes nothing for any other.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "progtest.h"

// Calls the console operations directly, without running the menu program around them, and
// compares the escape sequences they write. The declarations stand in for a header, so their
// parameter types must match the definitions or the link fails. Each call goes through written(),
// which swaps stdout for a memory stream while the operation runs. One test covers accepted
// arguments, the other those that must leave the output empty.
void cls(void);
void locate(int16_t x, int16_t y);
void bell(void);
void home(void);
void scrlines(int16_t n);
void cursor(int16_t on);
void fkey(int16_t on);
void attrib(int16_t a);
void color(int16_t c);
void bgcolor(int16_t c);
void coninit(void);

namespace {

// What f writes to standard output.
std::string written(const std::function<void()> &f)
{
    char *buf = nullptr;
    size_t len = 0;
    FILE *mem = open_memstream(&buf, &len);
    FILE *saved = stdout;
    // Only output that goes through the stdout stream is caught; bytes sent straight to descriptor
    // 1 would escape.
    stdout = mem;
    f();
    // buf and len are valid only after a flush or close. stdout is restored before fclose, so it
    // is not left on a closed stream.
    fflush(mem);
    stdout = saved;
    fclose(mem);
    // The buffer outlives fclose and belongs to the caller: copy it by length, then free it.
    std::string s(buf, len);
    free(buf);
    return s;
}

}  // namespace

TEST(EscmenuOps, AcceptedArguments)
{
    // locate counts from 0, the sequence from 1: x 79, y 24 gives 25;80.
    struct Case {
        std::function<void()> op;
        std::string out;
    } cases[] = {
        {cls, "\x1b[2J"},
        {[] { locate(0, 0); }, "\x1b[1;1H"},
        {[] { locate(79, 24); }, "\x1b[25;80H"},
        {[] { locate(9, 4); }, "\x1b[5;10H"},  // row first
        {bell, "\x07"},
        {home, "\x1e"},
        {[] { scrlines(20); }, "\x1b[>3h"},
        {[] { scrlines(25); }, "\x1b[>3l"},
        {[] { cursor(1); }, "\x1b[>5l"},
        {[] { cursor(0); }, "\x1b[>5h"},
        {[] { fkey(1); }, "\x1b[>1l"},
        {[] { fkey(0); }, "\x1b[>1h"},
        {[] { color(0); }, "\x1b[30m"},
        {[] { color(7); }, "\x1b[37m"},
        {[] { bgcolor(0); }, "\x1b[40m"},
        {[] { bgcolor(7); }, "\x1b[47m"},
        {coninit, "\x1b[>3l\x1b[>1l\x1b[>5l\x1b[0m\x1b[37m"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(progtest::hex(written(c.op)), progtest::hex(c.out));
    for (int16_t a : {0, 1, 2, 4, 5, 7, 8})
        EXPECT_EQ(written([a] { attrib(a); }), "\x1b[" + std::to_string(a) + "m");
}

TEST(EscmenuOps, OtherArgumentsWriteNothing)
{
    std::function<void()> ops[] = {
        [] { locate(80, 0); }, [] { locate(0, 25); }, [] { locate(-1, 0); }, [] { locate(0, -1); },
        [] { scrlines(24); },  [] { scrlines(0); },   [] { cursor(2); },     [] { cursor(-1); },
        [] { fkey(-1); },      [] { fkey(2); },       [] { color(8); },      [] { color(-1); },
        [] { bgcolor(8); },    [] { bgcolor(-1); },
    };
    for (size_t i = 0; i < std::size(ops); i++)
        EXPECT_EQ(written(ops[i]), "") << "case " << i;
    // 3 and 6 are gaps inside the accepted range; 30, passed through unchecked, would set a text
    // colour.
    for (int16_t a : {3, 6, 9, 30, -1, INT16_MIN, INT16_MAX})
        EXPECT_EQ(written([a] { attrib(a); }), "") << a;
}
