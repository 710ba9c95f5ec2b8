// keyintdos: one key read with echo and written once more, through the
// dedicated MS-DOS call.
#include "dos.h"

int main(void)
{
    union REGS in = {}, out = {};

    in.h.ah = 0x01;  // character input with echo
    intdos(&in, &out);
    in.h.dl = out.h.al;
    in.h.ah = 0x02;  // character output
    intdos(&in, &out);
    return 0;
}
