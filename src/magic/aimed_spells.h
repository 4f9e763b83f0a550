// Spells aimed in a direction.
#pragma once

#define GF_MANA 26

// Stand-in until aimed spells are built: nothing is fired (false).
bool fire_ball(int typ, int dir, int dam, int rad);
