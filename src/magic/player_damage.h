// Hit points and sanity the character loses, death by them, and the spellbinder they can set off.
#pragma once

// Set while the carried symbiote's own blow hurts its host, so the symbiote does not shield it.
extern unsigned char symbiote_blow_mark;
// The low-hit-point warning threshold in tenths of the maximum (0..9), from the options menu.
extern unsigned char hitpoint_warn;
// Monsters still to kill before a character in undead form comes back to life.
extern int necro_kills_needed;

// Damages the player; the killer text (kept to 79 characters) names the cause when the character dies.
void take_hit(int damage, const char* killer);
void take_sanity_hit(int damage, const char* killer);
// Casts the spells stored in the spellbinder and empties it.
void trigger_spellbinder();
