// The gamma correction table of the front end's palette, and the logarithm table it is computed from.
#pragma once

#include "foundation/types.h"

// 256 × ln(i / 256), entry 0 being 0.
extern const s16 gamma_log_table[256];
// Entry i is about 256 × (i / 256)^(gamma / 256); filled by gamma_table_init.
extern byte gamma_table[256];

// Fills gamma_table for a gamma setting (256 is 1.0, the identity).
void gamma_table_init(int gamma);
