// Damage to the player.
#pragma once

// Takes the damage from the named cause.
void take_hit(int dam, const char* kb_str);
