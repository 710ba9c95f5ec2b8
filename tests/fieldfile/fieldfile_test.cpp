/*
 * Checks the field file library through the globals it works on: a split fills fieldtext, fieldval
 * and fieldlen from slot 1 up to fieldcnt, range calls set inrange, and reads set linebuf,
 * linelen, lineno and eofflag. The tests are mostly tables of input and expected result, with
 * small helpers that copy the globals out before the next call overwrites them. Because this state
 * outlives a test, those that change keepblank or the range markers put them back at their end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fieldfile.h"
#include "progtest.h"

namespace {

using Fields = std::vector<std::string>;

// Copies slots 1 to fieldcnt into strings, so a result survives the next split. Field n of the
// library is therefore element n - 1 here.
Fields split(const std::string &line, const char *spec)
{
    fieldsplit(line.c_str(), spec);
    Fields f;
    for (int i = 1; i <= fieldcnt; i++)
        f.push_back(fieldtext[i]);
    return f;
}

// Numbers joined by commas: commas(3) is "1,2,3".
std::string commas(int n)
{
    std::string s;
    for (int i = 1; i <= n; i++)
        s += (i > 1 ? "," : "") + std::to_string(i);
    return s;
}

}  // namespace

TEST(FieldSplit, SeparatorModes)
{
    // The spec picks the mode, and the modes differ on empty fields: three blanks give no field in
    // blank mode but one empty field in comma mode. Three blanks between quotes still separate, so
    // they make four fields, two of them empty. In the last two cases the cut to 80 bytes keeps 10
    // blanks and 70 letters, and trimming then leaves the 70.
    struct Case {
        const char *spec;
        std::string line;
        Fields fields;
    } cases[] = {
        // blank mode: white space squeezed and trimmed first, no empty field
        {"", "  a   \tb  ", {"a", "b"}},
        {" ", "x y", {"x", "y"}},
        {"", "   \t ", {}},
        {"", "", {}},
        {"", "a\rb c", {"a\rb", "c"}},  // CR is no white space
        // quotes only keep their blanks from being squeezed
        {"", "\"x   y\"", {"\"x", "", "", "y\""}},
        {"", "\"a\tb\"  c", {"\"a\tb\"", "c"}},
        {"", "1,234 東京  千葉", {"1,234", "東京", "千葉"}},
        // comma mode
        {",", "a,,b", {"a", "", "b"}},
        {",", "a,b,", {"a", "b", ""}},
        {",", ",", {"", ""}},
        {",", "   ", {""}},
        {",", " a , b ", {"a", "b"}},
        {",", "", {}},
        // tab mode
        {"\t", " a \t b ", {"a", "b"}},
        {"\t", "a b\tc", {"a b", "c"}},
        {"\t", "\t", {"", ""}},
        // a field is cut to 80 bytes first, then trimmed
        {",", std::string(10, ' ') + std::string(100, 'a') + ",x", {std::string(70, 'a'), "x"}},
        {"\t", std::string(10, ' ') + std::string(100, 'a') + "\tx", {std::string(70, 'a'), "x"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(split(c.line, c.spec), c.fields) << "spec [" << c.spec << "] line [" << c.line << "]";
        // A separator spec leaves no width list behind, whatever split came before.
        EXPECT_EQ(widthmode, 0);
        EXPECT_EQ(widthcnt, 0);
    }
}

TEST(FieldSplit, ManyAndLongFields)
{
    Fields f = split(commas(45), ",");
    // ASSERT rather than EXPECT, since f[39] would lie outside the vector if fewer fields came
    // back. Items 41 to 45 are dropped, and field 40 is "40" alone, without the rest of the line.
    ASSERT_EQ(fieldcnt, 40);
    EXPECT_EQ(f[39], "40");

    // a field of 100 bytes keeps its first 80; the next comma starts field 2
    std::string hundred(60, 'a');
    hundred += std::string(40, 'b');
    f = split(hundred + ",next", ",");
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0], std::string(60, 'a') + std::string(20, 'b'));
    EXPECT_EQ(fieldlen[1], 80);
    EXPECT_EQ(f[1], "next");

    // only the first 1023 bytes of a line are split
    f = split(std::string(1023, 'x') + ",y", ",");
    // The comma is byte 1024 of the line, so it is not seen and no second field starts.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(fieldlen[1], 80);

    // 45 blank-separated words give 40 too
    std::string words;
    for (int i = 1; i <= 45; i++)
        words += "w" + std::to_string(i) + " ";
    f = split(words, "");
    ASSERT_EQ(fieldcnt, 40);
    EXPECT_EQ(f[39], "w40");
}

TEST(FieldSplit, WidthLists)
{
    // A positive width takes that many bytes and a negative one skips them: "3 -2 3" takes abc,
    // skips de and takes fgh. The list may outrun the line, in which case the last field is short
    // and later widths add none. The bytes expected for 漢 are its Shift-JIS code, so these
    // literals rely on being compiled to that character set.
    struct Case {
        const char *spec;
        std::string line;
        Fields fields;
    } cases[] = {
        {"8 10 10 10", "abcdefghijkl", {"abcdefgh", "ijkl"}},
        {"3 -2 3", "abcdefghij", {"abc", "fgh"}},
        {"8 10 10 10", "", {}},
        {"  8  10 ", "12345678abcdefghijXY", {"12345678", "abcdefghij"}},
        {"4 4", "ab  cd  ef", {"ab", "cd"}},                      // fields are trimmed
        {"2 -10 3", "abcdef", {"ab"}},                            // a skip past the end ends it
        {"-1 4 -1 10", "|2024|  1,500   |", {"2024", "1,500"}},  // ruled table
        {"1 1", "漢", {"\x8A", "\xBF"}},                          // widths count bytes
        {"8x 2", "abcdefghij", {"abcdefgh", "ij"}},               // atoi reads 8x as 8
        {"100", std::string(90, 'z'), {std::string(80, 'z')}},    // a field holds 80 bytes
        {"100", std::string(10, ' ') + std::string(90, 'z'), {std::string(70, 'z')}},  // cut, then trimmed
        {"70000 -70000 3", std::string(90, 'q'), {std::string(80, 'q')}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(split(c.line, c.spec), c.fields) << "spec [" << c.spec << "] line [" << c.line << "]";
        // Any list of widths, even a single number such as "100", selects width mode.
        EXPECT_EQ(widthmode, 1);
    }

    // Blanks around and between the numbers add no entries. The list is read whole even though the
    // line "x" is used up by its first width.
    split("x", "  8  10 ");
    EXPECT_EQ(widthcnt, 2);
    EXPECT_EQ(widths[1], 8);
    EXPECT_EQ(widths[2], 10);

    // One width more than the 40 that are kept; the three-byte line still gives just three fields.
    std::string many;
    for (int i = 1; i <= 41; i++)
        many += "1 ";
    split("abc", many.c_str());
    EXPECT_EQ(widthcnt, 40);
    EXPECT_EQ(fieldcnt, 3);
    // Going back to a separator has to clear the 40 widths just read.
    split("abc", "\t");
    EXPECT_EQ(widthcnt, 0);
    EXPECT_EQ(widthmode, 0);
}

TEST(FieldSplit, StateAfterEverySplit)
{
    keepblank = 0;
    // Fills slots 1 to 10 first, so that leftovers in slots 3 to 10 would show after the two-field
    // split that follows.
    split(commas(10), ",");
    std::string line = "  x ,7";
    split(line, ",");
    EXPECT_EQ(line, "  x ,7");  // the line passed in is not changed
    EXPECT_EQ(fieldcnt, 2);
    EXPECT_STREQ(fieldtext[0], "");
    for (int i = 3; i <= 40; i++) {
        EXPECT_STREQ(fieldtext[i], "") << i;
        EXPECT_EQ(fieldval[i], 0.0) << i;
        EXPECT_EQ(fieldlen[i], 0) << i;
    }
    // Slot 0 belongs to no field and stays empty and zero.
    EXPECT_EQ(fieldval[0], 0.0);
    EXPECT_EQ(fieldlen[0], 0);
    EXPECT_EQ(fieldlen[1], 1);

    // With keepblank set the blanks around a field stay and count in its length: " a " is 3 bytes,
    // where trimming would leave 1.
    keepblank = 1;
    split(" a \t b ", "\t");
    EXPECT_STREQ(fieldtext[1], " a ");
    EXPECT_EQ(fieldlen[1], 3);
    EXPECT_EQ(fieldlen[2], 3);
    // Later tests expect trimmed fields, so the shared flag goes back to 0.
    keepblank = 0;
}

TEST(FieldSplit, Values)
{
    // The value comes from the longest decimal number at the start of the trimmed text, and 0
    // stands for no number; len is the length of the whole text. "1,234" thus gives 1 with length
    // 5. Hexadecimal, inf and nan are not read as numbers, which is where this differs from
    // strtod.
    struct Case {
        const char *text;
        double value;
        int len;
    } cases[] = {
        {" 12.5 ", 12.5, 4}, {"abc", 0.0, 3},  {"-3", -3.0, 2},   {"1e2", 100.0, 3},
        {"1,234", 1.0, 5},   {".5", 0.5, 2},   {"-.5e1", -5.0, 5}, {"+7", 7.0, 2},
        {"1e", 1.0, 2},      {"1.2.3", 1.2, 5}, {".", 0.0, 1},     {"0x10", 0.0, 4},
        {"inf", 0.0, 3},     {"nan", 0.0, 3},  {"", 0.0, 0},       {"2e-1x", 0.2, 5},
    };
    for (const auto &c : cases) {
        // Splitting at tabs keeps "1,234" in one field.
        split(c.text, "\t");
        EXPECT_EQ(fieldval[1], c.value) << c.text;
        EXPECT_EQ(fieldlen[1], c.len) << c.text;
    }

    // every decimal number reads exactly as strtod reads it
    const char *numbers[] = {"0.1", "-0", "123456789012345", "1234567890123456", "0.000000000000001",
                             "99999999999999.9", "3.14159265358979", "1.7976931348623157e308", "4e-320",
                             "000000000000000000012.5", "12345678901234567890", "-987654.321"};
    for (const char *n : numbers) {
        split(n, "\t");
        double want = strtod(n, nullptr);
        // Compares the bytes because == holds between 0 and -0, and the sign of "-0" has to
        // survive.
        EXPECT_EQ(memcmp(&fieldval[1], &want, sizeof want), 0) << n << " " << fieldval[1];
    }
    // A fixed seed makes a failure repeatable. The numbers run from -5000 to about 11777, with 0
    // to 7 decimals.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; i++) {
        seed = seed * 1103515245u + 12345u;
        char n[40];
        snprintf(n, sizeof n, "%.*f", static_cast<int>(seed % 8), (seed >> 8) / 1000.0 - 5000.0);
        split(n, "\t");
        EXPECT_EQ(fieldval[1], strtod(n, nullptr)) << n;
    }
}

// Words are found 64 bytes at a time: the same words wherever they fall
// against those blocks, and what quotes do to them.
TEST(FieldSplit, WordsAcrossBlocks)
{
    // 140 paddings move the words through more than two blocks of 64 bytes, so each word start and
    // end meets a block edge at some padding.
    for (size_t pad = 0; pad < 140; pad++) {
        std::string line(pad, ' ');
        line += "ab\t東京 " + std::string(90, 'w') + " 12 \"q  r\"";
        Fields want = {"ab", "東京", std::string(80, 'w'), "12", "\"q", "", "r\""};
        EXPECT_EQ(split(line, ""), want) << pad;
        // Drops the quoted part and the blank before it, 7 bytes, so that the number 12 ends the
        // line and is read right up against its end.
        line.resize(line.size() - 7);
        want.resize(4);
        EXPECT_EQ(split(line, ""), want) << pad;
        EXPECT_EQ(fieldval[4], 12.0) << pad;
        // Trailing line feeds count as white space and add no words.
        EXPECT_EQ(split(line + std::string(pad, '\n'), ""), want) << pad;
    }
    // Lengths just around one and two blocks, then at and past the 1023-byte limit.
    for (size_t n : {63u, 64u, 65u, 127u, 128u, 1023u, 1100u}) {
        std::string line;
        while (line.size() < n)
            line += "xxxxxxxx ";
        line.resize(n);
        Fields want;
        // A word starts at each ninth byte. With n = 64 there are seven whole words and a last one
        // of a single x at byte 63; the long lines stop at 40 words.
        for (size_t i = 0; i < n && i < 1023 && want.size() < 40; i += 9)
            want.push_back(line.substr(i, std::min<size_t>(8, 1023 - i)));
        EXPECT_EQ(split(line, " "), want) << n;
    }
}

// A line in linebuf is read in place of its own, whatever stands in linebuf
// past its end: the same fields as from any other copy of the line.
TEST(FieldSplit, LinebufAsAnyLine)
{
    const char *specs[] = {"", ",", "\t", "3 -1 5 80 2"};
    const char bytes[] = {' ', ' ', '\t', '\n', ',', '"', 'a', '7', '.', '-', '\x8A', '\xBF', '\r'};
    unsigned seed = 7;
    // Uses the upper bits, as the low bits of this kind of generator repeat after a few steps.
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int t = 0; t < 3000; t++) {
        // The stale byte is in turn a letter, a blank, a quote and a tab, each of which would
        // change the fields if it were read as part of the line.
        memset(linebuf, "x \"\t"[t % 4], sizeof linebuf);  // stale bytes past the end
        // One line in ten is 1000 to 1099 bytes long, to reach the 1023-byte limit; the others
        // stay below 200.
        size_t n = t % 10 == 0 ? 1000 + next() % 100 : next() % 200;
        std::string line;
        for (size_t i = 0; i < n; i++)
            line += bytes[next() % sizeof bytes];
        size_t kept = std::min<size_t>(n, 1023);
        memcpy(linebuf, line.data(), kept);
        // A line of the full 1023 bytes gets no NUL here, so the split has to stop by count.
        if (kept < 1023)
            linebuf[kept] = '\0';
        for (const char *spec : specs) {
            keepblank = t % 3 == 0;
            Fields want = split(line.substr(0, kept), spec);
            // Saved before the second split, which overwrites fieldval.
            std::vector<double> values(fieldval + 1, fieldval + 1 + fieldcnt);
            fieldsplit(linebuf, spec);
            Fields got(fieldtext + 1, fieldtext + 1 + fieldcnt);
            EXPECT_EQ(got, want) << "spec [" << spec << "] line [" << line << "]";
            EXPECT_EQ(std::vector<double>(fieldval + 1, fieldval + 1 + fieldcnt), values);
        }
    }
    keepblank = 0;
}

// The line may be one of the fields of the last split.
TEST(FieldSplit, LineInAFieldSlot)
{
    // Slot 2 holds "b c". Its split writes slots 1 and 2 and clears slot 3, so the source must not
    // be lost while its own slot is being filled.
    split("a,b c,d", ",");
    fieldsplit(fieldtext[2], "");
    EXPECT_EQ(fieldcnt, 2);
    EXPECT_STREQ(fieldtext[1], "b");
    EXPECT_STREQ(fieldtext[2], "c");
    EXPECT_STREQ(fieldtext[3], "");
    split("xy,zzz", ",");
    // Harder still: the first field, "x", goes into the very slot the line is read from, and "y"
    // must still be found.
    fieldsplit(fieldtext[1], "1 1");
    EXPECT_STREQ(fieldtext[1], "x");
    EXPECT_STREQ(fieldtext[2], "y");
}

// A width list read once serves the next lines, and another list is read
// afresh.
TEST(FieldSplit, WidthListsInTurn)
{
    // An array, so that its text can change at the same address. A list remembered by its pointer
    // alone would still split by 2 and 3 after the change to "1 3".
    char spec[] = "2 3";
    EXPECT_EQ(split("abcdefg", spec), (Fields{"ab", "cde"}));
    EXPECT_EQ(split("1234567", spec), (Fields{"12", "345"}));
    spec[0] = '1';
    EXPECT_EQ(split("abcdefg", spec), (Fields{"a", "bcd"}));
    EXPECT_EQ(split("abcdefg", "-1 1 1 1"), (Fields{"b", "c", "d"}));
    // Skips count as entries: four widths, three fields.
    EXPECT_EQ(widthcnt, 4);
    EXPECT_EQ(split("abcdefg", spec), (Fields{"a", "bcd"}));
    EXPECT_EQ(widthcnt, 2);
    EXPECT_EQ(widths[1], 1);
    EXPECT_EQ(widths[2], 3);
}

// Numbers with an exponent read exactly as strtod reads them.
TEST(FieldSplit, ExponentValues)
{
    // 1e22 is the largest power of ten a double holds exactly, so the cases lie on both sides of
    // it. The last two overflow to infinity and underflow to zero.
    const char *numbers[] = {"1e22", "1e23", "-1e-22", "1e-23", "12345e-22", "1.5e-7",
                             "123456789012345e7", "123456789012345e8", "0.1e1", "5e+3x",
                             "9.999999999999999e22", "-0e5", "7E2", "1e99999999", "1e-99999999"};
    for (const char *n : numbers) {
        split(n, "\t");
        double want = strtod(n, nullptr);
        EXPECT_EQ(memcmp(&fieldval[1], &want, sizeof want), 0) << n << " " << fieldval[1];
    }
}

TEST(FieldSplit, Totals)
{
    // sumfields adds the values of the latest split, so calling it twice counts the line twice:
    // 1.5 becomes 3, and the later 10 makes 13.
    sumclear();
    split("1.5 2 abc", "");
    sumfields();
    sumfields();
    EXPECT_EQ(fieldtotal[0], 0.0);
    EXPECT_EQ(fieldtotal[1], 3.0);
    EXPECT_EQ(fieldtotal[2], 4.0);
    EXPECT_EQ(fieldtotal[3], 0.0);
    split("10", "");
    sumfields();
    EXPECT_EQ(fieldtotal[1], 13.0);
    EXPECT_EQ(fieldtotal[2], 4.0);  // a position above fieldcnt does not change
    // Gives all 41 totals a nonzero value, slot 0 included, so that one missed by sumclear would
    // show.
    for (int i = 0; i <= 40; i++)
        fieldtotal[i] = i + 1;
    sumclear();
    for (int i = 0; i <= 40; i++)
        EXPECT_EQ(fieldtotal[i], 0.0) << i;
}

TEST(WordSplit, Words)
{
    // wordsplit works in place: it writes a NUL over the blank after a word and hands back
    // pointers into the buffer. Only blanks separate, so a tab stays inside its word.
    struct Case {
        std::string s;
        int max;
        Fields words;
        std::string after;  // s afterwards, NULs shown as |
    } cases[] = {
        {"  ab   cd  ", 5, {"ab", "cd"}, "  ab|  cd| "},
        {"", 5, {}, ""},
        {"    ", 5, {}, "    "},
        {"a b c d", 2, {"a", "b"}, "a|b|c|d"},  // the word after the last stored is ended too
        {"a\tb c", 5, {"a\tb", "c"}, "a\tb|c"},
        {"x", 0, {}, "x"},
    };
    for (const auto &c : cases) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s", c.s.c_str());
        char *out[8] = {};
        int n = wordsplit(buf, out, static_cast<int16_t>(c.max));
        // Building strings from the pointers works because each stored word has been ended by a
        // NUL, or by that of the buffer.
        Fields got(out, out + n);
        EXPECT_EQ(got, c.words) << c.s;
        // Takes the full original length, so the NULs written inside are kept and can be shown.
        std::string after(buf, c.s.size());
        for (char &ch : after)
            if (ch == '\0')
                ch = '|';
        EXPECT_EQ(after, c.after) << c.s;
    }
}

namespace {

// The lines in range, for input lines and markers.
Fields inrange_lines(const Fields &lines, const char *start, const char *end, int si, int ei)
{
    // rangeset alone does not start a new range; rangeinit has to follow it before the first line.
    rangeset(start, end, static_cast<int16_t>(si), static_cast<int16_t>(ei));
    rangeinit();
    Fields got;
    for (const auto &l : lines) {
        // rangepre takes no argument, so the line has to be in linebuf, where the markers are
        // looked for.
        std::snprintf(linebuf, sizeof linebuf, "%s", l.c_str());
        rangepre();
        // inrange is read between rangepre and rangepost, as a caller handling the line would do;
        // that is the moment at which si and ei decide about the marker lines.
        if (inrange)
            got.push_back(l);
        rangepost();
    }
    return got;
}

}  // namespace

TEST(Range, MarkersAndFlags)
{
    Fields in{"aaa", "bbb", "ccc", "eee", "fff"};
    Fields twice = in;
    twice.insert(twice.end(), in.begin(), in.end());
    // si and ei tell whether the start and end marker lines themselves are selected. An empty
    // start marker opens the range at the first line, and an empty end marker leaves it open to
    // the last. When one line holds both markers, it is selected with 1,1 but not with 1,0, and
    // the range is closed after it either way.
    struct Case {
        Fields lines;
        const char *start, *end;
        int si, ei;
        Fields selected;
    } cases[] = {
        {in, "bbb", "eee", 1, 1, {"bbb", "ccc", "eee"}},
        {in, "bbb", "eee", 0, 0, {"ccc"}},
        {in, "bbb", "eee", 1, 0, {"bbb", "ccc"}},
        {in, "bbb", "eee", 0, 1, {"ccc", "eee"}},
        {twice, "bbb", "eee", 1, 0, {"bbb", "ccc", "bbb", "ccc"}},
        {in, "ccc", "", 1, 0, {"ccc", "eee", "fff"}},
        {in, "", "ccc", 1, 0, {"aaa", "bbb"}},
        {in, "", "", 1, 0, in},
        {{"a", "s e", "b"}, "s", "e", 1, 0, {}},
        {{"a", "s e", "b"}, "s", "e", 1, 1, {"s e"}},
        {{"a", "xx s xx", "b", "yyeyy", "c"}, "s", "e", 1, 0, {"xx s xx", "b"}},  // mid-line
        {{"a", "BBB", "c"}, "bbb", "", 1, 0, {}},                                // case counts
        // 表 is 95h 5Ch: a backslash marker does not match its second byte
        {{"表示", "x\\y", "z"}, "\\", "", 1, 0, {"x\\y", "z"}},
        {{"a", "表示", "b"}, "示", "", 1, 0, {"表示", "b"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(inrange_lines(c.lines, c.start, c.end, c.si, c.ei), c.selected)
            << c.start << " " << c.end << " " << c.si << c.ei;
    // Leaves a range that takes in all lines, for the tests that follow.
    rangeset("", "", 1, 0);
    rangeinit();
}

TEST(Range, SetTakesEffectAtInit)
{
    rangeset("", "", 1, 0);
    rangeinit();
    EXPECT_EQ(inrange, 1);
    rangeset("go", "", 1, 0);
    // The new marker is already in rangestart, yet the running range stays open until rangeinit.
    EXPECT_EQ(inrange, 1);
    EXPECT_STREQ(rangestart, "go");
    rangeinit();
    EXPECT_EQ(inrange, 0);
    rangeset("", "", 1, 0);
    rangeinit();
}

namespace {

// One read as the library reports it: linelen beside the text, so that a length that disagrees
// with the text is caught.
struct Read {
    int len;
    std::string text;
};

bool operator==(const Read &a, const Read &b) { return a.len == b.len && a.text == b.text; }

// googletest finds this by the argument's type, so it has to stand in the namespace of Read. Hex
// keeps control and Shift-JIS bytes readable in a failure message.
void PrintTo(const Read &r, std::ostream *os) { *os << r.len << ":" << progtest::hex(r.text); }

}  // namespace

TEST(Lines, Reads)
{
    std::string x1500(1500, 'x');
    // A long line comes in pieces of 1023 bytes: 1500 gives 1023 and 477. When the length is an
    // exact multiple, as with 2046, the line end is left over and reads as an empty line. A NUL
    // cuts the text, but the rest of that line is still consumed.
    struct Case {
        std::string file;
        std::vector<Read> lines;
    } cases[] = {
        {"", {}},
        {"abc", {{3, "abc"}}},
        {"ab\r\ncd\n", {{2, "ab"}, {2, "cd"}}},
        {x1500 + "\n", {{1023, x1500.substr(0, 1023)}, {477, x1500.substr(0, 477)}}},
        {std::string(2046, 'y') + "\nz", {{1023, std::string(1023, 'y')}, {1023, std::string(1023, 'y')}, {0, ""}, {1, "z"}}},
        {std::string("\0abc\nd\n", 7), {{0, ""}, {1, "d"}}},
        {"\n\n", {{0, ""}, {0, ""}}},
        {"a\x1A" "b\n", {{1, "a"}}},  // Ctrl-Z ends the input
    };
    progtest::TempDir d;
    for (const auto &c : cases) {
        std::string path = d.put("in.txt", c.file);
        openin(path.c_str());
        EXPECT_EQ(lineno, 0);
        std::vector<Read> got;
        // Reads ahead of the loop, because eofflag turns -1 only when a read finds no more input;
        // that read must not be recorded as a line.
        nextline(linebuf);
        while (eofflag != -1) {
            got.push_back({linelen, linebuf});
            nextline(linebuf);
        }
        EXPECT_EQ(got, c.lines) << progtest::hex(c.file.substr(0, 16));
        // The read that meets the end is counted too, so a file of one line leaves lineno at 2.
        EXPECT_EQ(lineno, static_cast<int>(c.lines.size()) + 1);
        // the buffer keeps the last line; reading again gives the end again
        std::string last = c.lines.empty() ? std::string(linebuf) : c.lines.back().text;
        EXPECT_EQ(std::string(linebuf), last);
        EXPECT_EQ(linelen, static_cast<int>(last.size()));
        nextline(linebuf);
        EXPECT_EQ(eofflag, -1);
        EXPECT_EQ(lineno, static_cast<int>(c.lines.size()) + 2);
        closein();
        EXPECT_EQ(inopened, 0);
    }
}

TEST(Lines, ReopenAndSizedReads)
{
    progtest::TempDir d;
    std::string path = d.put("in.txt", "abcdefg\nh\n");
    openin(path.c_str());
    EXPECT_STREQ(inname, path.c_str());
    char buf[8];
    // The size includes the NUL, so 5 gives "abcd", and the next read continues in the same line
    // with "efg". Each piece counts in lineno.
    nextlinen(buf, 5);
    EXPECT_STREQ(buf, "abcd");
    nextlinen(buf, 5);
    EXPECT_STREQ(buf, "efg");
    EXPECT_EQ(lineno, 2);
    // The first of these two reads gets "h", the second the end of input.
    nextlinen(buf, 5);
    nextlinen(buf, 5);
    EXPECT_EQ(eofflag, -1);
    openin(path.c_str());  // reading again from the first line
    EXPECT_EQ(lineno, 0);
    EXPECT_EQ(eofflag, -1);  // untouched until the next read
    nextline(linebuf);
    EXPECT_EQ(eofflag, 0);
    EXPECT_STREQ(linebuf, "abcdefg");
    closein();
    // Closing again with nothing open is allowed.
    closein();
    EXPECT_STREQ(inname, path.c_str());  // the name remains after the close
}

TEST(Lines, PutTextAndLines)
{
    progtest::TempDir d;
    std::string path = d.path + "/out.txt";
    openout(path.c_str());
    EXPECT_EQ(outopened, 1);
    // The text is written as it stands, not used as a format, and the result is its length in
    // bytes. putline gives 1 instead, whatever the length of the line.
    EXPECT_EQ(puttext("100% %s"), 7);
    EXPECT_EQ(putline(""), 1);
    EXPECT_EQ(putline("東京"), 1);
    EXPECT_EQ(puttext(""), 0);
    closeout();
    EXPECT_EQ(outopened, 0);
    EXPECT_STREQ(outname, path.c_str());
    // The empty putline ends the line that puttext began, and line ends reach the file as CR LF.
    EXPECT_EQ(d.get("out.txt"), "100% %s\r\n東京\r\n");
    openout(path.c_str());  // a reopen empties the file
    closeout();
    EXPECT_EQ(d.get("out.txt"), "");
}

TEST(SameFile, Spellings)
{
    progtest::TempDir d;
    d.put("a.txt", "a");
    d.put("b.txt", "b");
    // The directory has to exist for the spelling through sub/.. to resolve.
    std::filesystem::create_directory(d.path + "/sub");
    std::string a = d.path + "/a.txt";
    struct Case {
        std::string x, y;
        int same;
    } cases[] = {
        {a, a, 1},
        {a, d.path + "/./a.txt", 1},
        {a, d.path + "/sub/../a.txt", 1},
        {a, d.path + "/A.TXT", 1},  // letter case, as the machine opens it
        {a, d.path + "/b.txt", 0},
        {a, d.path + "/missing.txt", 0},
        {"con", "con", 0},
        {"con", "CON", 0},
    };
    // A missing file matches nothing, and con, a device and not a file, does not even match
    // itself.
    for (const auto &c : cases)
        EXPECT_EQ(samefile(c.x.c_str(), c.y.c_str()), c.same) << c.x << " " << c.y;
}
