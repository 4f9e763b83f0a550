// The level's feature mix and the lattice fill that lays it down before a builder runs.
#pragma once

#include "foundation/types.h"

// The level's outer and inner room-wall features, from the dungeon type.
extern s16 feat_wall_outer, feat_wall_inner;

// Floor and filler mixes of the current dungeon type interpolated for dun_level, and its wall features.
void set_feature_mix();
// Fills the whole level from the mix on a lattice of the method's step (0..3, anything else 8).
void fill_level(bool use_floor, int method);
