// Small reads shared by the recalculations of the player's derived values.
#include "player/derived_helpers.h"

#include "gamedata/monster_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "player/player_type.h"
#include "player/race_flags.h"

// Reads single facts about the player for the recalculations, such as a skill, a worn object, the
// body's race or a flag of the character's make-up. An index out of range or a table not loaded
// gives 0, null or false, so callers can use the answers without checking the tables first.
s32 skill_value(int skill) {
    if (!s_info || skill < 0 || skill >= max_s_idx) return 0;
    return s_info[skill].value;
}

object_type* player_slot_object(int slot) {
    if (slot < 0 || slot >= INVEN_TOTAL) return nullptr;
    object_type* o = &player->inventory_real[slot];
    // A kind index of 0 marks an empty slot.
    return o->k_idx ? o : nullptr;
}

const monster_race* player_body_race() {
    int r = player->body_monster;
    if (r <= 0 || !r_info || r >= max_r_idx) return nullptr;
    return &r_info[r];
}

s16 clamp_s16(s64 v) {
    if (v > 32767) return 32767;
    if (v < -32768) return -32768;
    return s16(v);
}

bool player_has_pr1(u32 flag) {
    // With several bits in the mask, one match in one source is enough.
    return (race_ptr && (race_ptr->flags1 & flag)) || (race_mod_ptr && (race_mod_ptr->flags1 & flag)) ||
           (cp_ptr && (cp_ptr->flags1 & flag)) || (spec_ptr && (spec_ptr->flags1 & flag));
}

bool player_has_pr2(u32 flag) {
    return (race_ptr && (race_ptr->flags2 & flag)) || (race_mod_ptr && (race_mod_ptr->flags2 & flag)) ||
           (cp_ptr && (cp_ptr->flags2 & flag)) || (spec_ptr && (spec_ptr->flags2 & flag));
}

bool test_race_flags(int set, u32 mask) {
    // Every set other than 1 reads the second flag word.
    return set == 1 ? player_has_pr1(mask) : player_has_pr2(mask);
}

s32 worn_armour_weight() {
    static const int slots[] = {INVEN_BODY, INVEN_HEAD, INVEN_ARM, INVEN_OUTER, INVEN_HANDS, INVEN_FEET};
    s32 w = 0;
    for (int slot : slots)
        if (const object_type* o = player_slot_object(slot)) w += o->weight;
    return w;
}
