// Magic worked on items: random resistances and the like.
#pragma once

struct object_type;

// Gives the object one random resistance or power of the range's kind (the range's numbers select it).
void add_random_resistance(object_type* o_ptr, int is_scroll, int specific);
// The spells that work on one chosen item; each is FALSE only when no item was chosen.
bool enchant_spell(int num_hit, int num_dam, int num_ac, int num_pval);
bool ident_spell();
bool identify_fully();
bool recharge(int power);
