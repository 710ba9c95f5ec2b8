// The two beep programs, built into the test so that it can look at the
// devices they leave behind.
#define main beepat_main
#include "../../sound/beepat.cpp"
#undef main
#define main beep98_main
#include "../../sound/beep98.cpp"
#undef main
