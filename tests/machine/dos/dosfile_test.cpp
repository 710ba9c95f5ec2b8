#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "dos/dosfile.h"
#include "progtest.h"
#include "vtscreen.h"

using progtest::crlf;

namespace {

std::string probe() { return std::string(TESTBIN) + "/streamprobe"; }

std::string read_all(FILE *f)
{
    std::string s;
    int c;
    while ((c = getc(f)) != EOF)
        s += static_cast<char>(c);
    return s;
}

}  // namespace

TEST(DosStream, TextReadConvertsLineEnds)
{
    struct Case {
        std::string file, read;
    } cases[] = {
        {"ab\r\ncd\r\n", "ab\ncd\n"},
        {"lone\rcr\n", "lone\rcr\n"},        // a CR without LF stays
        {"end\r", "end\r"},                  // a CR at the very end stays
        {"a\r\r\nb", "a\r\nb"},
        {"before\x1A" "after\r\n", "before"},  // Ctrl-Z ends the input
        {"\x1A", ""},
        {std::string("n\0ul\r\n", 6), std::string("n\0ul\n", 5)},
        {"", ""},
    };
    progtest::TempDir d;
    for (const auto &c : cases) {
        FILE *f = dos_fopen(d.put("in.txt", c.file).c_str(), "r");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(read_all(f), c.read) << progtest::hex(c.file);
        EXPECT_EQ(getc(f), EOF);  // and stays ended
        fclose(f);
    }
}

TEST(DosStream, CrLfSplitAcrossReads)
{
    // Feed a pipe in pieces so that a CR ends one read and its LF begins the next.
    int p[2];
    ASSERT_EQ(pipe(p), 0);
    FILE *f = dos_fdopen(p[0], "r", false);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(write(p[1], "x\r", 2), 2);
    EXPECT_EQ(getc(f), 'x');
    ASSERT_EQ(write(p[1], "\ny\r", 3), 3);
    EXPECT_EQ(getc(f), '\n');
    EXPECT_EQ(getc(f), 'y');
    ASSERT_EQ(write(p[1], "z", 1), 1);
    close(p[1]);
    EXPECT_EQ(getc(f), '\r');
    EXPECT_EQ(getc(f), 'z');
    EXPECT_EQ(getc(f), EOF);
    fclose(f);
}

TEST(DosStream, LargeFileRoundTrip)
{
    std::string text;
    for (int i = 0; i < 200000; i++)
        text += "line " + std::to_string(i) + (i % 7 ? "\n" : "\r\n");
    progtest::TempDir d;
    FILE *w = dos_fopen((d.path + "/big.txt").c_str(), "w");
    ASSERT_NE(w, nullptr);
    fwrite(text.data(), 1, text.size(), w);
    ASSERT_EQ(fclose(w), 0);
    std::string expect_file;
    for (char c : text) {
        if (c == '\n')
            expect_file += '\r';
        expect_file += c;
    }
    EXPECT_EQ(d.get("big.txt"), expect_file);
    FILE *r = dos_fopen((d.path + "/big.txt").c_str(), "r");
    ASSERT_NE(r, nullptr);
    std::string back = read_all(r);
    fclose(r);
    std::string expect_back;  // "\r\n" written becomes "\r\r\n", read back as "\r\n"
    for (char c : text)
        expect_back += c;
    EXPECT_EQ(back, expect_back);
}

TEST(DosStream, BinaryModeConvertsNothing)
{
    progtest::TempDir d;
    FILE *w = dos_fopen((d.path + "/b.bin").c_str(), "wb");
    ASSERT_NE(w, nullptr);
    fputs("a\nb\x1A" "c", w);
    fclose(w);
    EXPECT_EQ(d.get("b.bin"), "a\nb\x1A" "c");
    FILE *r = dos_fopen((d.path + "/b.bin").c_str(), "rb");
    EXPECT_EQ(read_all(r), "a\nb\x1A" "c");
    fclose(r);
}

TEST(DosStream, NamesIgnoreLetterCase)
{
    progtest::TempDir d;
    d.put("ADT1.TXT", "upper\r\n");
    FILE *r = dos_fopen((d.path + "/adt1.txt").c_str(), "r");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(read_all(r), "upper\n");
    fclose(r);
    // Writing a different spelling writes the same file.
    FILE *w = dos_fopen((d.path + "/Adt1.txt").c_str(), "w");
    ASSERT_NE(w, nullptr);
    fputs("new\n", w);
    fclose(w);
    EXPECT_EQ(d.get("ADT1.TXT"), "new\r\n");
    EXPECT_FALSE(std::filesystem::exists(d.path + "/Adt1.txt"));
    // A name that exists nowhere is created as spelt.
    FILE *n = dos_fopen((d.path + "/New.txt").c_str(), "w");
    ASSERT_NE(n, nullptr);
    fclose(n);
    EXPECT_TRUE(std::filesystem::exists(d.path + "/New.txt"));
}

TEST(DosStream, OpenFailures)
{
    progtest::TempDir d;
    EXPECT_EQ(dos_fopen((d.path + "/missing.txt").c_str(), "r"), nullptr);
    EXPECT_EQ(dos_fopen(d.path.c_str(), "r"), nullptr);  // a directory is no file
    EXPECT_EQ(dos_fopen((d.path + "/x.txt").c_str(), "q"), nullptr);
    EXPECT_EQ(dos_fopen((d.path + "/no/such/dir.txt").c_str(), "w"), nullptr);
}

TEST(DosStream, WriteErrorIsReported)
{
    FILE *f = dos_fopen("/dev/full", "w");
    ASSERT_NE(f, nullptr);
    fputs("data\n", f);
    EXPECT_NE(fclose(f), 0);
}

// The start-up makes the standard streams DOS text streams.
TEST(StartUp, StandardStreamsAreTextStreams)
{
    progtest::Run r;
    r.program = probe();
    r.args = {"lines", "-"};
    r.input = std::string("ab\r\nc\0d\r\nlast\x1Aignored", 20);
    auto res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.out, crlf("3:ab\n|\n1:c|\n4:last|\nEOF\n"));
}

TEST(StartUp, FilesOpenedByProgramsAreTextStreams)
{
    progtest::Run r;
    r.program = probe();
    r.args = {"write", "out.txt", "one\ntwo\n"};
    auto res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.files["out.txt"], "one\r\ntwo\r\n");

    r.args = {"dump", "IN.TXT"};
    r.files = {{"in.txt", "a\r\n"}};
    res = progtest::run(r);
    EXPECT_EQ(res.out, crlf("61 0A EOF\n"));
}

// Lines read by fgets across many refills of the stream's buffer: CR LF
// pairs and lines longer than fgets takes at once fall on the buffer's end.
TEST(StartUp, LinesAcrossTheStreamBuffer)
{
    std::string file, expect;
    for (int i = 0; i < 30000; i++) {
        std::string line(static_cast<size_t>(i % 37 == 0 ? 1500 + i % 700 : i % 50), 'a' + i % 26);
        file += line + (i % 5 ? "\r\n" : "\n");
        line += '\n';
        for (size_t at = 0; at < line.size(); at += 1023) {
            std::string piece = line.substr(at, 1023);
            expect += std::to_string(piece.size()) + ":" + piece + "|\n";
        }
    }
    expect += "EOF\n";
    progtest::Run r;
    r.program = probe();
    r.args = {"lines", "in.txt"};
    r.files = {{"in.txt", file}};
    auto res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_TRUE(res.out == crlf(expect));
}

// Every output function a program calls writes the same DOS text, to a file
// and to standard output, whether the machine stores it in DOS form itself
// or the C library does and the stream converts it.
TEST(StartUp, EveryWriteGoesOutInDosForm)
{
    std::string text;
    std::string big = std::string(70000, 'b') + "\n";
    const char *pieces[] = {"one\n", "", "two\nthree", "\n", "x\ny\n\n"};
    for (int round = 0; round < 2; round++) {
        for (const char *p : pieces)
            text += p;
        text += big;
    }
    std::string printed;
    for (int round = 0; round < 2; round++) {
        for (const char *p : pieces)
            printed += std::string(p) + "|   42|ab  |  2|ff| 1.25\n";
        printed += big;
    }
    for (const char *how : {"fputs", "fwrite", "putc", "fputc", "printf"}) {
        const std::string &expect = std::string(how) == "printf" ? printed : text;
        progtest::Run r;
        r.program = probe();
        r.args = {"writes", "out.txt", how};
        auto res = progtest::run(r);
        EXPECT_EQ(res.status, 0) << how;
        EXPECT_TRUE(res.files["out.txt"] == crlf(expect)) << how;
        r.args = {"writes", "-", how};
        res = progtest::run(r);
        EXPECT_TRUE(res.out == crlf(expect)) << how;
    }
}

TEST(Console, ConReadsAndWritesTheTerminal)
{
    progtest::Run r;
    r.program = probe();
    r.terminal = progtest::Terminal::ctty;
    r.args = {"lines", "con"};
    r.typed = "typed line\n";
    r.typed += '\x04';  // end of input at the terminal
    auto res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    EXPECT_EQ(res.out, crlf("11:typed line\n|\nEOF\n"));

    r.args = {"write", "con", "to the screen\n"};
    r.typed.clear();
    res = progtest::run(r);
    EXPECT_EQ(res.status, 0);
    progtest::VtScreen v = progtest::vt_screen(res.tty);
    EXPECT_EQ(v.line(0), "to the screen");
    EXPECT_EQ(v.cursor_row, 1);
    EXPECT_EQ(res.out, "");
}

TEST(Console, NoTerminalNoCon)
{
    progtest::Run r;
    r.program = probe();
    r.args = {"write", "con", "x"};
    auto res = progtest::run(r);
    EXPECT_EQ(res.status, 1);
    EXPECT_EQ(res.out, crlf("cannot open\n"));
}

// A person at a UTF-8 terminal types UTF-8; the programs see Shift-JIS, and
// their Shift-JIS file names reach the files Linux spells in UTF-8.
TEST(HostNames, ArgumentsAndNamesUnderUtf8Locale)
{
    const std::string utf8_name = "\xE6\x97\xA5\xE6\x9C\xAC.txt";  // 日本.txt in UTF-8
    progtest::Run r;
    r.program = probe();
    r.env = {{"LANG", "C.UTF-8"}};
    r.args = {"write", "-", "\xEF\xBD\xB1\xE6\xBC\xA2"};  // ｱ漢 typed in UTF-8
    auto res = progtest::run(r);
    EXPECT_EQ(progtest::hex(res.out), progtest::hex("ｱ漢"));

    r.args = {"dump", utf8_name};
    r.files = {{utf8_name, "a\r\n"}};
    res = progtest::run(r);
    EXPECT_EQ(res.out, crlf("61 0A EOF\n"));

    r.files = {{"日本.txt", "b\r\n"}};  // a name in Shift-JIS, as from an old disk
    res = progtest::run(r);
    EXPECT_EQ(res.out, crlf("62 0A EOF\n"));

    r.files.clear();
    r.args = {"write", utf8_name, "c\n"};
    res = progtest::run(r);
    EXPECT_EQ(res.files[utf8_name], "c\r\n");

    // Without a UTF-8 locale nothing is converted.
    r.env = {{"LANG", "C"}};
    r.args = {"write", "-", "\xEF\xBD\xB1"};
    res = progtest::run(r);
    EXPECT_EQ(res.out, "\xEF\xBD\xB1");
}
