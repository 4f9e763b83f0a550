// The world's phase of a game turn: what happens with the passage of time, every tenth game turn.
#pragma once

#include "foundation/types.h"

struct object_type;

// What happens to the player and the level every tenth game turn.
void process_world();

// Hit points and mana regain rate / 65536 of their maximum (plus a base) in 16.16 fixed point.
void regenerate_hp(int rate);
void regenerate_mana(int rate);
// The symbiote and every monster that is neither bleeding nor poisoned heal by a hundredth.
void regenerate_monsters();

// The Straight Road under the player: cures, fades, teleports or hurts; FALSE off the road.
bool straight_road_effect();
void straight_road_teleport();
// The damage slots of the grid's feature on this turn.
void apply_terrain_damage(int y, int x);
// The mana a lasting spell costs this step, and paying it.
int lasting_spell_cost(s32 spell);
void process_lasting_spell();
// "Your ... is recharged." for objects inscribed "!!".
void recharged_notice(object_type* o_ptr);
bool object_decays(const object_type* o_ptr);

// Constitution recovery by the constitution index, and mana by the intelligence index.
extern const byte con_recovery_table[38];
extern const byte int_mana_table[38];
