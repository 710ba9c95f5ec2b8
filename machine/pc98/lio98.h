// The PC-9801 graphics BIOS of the machine: the ROM at segment F990h that
// answers interrupts A0h to AFh, drawing on the graphics screen (gscreen98.h).
// Its entry table, its services and the layout of their parameter blocks are
// those of lioblock.h, which the binding shares.
#pragma once
#include "lioblock.h"

// Places the ROM: its entry table and its routines.
void lio98_attach(void);
