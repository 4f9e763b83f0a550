// The portable hole: a wielded tool that opens a private store anywhere and weighs what it holds.
#pragma once

#include "foundation/types.h"

#define SV_PORTABLE_HOLE 1
// The hole's contents are the stock of this store of this town, a town used for nothing else.
#define PORTABLE_HOLE_TOWN 20
#define PORTABLE_HOLE_STORE 7

// The hole's weight in tenths of pounds: half as much again as its contents, plus 2.
s32 portable_hole_weight();
// Gives every portable hole (in the towns' stores, on the level, in the pack and equipment) that weight.
void set_portable_hole_weights();
