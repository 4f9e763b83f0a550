// The alchemist command and the pieces its actions share.
#pragma once

#include "objects/object_type.h"

void do_cmd_alchemist();

// The blank sval a kind of the tval is made from (potions from the empty bottle), or -1 when the tval
// has none.
int alchemist_blank_sval(int tval);
bool item_tester_hook_empowerable(const object_type* o_ptr);
bool item_tester_hook_extractable(const object_type* o_ptr);
// Takes the tip off a rod into the pack (or to the player's feet when the pack is full).
void detach_rod_tip(object_type* o_ptr);

// An object made or split off in the action goes into the pack, or drops near the player.
void alchemist_hand_over(object_type* o_ptr);
// The pack slot of an object saved before essences were taken or given (either moves the slots after
// them); -1 when gone.
int alchemist_slot_again(int item, const object_type& saved);
void alchemist_power();
void alchemist_extract(bool leech);
void alchemist_recharge();
