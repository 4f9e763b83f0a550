// Value tests of index arguments of the object and monster packages.
#include "script/script_arg_checks.h"

#include "cave/cave_grid.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "script/script_object_helpers.h"

namespace {

s32 number_at(lua_State* L, int pos) {
    return bind_to_s32(L, pos);
}

// The upper bound is exclusive, so a table's entry count can be passed as it stands; a count of 0
// refuses every index.
bool within(s32 v, s32 lo, s32 hi_exclusive) {
    return v >= lo && v < hi_exclusive;
}

// Looks for nil alone; a value of another type is not turned away here.
bool given_text(lua_State* L, int pos) {
    return !lua_isnil(L, pos);
}

// The range test has to come first, since it keeps the read of o_list[i] inside the used entries.
// Entry 0 never counts, and a k_idx of 0 marks an entry that holds no object.
bool live_floor_index(s32 i) {
    return within(i, 1, o_max) && o_list && o_list[i].k_idx != 0;
}

bool live_object(const object_type* o) {
    return o != nullptr;
}

bool known_object(const object_type* o) {
    // With an artifact or ego count of 0 the bound becomes 1, so an object whose index there is 0
    // still passes. The kind has no such fallback: with max_k_idx at 0 every object fails.
    return o && within(o->k_idx, 0, max_k_idx) && within(o->name1, 0, max_a_idx ? max_a_idx : 1) &&
           within(o->name2, 0, max_e_idx ? max_e_idx : 1) && within(o->name2b, 0, max_e_idx ? max_e_idx : 1);
}

// Searches the set that new_object fills, so a record fails again once end_object has taken it
// out; null fails too.
bool scratch_object(const object_type* o) {
    return script_object_is_scratch(o);
}

bool live_theme(const obj_theme* t) {
    return t != nullptr;
}

bool pack_slot(lua_State* L, int pos) {
    return within(number_at(L, pos), 0, INVEN_TOTAL);
}

bool item_index(lua_State* L, int pos) {
    s32 item = number_at(L, pos);
    if (item >= 0) return item < INVEN_TOTAL;
    // A negative item names a floor entry: -7 tests o_list[7]. INT32_MIN is refused before the
    // negation, because its positive counterpart does not fit in an s32.
    return item != INT32_MIN && live_floor_index(-item);
}

bool floor_object(lua_State* L, int pos) {
    return live_floor_index(number_at(L, pos));
}

bool object_kind_index(lua_State* L, int pos) {
    return within(number_at(L, pos), 1, max_k_idx);
}

bool body_part_slot(lua_State* L, int pos) {
    return within(number_at(L, pos), INVEN_WIELD, INVEN_TOTAL);
}

// The bound is read at each call, so it follows the current level's height.
bool level_row(lua_State* L, int pos) {
    return within(number_at(L, pos), 0, cur_hgt);
}

bool level_column(lua_State* L, int pos) {
    return within(number_at(L, pos), 0, cur_wid);
}

bool live_monster(const monster_type* m) {
    return m != nullptr;
}

// Describing a monster reads its race and ego, which the data files must have loaded.
bool known_monster(const monster_type* m) {
    // Race 0 passes here, though race_index refuses it as an argument.
    return m && r_info && within(m->r_idx, 0, max_r_idx) && within(m->ego, 0, max_re_idx ? max_re_idx : 1);
}

// Does not look into m_list, so entry 0 and entries without a monster pass; live_monster_index is
// the stricter test.
bool monster_entry(lua_State* L, int pos) {
    return within(number_at(L, pos), 0, max_m_idx);
}

bool live_monster_index(lua_State* L, int pos) {
    s32 i = number_at(L, pos);
    return within(i, 1, max_m_idx) && m_list && m_list[i].r_idx != 0;
}

bool race_index(lua_State* L, int pos) {
    return within(number_at(L, pos), 1, max_r_idx);
}

// Ego 0 stays valid even when the ego count is 0.
bool ego_index(lua_State* L, int pos) {
    return within(number_at(L, pos), 0, max_re_idx ? max_re_idx : 1);
}

} // namespace

// Being constinit, these checks are set before any dynamic initialisation, so start-up code in
// other files can use them in whatever order it runs.
constinit const bind_arg_check arg_live_object = bind_record_check<object_type, live_object>("object_type");
constinit const bind_arg_check arg_known_object =
    bind_record_check<object_type, known_object>("object_type of known kind, artifact and ego");
constinit const bind_arg_check arg_scratch_object =
    bind_record_check<object_type, scratch_object>("object_type from new_object");
constinit const bind_arg_check arg_live_theme = bind_record_check<obj_theme, live_theme>("obj_theme");
constinit const bind_arg_check arg_pack_slot{pack_slot, "pack or equipment slot"};
constinit const bind_arg_check arg_item_index{item_index, "item index"};
constinit const bind_arg_check arg_floor_object{floor_object, "floor object"};
constinit const bind_arg_check arg_object_kind_index{object_kind_index, "object kind"};
constinit const bind_arg_check arg_body_part_slot{body_part_slot, "equipment slot"};
constinit const bind_arg_check arg_text{given_text, "string"};
constinit const bind_arg_check arg_level_row{level_row, "row inside the level"};
constinit const bind_arg_check arg_level_column{level_column, "column inside the level"};
constinit const bind_arg_check arg_live_monster =
    bind_record_check<monster_type, live_monster>("monster_type");
constinit const bind_arg_check arg_known_monster =
    bind_record_check<monster_type, known_monster>("monster_type of a known race");
constinit const bind_arg_check arg_monster_entry{monster_entry, "monster list entry"};
constinit const bind_arg_check arg_live_monster_index{live_monster_index, "live monster"};
constinit const bind_arg_check arg_race_index{race_index, "monster race"};
constinit const bind_arg_check arg_ego_index{ego_index, "monster ego"};
