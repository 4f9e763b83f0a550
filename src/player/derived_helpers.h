// Small reads shared by the recalculations of the player's derived values.
#pragma once

#include "foundation/types.h"

struct object_type;
struct monster_race;

// The raw value of a skill (points × 1000); 0 outside the loaded skills.
s32 skill_value(int skill);
// The object in an inventory slot, NULL when the slot is empty or out of range.
object_type* player_slot_object(int slot);
// The race of the monster body the player wears, NULL in the own body or for an unknown race.
const monster_race* player_body_race();
// The value clamped to the range of a 16-bit record field.
s16 clamp_s16(s64 v);
// Whether the race, subrace, class or specialty carries the first-word player flag.
bool player_has_pr1(u32 flag);
// The summed weight of the worn armour pieces: first body armour, helm, shield, cloak, gloves, boots.
s32 worn_armour_weight();
