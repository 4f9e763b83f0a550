// Mimicry: the cloak of mimicry's forms, invisibility and the borrowed limbs (do_cmd_mimic is among the
// skill actions).
#pragma once

#include "foundation/types.h"

// The sval of the cloak (TV_CLOAK) whose pval2 names the form it lends.
#define SV_MIMIC_CLOAK 100
// The most turns the borrowed limbs can have left.
#define MIMIC_LIMBS_MAX_TURNS 10000

// The info text (80 characters with its end) of a mimicry row at the player's skill.
void mimic_info(char* out, int row);
// The failure chance (2..95) of changing into the form.
int mimic_cloak_chance(int form);
void do_cmd_mimic_cloak();
// The travel hook: TRUE, with a message, while borrowed arms or legs forbid travel.
bool mimic_forbid_travel(const char* fmt);
