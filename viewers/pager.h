// The screen pagers pgview, pgviewv and pgviewk run one main (pgmain.cpp);
// each gives it its usage line, its set-up and its line routine.
#pragma once
#include <cstdint>

extern const char pg_usage[];     // the usage line, "用法: ..."
extern const bool pg_flush_clear; // standard output flushed after each screen clear

// Before the first clear (pgviewv: gets the video buffer).
void pg_start(void);

// Puts the piece line (NUL-terminated) on the screen from column 0 of row.
void pg_put_line(const char *line, int16_t row);
