// Each count is read at the time of the write: the data files and the level set the tables' sizes.
#include "script/table_counts.h"

#include "cave/lasting_effects.h"
#include "cave/wilderness.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/startup_tables.h"
#include "gamedata/store_info.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "objects/object_list.h"
#include "player/inscriptions.h"

// Puts each table's size behind a function of one shared shape, so a field binding such as
// BIND_FIELD_LIMITED can be handed the function itself instead of a number fixed at registration.
// A plain count is an exclusive limit for an index.
s32 table_count_monster_races() {
    return max_r_idx;
}
s32 table_count_monster_egos() {
    return max_re_idx;
}
s32 table_count_monster_entries() {
    return max_m_idx;
}
// For a field that holds a count, not an index: with max_m_idx at 10 this gives 11, so 10 itself
// is still accepted.
s32 table_count_monster_entries_and_end() {
    return max_m_idx + 1;
}
s32 table_count_object_entries() {
    return max_o_idx;
}
s32 table_count_object_kinds() {
    return max_k_idx;
}
s32 table_count_artifacts() {
    return max_a_idx;
}
s32 table_count_object_egos() {
    return max_e_idx;
}
// Bounds both feat and mimic of a grid; cave_is tests feat against the same max_f_idx before
// indexing f_info.
s32 table_count_features() {
    return max_f_idx;
}
s32 table_count_traps() {
    return max_t_idx;
}
s32 table_count_dungeons() {
    return max_d_idx;
}
s32 table_count_skills() {
    return max_s_idx;
}
s32 table_count_wild_features() {
    return max_wf_idx;
}
s32 table_count_towns() {
    return max_towns;
}
// Rises as add_new_power enlarges the table.
s32 table_count_powers() {
    return power_max;
}
s32 table_count_blow_methods() {
    return RBM_COUNT;
}
s32 table_count_blow_effects() {
    return RBE_COUNT;
}
s32 table_count_inscriptions() {
    return MAX_INSCRIPTIONS;
}
s32 table_count_effect_slots() {
    return MAX_EFFECTS;
}
s32 table_count_dungeon_rules() {
    return DUNGEON_RULES;
}
// One extra because numstores may equal the number of stores.
s32 table_count_stores_and_end() {
    return max_st_idx + 1;
}
