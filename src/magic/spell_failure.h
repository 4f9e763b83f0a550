// The failure of a made spell (thaumaturgy, runes): its message, which depends on the sanity lost.
#pragma once

// Flushes input when asked to, says how the spell failed and plays the failure sound. Sets no energy.
void made_spell_failed();
// The percentage of sanity lost; 0 when the player has no sanity to lose.
int sanity_lost_percent();
// The energy a made spell takes: less with a mage staff.
int made_spell_energy();
