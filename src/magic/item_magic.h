// Magic worked on one object: enchanting, turning an artifact bad, and random resistances.
#pragma once

struct object_type;

// Selector bits of enchant.
#define ENCHANT_TO_HIT 1
#define ENCHANT_TO_DAM 2
#define ENCHANT_TO_AC 4
#define ENCHANT_PVAL 8

bool item_tester_weapon(const object_type* o_ptr);
bool item_tester_armour(const object_type* o_ptr);
bool item_tester_weapon_armour(const object_type* o_ptr);
// What a random artifact can be made of: weapons, armour, amulets and rings.
bool item_tester_artifactable(const object_type* o_ptr);

// n tries at each selected bonus against the table of chances; true when any bonus rose.
bool enchant(object_type* o_ptr, int n, int eflag);
// Asks for a weapon (or armour when num_ac is not 0) and enchants it; false only when none was chosen.
bool enchant_spell(int num_hit, int num_dam, int num_ac, int num_pval);
// Bonuses turned negative and the heavy curse with some of its companions.
void curse_artifact(object_type* o_ptr);
// Adds the resistance that k (5 to 38) selects to the object's own flags; other k add nothing.
void add_random_resistance(object_type* o_ptr, int is_scroll, int k);
