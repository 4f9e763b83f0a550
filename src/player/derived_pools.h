// The derived pools and limits the update word recomputes besides the bonuses: hit points, mana, sanity,
// the light radius, the carrying limit and the spell count.
#pragma once

void calc_hp();
void calc_mana();
void calc_sanity();
void calc_torch();
void calc_spells();
// The carrying limit in tenth-pounds.
int weight_limit();
