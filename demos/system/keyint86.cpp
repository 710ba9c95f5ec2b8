// keyint86: one key read with echo and written once more, through the general
// software-interrupt call of interrupt 21h.
#include "dos.h"

int main(void)
{
    union REGS in = {}, out = {};

    in.h.ah = 0x01;  // character input with echo
    int86(0x21, &in, &out);
    in.h.dl = out.h.al;
    in.h.ah = 0x02;  // character output
    int86(0x21, &in, &out);
    return 0;
}
