// Spells that touch the grids around the player, and the stone wall around a grid.
#include "magic/touch_spells.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "gamedata/cave_info.h"
#include "magic/effect_types.h"
#include "magic/projection_path.h"
#include "magic/spell_projection.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Runs small projections of radius 1 through spell_project, and each function returns its result.
// The touches go through the helper touch, centred on the player: most affect grids and items with
// no damage, while the sleep touch affects monsters and passes the player's level as its strength.
// wall_stone takes any centre on the level and repairs that centre afterwards.
constexpr u32 terrain = PROJECT_GRID | PROJECT_ITEM;

bool touch(int typ, int dam, u32 flg) {
    return spell_project(0, 1, player->py, player->px, dam, typ, flg);
}

} // namespace

bool door_creation() {
    return touch(GF_MAKE_DOOR, 0, terrain | PROJECT_HIDE);
}
bool trap_creation() {
    return touch(GF_MAKE_TRAP, 0, terrain | PROJECT_HIDE);
}
bool glyph_creation() {
    return touch(GF_MAKE_GLYPH, 0, terrain);
}
bool destroy_doors_touch() {
    return touch(GF_KILL_DOOR, 0, terrain | PROJECT_HIDE);
}
bool destroy_traps_touch() {
    return touch(GF_KILL_TRAP, 0, terrain | PROJECT_HIDE);
}
bool sleep_monsters_touch() {
    return touch(GF_OLD_SLEEP, player->lev, PROJECT_KILL | PROJECT_HIDE);
}

bool wall_stone(int y, int x) {
    if (!in_bounds(y, x)) return false;
    // Read before the projection, which may turn the centre itself into wall and so hide what
    // stood there.
    u32 before = f_info[cave_grid[y][x].feat].flags1;
    bool noticed = spell_project(0, 1, y, x, 0, GF_STONE_WALL, terrain);
    // The centre becomes plain FEAT_FLOOR, not the feature it had before.
    if (!(before & (FF1_PERMANENT | FF1_WALL))) cave_set_feat(y, x, FEAT_FLOOR);
    // New walls change what can be seen, lit and walked through, so view, monster light, flow and
    // monsters are all marked for update.
    player->update |= PU_VIEW | PU_MON_LITE | PU_FLOW | PU_MONSTERS;
    player->redraw |= PR_MAP;
    player->window |= PW_OVERHEAD;
    return noticed;
}
