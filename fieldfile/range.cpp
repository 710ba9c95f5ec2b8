// The line-range filter of the field file library.
#include "fieldfile.h"

#include <cstring>

#include "fail.h"
#include "sjstring.h"

// Switches inrange by marker strings found in linebuf. rangeset stores the markers but leaves
// inrange alone, so rangeinit follows it; then rangepre runs before a line is used and rangepost
// after.
char rangestart[80];
char rangeend[80];
int16_t startincl = 1;
int16_t endincl;
int16_t inrange = 1;

static const char msg_longmark[] = "\a範囲指定文字列が長すぎる(79文字まで)\n%s\n";

static int16_t holds(const char *marker)
{
    return marker[0] != '\0' && instr(linebuf, marker) != -1;
}

void rangeset(const char *start, const char *end, int16_t sincl, int16_t eincl)
{
    if (strlen(start) >= sizeof rangestart)
        fieldfail(msg_longmark, start);
    if (strlen(end) >= sizeof rangeend)
        fieldfail(msg_longmark, end);
    strcpy(rangestart, start);
    strcpy(rangeend, end);
    startincl = sincl;
    endincl = eincl;
}

void rangeinit(void)
{
    inrange = rangestart[0] == '\0' ? 1 : 0;
}

void rangepre(void)
{
    if (startincl && holds(rangestart))
        inrange = 1;
    if (!endincl && holds(rangeend))
        inrange = 0;
}

void rangepost(void)
{
    // With startincl 0 the start line is left out, since inrange turns 1 only here. End is tested
    // last and wins.
    if (holds(rangestart))
        inrange = 1;
    if (holds(rangeend))
        inrange = 0;
}
