// Value tests of the spells package's index arguments.
#include "script/spells_arg_checks.h"

#include "gamedata/cave_info.h"
#include "magic/spell_tables.h"
#include "player/player_type.h"
#include "script/script_power_helpers.h"

namespace {

// Tests script arguments before they reach engine tables. Each bind_arg_check at the end pairs one
// function with the words for what it expects, and most of the tests come down to within, whose
// upper bound is exclusive. The three tests on script-made power lists ask magic_power_list_rest
// how many records remain from the given one.
bool within(lua_State* L, int pos, s32 lo, s32 hi_exclusive) {
    const s32 v = bind_to_s32(L, pos);
    return v >= lo && v < hi_exclusive;
}

bool direction(lua_State* L, int pos) {
    return within(L, pos, 1, 10);
}

bool stat(lua_State* L, int pos) {
    return within(L, pos, A_STR, A_CHR + 1);
}

bool feature(lua_State* L, int pos) {
    return within(L, pos, 0, max_f_idx);
}

bool spell_row(lua_State* L, int pos) {
    return within(L, pos, 0, max_spells);
}

bool school_row(lua_State* L, int pos) {
    return within(L, pos, 0, max_schools);
}

s32 listed_rest(lua_State* L, int pos) {
    // The rest is 0 for a record in no script-made list, which makes all three callers refuse.
    return magic_power_list_rest(
        static_cast<magic_power*>(bind_to_record(L, pos, bind_type_of<magic_power>())));
}

bool power_count(lua_State* L, int pos) {
    return within(L, pos, 1, MAGIC_POWER_LIST_MAX + 1);
}

bool listed_power(lua_State* L, int pos) {
    return listed_rest(L, pos) > 0;
}

bool power_index(lua_State* L, int pos) {
    // The list is the argument just before this one. In a list of 10, the record at index 4 leaves
    // 6, so 0 to 5 pass.
    return within(L, pos, 0, listed_rest(L, pos - 1));
}

bool power_list_count(lua_State* L, int pos) {
    // From that same record a count of 1 to 6 passes; the + 1 lets the whole rest be taken.
    return within(L, pos, 1, listed_rest(L, pos - 1) + 1);
}

// Each meteor is a projection of its own: a shower of billions would run for hours.
bool meteor_radius(lua_State* L, int pos) {
    return bind_to_s32(L, pos) <= METEOR_RADIUS_MAX;
}

} // namespace

const bind_arg_check arg_direction{direction, "direction"};
const bind_arg_check arg_stat{stat, "stat"};
const bind_arg_check arg_feature{feature, "feature"};
const bind_arg_check arg_spell_row{spell_row, "spell table row"};
const bind_arg_check arg_school_row{school_row, "school table row"};
const bind_arg_check arg_meteor_radius{meteor_radius, "meteor shower radius"};
const bind_arg_check arg_power_count{power_count, "power count"};
const bind_arg_check arg_listed_power{listed_power, "magic_power of a list"};
const bind_arg_check arg_power_index{power_index, "index inside the list"};
const bind_arg_check arg_power_list_count{power_list_count, "count inside the list"};
