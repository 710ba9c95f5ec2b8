// One double-byte character converted between its Shift-JIS and its JIS X 0208
// code, in place. Both bytes are read before either is written, so b1 and b2
// may address two adjacent bytes of one string. Every byte pair is converted
// by the same arithmetic; nothing is rejected.
#pragma once

void sjis_to_jis(unsigned char *b1, unsigned char *b2);
void jis_to_sjis(unsigned char *b1, unsigned char *b2);
