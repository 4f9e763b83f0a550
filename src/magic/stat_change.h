// Raising, lowering and restoring stats; disenchantment, stat scrambling and nexus on the player.
#pragma once

bool raise_stat(int stat);
// mode 1 a temporary loss, 2 normal, 3 the maximum too; true when anything changed.
bool dec_stat(int stat, int amount, int mode);
bool res_stat(int stat, bool full);
// slot 0 picks a random weapon or armour slot; true when an item was hit, disenchanted or resisting.
bool apply_disenchant(int slot);
void corrupt_player();
// The source monster's index, 0 for none.
void apply_nexus(int m_idx);
