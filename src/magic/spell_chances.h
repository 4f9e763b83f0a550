// The numbers the scripts cast school spells by: the level a caster reaches and the failure chances.
#pragma once

#include "foundation/types.h"

// The level reached in spell s (an index of the spell table) with the skill value v, counted from the
// spell's skill_level at 100 a level, on the scale m: negative levels round down, the result is at
// least n, and a value 100 or more past that start gains the bonus b. A spell outside the table gives n.
s32 lua_get_level(s32 s, s32 v, s32 m, s32 n, s32 b);
// The failure chance in percent (0..95) of casting a spell of base chance c at level l with k mana
// wanted and p at hand, through the player's stat s. The third argument is not used; a stat outside
// A_STR..A_CHR gives 95.
s32 lua_spell_chance(s32 c, s32 l, s32 skill_level, s32 k, s32 p, s32 s);
// The failure chance in percent (0..95) of a spell of base chance c at level l cast from a device; the
// third argument is not used.
s32 lua_spell_device_chance(s32 c, s32 l, s32 base_level);
