// Summoning: a free grid next to the caster, a race drawn by summon type, and the monster placed there.
#include "monsters/monster_summon.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_level.h"
#include "monsters/monster_place.h"
#include "script/summon_test.h"

s32 summon_specific_level = 0;
bool summon_bypass_rules = false;
char summon_kin_type = 0;

namespace {

enum class summon_grid { found, none, refused };

// Twenty tries at a free grid near (y1, x1); a void gate picked on the way refuses the whole summon.
summon_grid find_summon_grid(int y1, int x1, int* y, int* x) {
    for (int i = 0; i < 20; i++) {
        int ny = y1, nx = x1;
        scatter(&ny, &nx, y1, x1, i < 15 ? 1 : 2);
        if (!grid_open_for_monster(ny, nx)) continue;
        int feat = cave_grid[ny][nx].feat;
        if (feat == FEAT_GLYPH || feat == FEAT_MINOR_GLYPH) continue;
        if (feat == FEAT_BETWEEN) return summon_grid::refused;
        if (feat >= FEAT_PATTERN_START && feat <= FEAT_PATTERN_XTRA2) continue;
        *y = ny;
        *x = nx;
        return summon_grid::found;
    }
    return summon_grid::none;
}

// A race of the type at the summon's level, with the summon filter in place for this draw only.
s16 draw_summoned_race(int lev, int type, bool bypass_rules) {
    race_filters_kept kept;
    summon_type = type;
    summon_lua_ready = type == SUMMON_LUA && summon_lua_function_exists();
    mon_num_filter = summon_filter;
    get_mon_num_prep();
    summon_bypass_rules = bypass_rules;
    s16 r = get_mon_num(int(std::min<s64>((s64(dun_level) + lev) / 2 + 5, INT32_MAX)));
    summon_bypass_rules = false;
    summon_lua_ready = false;
    return r;
}

// The level goes to the monster standing where the summon placed it: last_placed_m_idx may name the
// last of its pack, or a slot a later step freed.
void raise_summoned(int y, int x) {
    if (!summon_specific_level) return;
    s16 m_idx = cave_grid[y][x].m_idx;
    if (m_idx > 0) monster_set_level(m_idx, summon_specific_level);
    summon_specific_level = 0;
}

bool summon_at(int y1, int x1, int lev, int type, bool group, int status, bool bypass_rules) {
    int y = 0, x = 0;
    if (find_summon_grid(y1, x1, &y, &x) != summon_grid::found) return false;
    s16 r = draw_summoned_race(lev, type, bypass_rules);
    if (!r) return false;
    if (!place_monster_aux(y, x, r, false, group, status)) return false;
    raise_summoned(y, x);
    return true;
}

} // namespace

bool summon_specific(int y1, int x1, int lev, int type) {
    bool group = type != SUMMON_DAWN && type != SUMMON_BLUE_HORROR;
    return summon_at(y1, x1, lev, type, group, MSTATUS_ENEMY, true);
}

bool summon_specific_friendly(int y1, int x1, int lev, int type, bool group) {
    return summon_at(y1, x1, lev, type, group, MSTATUS_PET, false);
}
