// Hit points and sanity the character loses, death by them, and the spellbinder they can set off.
#pragma once

// The elemental damage and the stat primitives belong to the same unit of operations.
#include "magic/effect_types.h"
#include "magic/elemental_damage.h"
#include "magic/player_effects.h"
#include "magic/stat_change.h"
#include "interface/hitpoint_warning.h"

// Set while the carried symbiote's own blow hurts its host, so the symbiote does not shield it.
extern unsigned char symbiote_blow_mark;
// Monsters still to kill before a character in undead form comes back to life.
extern int necro_kills_needed;

// Damages the player; the killer text (kept to 79 characters) names the cause when the character dies.
void take_hit(int damage, const char* killer);
void take_sanity_hit(int damage, const char* killer);
// Casts the spells stored in the spellbinder and empties it.
void trigger_spellbinder();
// Restores the drained experience; false when nothing was drained.
bool restore_level();
