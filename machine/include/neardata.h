// The program's data segment as the machine sees it: the objects that a
// program hands to the machine by their near address (an offset in DS), such
// as a buffer or a pattern given to a BIOS, a one-byte IRET that a vector
// points at, and the near heap.
//
// The program's C++ variables live in the host's memory, where no interrupt
// routine of the machine can reach them; what a routine must read or write
// through DS:offset is placed here instead, in the machine's memory at segment
// SEG_PROGRAM.
//
// Layout of the segment: static data from offset 0100h up to 1000h, one
// object after the other in the order they were placed; the near heap from
// 1000h up to F000h (the stack lies above it). machine_boot empties both, so
// objects placed by the initialisers of a program's namespace-scope variables
// (which run after the machine's start-up) stay for the whole run.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr uint16_t NEAR_STATIC_BASE = 0x0100;
constexpr uint16_t NEAR_HEAP_BASE = 0x1000;
constexpr uint16_t NEAR_HEAP_END = 0xF000;

// n bytes of static data, filled from init (zero when init is null); returns
// their near address. Running out of static data is a fault of the program's
// build, not of its input: the machine stops.
uint16_t near_static(const void *init, size_t n);

// n bytes from the near heap, as the C run time's malloc gives them: blocks
// follow one another from the heap's start, at any offset, and are never
// given back. Returns the block's near address, or 0 (a null pointer) when
// the heap has no room for it.
uint16_t near_malloc(size_t n);

// Both areas empty again (machine_boot).
void near_reset(void);
