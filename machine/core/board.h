// The machine as a whole: the computer a program runs on, its start, the
// moments it waits for the user, and the program's end.
//
// Each program boots one board, as an emulator boots one machine
// configuration, and no board carries another's devices:
//   pc98  the PC-9801: text memory, graphics screen and graphics BIOS,
//         buzzer and its 8253, interrupt 18h, the PC-9801 console's escapes;
//         plain MS-DOS programs run here, the suite's home;
//   pcat  the PC/AT with VGA and DOS/V: the 8253 and speaker, the VGA, the
//         DOS/V video buffer, interrupt 10h;
//   win   the Windows console run time, with no devices of its own but the
//         console's screen buffer.
// The wiring of each board lies in core/board.cpp and nowhere else.
#pragma once
#include <cstdint>

enum class Board : uint8_t { pc98, pcat, win };

// Powers the machine on as board: memory cleared, the vector table filled,
// the board's devices attached to their memory, ports and interrupts. The
// start-up calls it before main; a test calls it again for a machine as new.
void machine_boot(Board board);

// The board booted last.
Board machine_board(void);
