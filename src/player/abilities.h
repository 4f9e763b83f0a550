// The character's abilities.
#pragma once

// Abilities the engine knows by number (ab_info records at these indexes).
#define AB_SPREAD_BLOWS 0
#define AB_TREE_WALK 1
#define AB_PERFECT_CASTING 2
#define AB_MAX_BLOW1 3
#define AB_MAX_BLOW2 4
#define AB_AMMO_CREATION 5
#define AB_DEATH_TOUCH 6
#define AB_CREATE_ART 7
#define AB_FAR_REACHING 8
#define AB_TRAPPING 9
#define AB_UNDEAD_FORM 10

// Whether the character has the ability; false for an index outside the loaded abilities.
bool has_ability(int ability);
