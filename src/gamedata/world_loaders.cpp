// Descriptors of the monster, monster-ego, dungeon, store, owner, action and wilderness arrays for the
// generic loader.
#include "gamedata/world_loaders.h"

#include <cstddef>

#include "gamedata/cave_info.h"
#include "gamedata/loaders.h"
#include "gamedata/monster_info.h"
#include "gamedata/store_info.h"

namespace {

// Builds the descriptors through which the generic loader fills seven arrays of world records. For
// each array a small table says which record fields hold offsets into the name or text block, and
// make_desc ties that table to the array's header, record pointer, blocks, count, parser and
// optional validator. Two helpers adjust the result before it is stored: one raises df_typo, the
// other also attaches the wilderness symbol map. The descriptors hold addresses of the globals, so
// what the loader puts there later is seen by everyone who uses the arrays.
const info_string_field race_strings[] = {
    {offsetof(monster_race, name), 4, INFO_NAMES},
    {offsetof(monster_race, text), 4, INFO_TEXTS},
};
const info_string_field ego_strings[] = {{offsetof(monster_ego, name), 4, INFO_NAMES}};
const info_string_field dungeon_strings[] = {
    {offsetof(dungeon_info_type, name), 4, INFO_NAMES},
    {offsetof(dungeon_info_type, text), 4, INFO_TEXTS},
};
const info_string_field store_strings[] = {{offsetof(store_info_type, name), 4, INFO_NAMES}};
const info_string_field owner_strings[] = {{offsetof(owner_type, name), 4, INFO_NAMES}};
const info_string_field action_strings[] = {{offsetof(store_action_type, name), 4, INFO_NAMES}};
const info_string_field wild_strings[] = {
    {offsetof(wilderness_type_info, name), 4, INFO_NAMES},
    {offsetof(wilderness_type_info, text), 4, INFO_TEXTS},
};

// texts NULL: the file keeps names only.
template <typename T, size_t N>
info_array_desc make_desc(const char* name, header* head, T** records, char** names, char** texts,
                          const u16* count, const info_string_field (&strings)[N], info_parse_fn parse,
                          info_validate_fn validate) {
    // The field count N is deduced from the table itself, so adding a string field to a table
    // needs no second change here.
    return info_one_group_desc(name, info_group(head, records, names, texts, count, strings), parse,
                               validate);
}

// One s32 for each unsigned character code: 256 * 4 = 1024 bytes.
size_t wildc2i_size() {
    return WILDC2I_SIZE * sizeof(s32);
}

info_array_desc make_wf_desc() {
    info_array_desc desc = make_desc("wf_info", &wf_head, &wf_info, &wf_name, &wf_text, &max_wf_idx,
                                     wild_strings, parse_wf_info, validate_wilderness);
    // The symbol map is filled during the wilderness parse, so it travels with this array as its
    // one extra block; extra_count has to match the number of extras entries set.
    desc.extras[0] = info_extra(&wildc2i, wildc2i_size);
    desc.extra_count = 1;
    desc.df_typo = true;
    return desc;
}

// Takes the descriptor by value and returns the changed copy, so it can wrap make_desc inside an
// initializer.
info_array_desc with_df_typo(info_array_desc desc) {
    desc.df_typo = true;
    return desc;
}

} // namespace

info_array_desc r_info_desc = make_desc("r_info", &r_head, &r_info, &r_name, &r_text, &max_r_idx,
                                        race_strings, parse_r_info, validate_monster_race);
info_array_desc re_info_desc = make_desc("re_info", &re_head, &re_info, &re_name, nullptr, &max_re_idx,
                                         ego_strings, parse_re_info, validate_monster_ego);
info_array_desc d_info_desc = with_df_typo(make_desc("d_info", &d_head, &d_info, &d_name, &d_text, &max_d_idx,
                                                     dungeon_strings, parse_d_info, validate_dungeon));
// Actions and owners pass no validator: their shown records hold no indexes into other arrays.
info_array_desc ba_info_desc = with_df_typo(make_desc("ba_info", &ba_head, &ba_info, &ba_name, nullptr,
                                                      &max_ba_idx, action_strings, parse_ba_info, nullptr));
info_array_desc ow_info_desc = with_df_typo(make_desc("ow_info", &ow_head, &ow_info, &ow_name, nullptr,
                                                      &max_ow_idx, owner_strings, parse_ow_info, nullptr));
// validate_store checks owner and action indexes, so ow_info and ba_info must be loaded before
// this array.
info_array_desc st_info_desc =
    with_df_typo(make_desc("st_info", &st_head, &st_info, &st_name, nullptr, &max_st_idx, store_strings,
                           parse_st_info, validate_store));
info_array_desc wf_info_desc = make_wf_desc();

INFO_ARRAY_ENTRY_POINTS(r_info)
INFO_ARRAY_ENTRY_POINTS(re_info)
INFO_ARRAY_ENTRY_POINTS(d_info)
INFO_ARRAY_ENTRY_POINTS(ba_info)
INFO_ARRAY_ENTRY_POINTS(ow_info)
INFO_ARRAY_ENTRY_POINTS(st_info)
INFO_ARRAY_ENTRY_POINTS(wf_info)
