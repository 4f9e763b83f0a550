// Value tests of the spells package's index arguments.
#include "script/spells_arg_checks.h"

#include "gamedata/cave_info.h"
#include "magic/spell_tables.h"
#include "player/player_type.h"

namespace {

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

} // namespace

const bind_arg_check arg_direction{direction, "direction"};
const bind_arg_check arg_stat{stat, "stat"};
const bind_arg_check arg_feature{feature, "feature"};
const bind_arg_check arg_spell_row{spell_row, "spell table row"};
const bind_arg_check arg_school_row{school_row, "school table row"};
