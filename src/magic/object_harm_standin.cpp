// Stand-in until object damage is built: objects withstand every element; potions shatter harmlessly.
#include "magic/object_harm.h"

bool acid_hurts_object(const object_type*) { return false; }
bool elec_hurts_object(const object_type*) { return false; }
bool fire_hurts_object(const object_type*) { return false; }
bool cold_hurts_object(const object_type*) { return false; }
bool potion_smash_effect(int, int, int, int) { return false; }
