// The arena level and levels drawn from a special map file.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/generate.h"
#include "cave/level_state.h"
#include "game/arena.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/level_desc.h"
#include "gamedata/map_file.h"
#include "gamedata/options.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"

// Builds two kinds of level that bypass the ordinary rooms. The arena is filled with permanent
// rock, carved, narrowed again by a band of wall, and given the player and the opponent chosen by
// the number of wins. The map level first checks the depth's state and its map, then fills the
// level with rock and lets the map file draw over it. Its checks come before any change, so a
// false result leaves the grid as it was.
static void set_marked_lit(int y, int x, int feat) {
    cave_set_feat(y, x, feat);
    cave_info_add(y, x, CAVE_MARK | CAVE_GLOW);
}

void build_arena_level() {
    set_level_size(MAX_HGT, MAX_WID);
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            set_marked_lit(y, x, FEAT_PERM_SOLID);
    // The first half of every 115200 turns counts as day and lights the floor.
    bool day = turn % 115200 < 57600;
    for (int y = 23; y <= 42; y++)
        for (int x = 67; x <= 130; x++) {
            cave_set_feat(y, x, FEAT_FLOOR);
            // The fill above marked and lit every grid, so the carved floor has to lose both flags
            // before daylight may add them again.
            cave_info_remove(y, x, CAVE_MARK | CAVE_GLOW);
            if (!day) continue;
            cave_info_add(y, x, CAVE_GLOW);
            if (view_perma_grids) cave_grid[y][x].info |= CAVE_MARK;
        }
    for (int y = 23; y <= 43; y++)
        for (int x = 67; x <= 131; x++) {
            // Leaves rows 29 to 37 and columns 85 to 113 open. The four calls after the loop then
            // close that area's corners.
            bool band = (y <= 28 || y >= 38) || (x <= 84 || x >= 114);
            if (band) set_marked_lit(y, x, FEAT_PERM_EXTRA);
        }
    set_marked_lit(29, 85, FEAT_PERM_EXTRA);
    set_marked_lit(37, 85, FEAT_PERM_EXTRA);
    set_marked_lit(29, 113, FEAT_PERM_EXTRA);
    set_marked_lit(37, 113, FEAT_PERM_EXTRA);
    set_marked_lit(28, 99, FEAT_SHOP);
    player->py = 29;
    player->px = 99;
    int w = player->arena_wins;
    // The bounds are tested before the table is read; a win count past its end, or an empty entry,
    // gives an arena without an opponent.
    if (w >= 0 && w < ARENA_MONSTERS && arena_monsters[w])
        place_monster_aux(player->py + 5, player->px, arena_monsters[w], false, false, MSTATUS_ENEMY);
}

// The special-map state of this depth, or null when the depth lies outside the table.
unsigned char* special_map_state_here() {
    // The table is indexed by depth within the dungeon: with a mindepth of 10, level 12 uses row
    // 2.
    int k = dun_level - d_info[current_dungeon_idx].mindepth;
    if (!special_lvl || k < 0 || k >= MAX_DUNGEON_DEPTH) return nullptr;
    return &special_lvl[k][current_dungeon_idx];
}

bool build_special_map_level() {
    if (!dun_level) return false;
    char save[LEVEL_DESC_LINE_SIZE], map[LEVEL_DESC_LINE_SIZE];
    byte* state = special_map_state_here();
    if (!state) return false;
    bool has_save = get_dungeon_save(save);
    // The state becomes 2 once the map is built, so without a saved level the same map is refused
    // the next time. A save lifts that refusal, but the map itself must still be found.
    if ((!has_save && *state) || !get_dungeon_special(map)) return false;
    set_level_size(MAX_HGT, MAX_WID);
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            cave_set_feat(y, x, FEAT_PERM_SOLID);
    choose_mon_num_filter();
    get_mon_num_prep();
    int old_mode = map_mode;
    // Both map globals apply to this one read and are put back afterwards.
    map_mode = 20;
    map_measure_width = true;
    int y = 2, x = 2;
    process_map_file(nullptr, map, &y, &x, MAX_HGT, MAX_WID, true);
    map_measure_width = false;
    map_mode = old_mode;
    *state = 2;
    level_from_map = true;
    special_feeling_flag = true;
    level_rating = static_cast<s16>(level_rating + 40);
    return true;
}
