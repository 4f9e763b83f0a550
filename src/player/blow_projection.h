// Where the projections of the player's blows, of dying monsters and of monster spells go.
#pragma once

#include "foundation/types.h"

// The projection engine (project) unless a test points it at a recorder; every projection a blow, the
// timed weapon projection, a death or a monster's spell sends goes through it.
using blow_project_fn = bool (*)(int who, int rad, int y, int x, int dam, int typ, u32 flg);
extern blow_project_fn blow_project;

// The effect a monster blow's effect code projects when the player's symbiote or worn body strikes
// with it (0: none); worn_body drops the disenchantment of ABOMINATION.
int blow_effect_projection(int effect, bool worn_body);
// The effect a monster's EXPLODE blow with that effect code spreads when it dies.
int death_explosion_projection(int effect);
