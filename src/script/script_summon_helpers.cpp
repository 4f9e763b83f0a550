// Free grids near a point and script-chosen summons for the scripts.
#include "script/script_summon_helpers.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "foundation/script_host.h"
#include "gamedata/cave_info.h"
#include "monsters/monster_summon.h"
#include "script/summon_test.h"

namespace {

// Finds open floor for scripts and starts summons whose race a script function picks. free_floor
// judges the grids that find_position scatters; summon_monster_aux stands apart and sets the
// function's name before it summons.
bool free_floor(int y, int x) {
    if (y <= 0 || y >= cur_hgt - 1 || x <= 0 || x >= cur_wid - 1) return false;
    const cave_type& c = cave_grid[y][x];
    // Tested before f_info is indexed, so an out-of-range feature is refused.
    if (c.feat == FEAT_MON_TRAP || c.feat >= max_f_idx) return false;
    return (f_info[c.feat].flags1 & FF1_FLOOR) != 0;
}

} // namespace

void find_position(s32 y, s32 x, s32* yy, s32* xx) {
    for (int tries = 0; tries < 500; tries++) {
        int ty = *yy, tx = *xx;
        scatter(&ty, &tx, y, x, 6);
        *yy = ty;
        *xx = tx;
        if (free_floor(ty, tx)) return;
    }
}

bool summon_monster_aux(s32 y, s32 x, s32 level, s32 friendly, const char* name) {
    summon_lua_set_function(name);
    // Only the low byte counts: 1 is friendly, 0 and 256 are not.
    if ((friendly & 0xFF) == 0) return summon_specific(y, x, level, SUMMON_LUA);
    return summon_specific_friendly(y, x, level, SUMMON_LUA, true);
}
