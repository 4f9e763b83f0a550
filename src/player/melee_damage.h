// What a blow's damage becomes: the slays and brands of the weapon, and the words of the hit.
#pragma once

#include <cstddef>

#include "foundation/types.h"

struct object_type;
struct monster_type;

// Bits of the blow specials word.
#define BLOW_SPECIAL_POISON 0x02
#define BLOW_SPECIAL_WOUND 0x04

// The damage times the best multiplier of the object's slays and brands against the monster.
s16 slay_brand_damage(const object_type* o, int dam, monster_type* m, u32* blow_special);
// The hit message format (one "%s") for damage of percent of the monster's hit points.
void damage_words(int percent, char* out, size_t size);
