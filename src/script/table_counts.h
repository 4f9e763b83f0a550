// The sizes of the engine tables that record fields index, read when a script assigns such a field.
#pragma once

#include <cstdint>

#include "foundation/types.h"
#include "gamedata/info_header.h"

s32 table_count_monster_races();
s32 table_count_monster_egos();
s32 table_count_monster_entries();         // m_list
s32 table_count_monster_entries_and_end(); // m_max: up to max_m_idx itself
s32 table_count_object_entries();          // o_list
s32 table_count_object_kinds();
s32 table_count_artifacts();
s32 table_count_object_egos();
s32 table_count_features();
s32 table_count_traps();
s32 table_count_dungeons();
s32 table_count_skills();
s32 table_count_wild_features();
s32 table_count_towns();
s32 table_count_powers();
s32 table_count_blow_methods();
s32 table_count_blow_effects();
s32 table_count_inscriptions();
s32 table_count_effect_slots();
s32 table_count_dungeon_rules();
s32 table_count_stores_and_end(); // a town's numstores: up to max_st_idx itself, the stores it has

// Name and text offsets index the name or text block an info array's header measures.
template <const header* H> s32 table_name_bytes() {
    return H->name_size > INT32_MAX ? INT32_MAX : static_cast<s32>(H->name_size);
}
template <const header* H> s32 table_text_bytes() {
    return H->text_size > INT32_MAX ? INT32_MAX : static_cast<s32>(H->text_size);
}
