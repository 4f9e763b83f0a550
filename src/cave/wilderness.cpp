// The overworld: the plasma fractal, one cell's area, the surface level with its neighbours' edges, the
// overview map and the cells the player knows.
#include "cave/wilderness.h"

#include <algorithm>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/map_draw.h"
#include "cave/view_plane.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/map_file.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_place.h"
#include "objects/object_list.h"
#include "player/player_type.h"

// Builds the outdoor level, either one overworld cell at full size or the whole map at one grid
// per cell, and records which cells are known. A cell's fractal comes from its stored seed, so
// building it again, or only its edge as a neighbour, repeats the same ground. Neighbours are
// built first in the shared cave grid and their edges copied to border; the leftovers are then
// cleared, the player's own cell is built, and the saved edges are set around it.
u16 max_wild_x, max_wild_y;
wilderness_map** wild_map = nullptr;
u16 max_towns, max_real_towns;
town_type* town_info = nullptr;
border_type border;
bool wild_encounter;
bool ambush_active;

namespace {

// The terrain type's entrance wins over the cell's own. Values 1 to 999 are town numbers; a higher
// one is stored less 1000 in a grid's special field, so 1004 becomes 4.
int cell_entrance(const wilderness_map* c) {
    const wilderness_type_info* w = &wf_info[c->feat];
    return w->entrance ? w->entrance : c->entrance;
}

void read_world_map() {
    int y = 0, x = 0;
    process_map_file(nullptr, "w_info.txt", &y, &x, MAX_HGT, MAX_WID, true);
}

// The builders call this after the map files have been processed, so a rewarded quest keeps that
// status throughout the build.
void finish_rewarded_quests() {
    for (int q = 0; q < max_q_idx && quest_aux; q++)
        if (quest_aux[q].status == QUEST_STATUS_REWARDED) quest_aux[q].status = QUEST_STATUS_FINISHED;
}

} // namespace

static const int area_corners[4][2] = {{WILD_AREA_TOP, WILD_AREA_LEFT},
                                       {WILD_AREA_BOTTOM, WILD_AREA_LEFT},
                                       {WILD_AREA_TOP, WILD_AREA_RIGHT},
                                       {WILD_AREA_BOTTOM, WILD_AREA_RIGHT}};

// Writes fractal heights, not features, into feat. These must be the first draws after seeding, in
// this order, or a neighbour's edge would no longer match the area built when the player goes
// there.
static void draw_area_corners() {
    for (const auto& k : area_corners)
        cave_grid[k[0]][k[1]].feat = static_cast<byte>(rand_div_int(18));
}

// Turns the height held in feat into a feature, so it must run once per grid: a second pass would
// read the feature number as a height.
static void terrain_at(int y, int x, const wilderness_type_info* w) {
    int h = std::clamp<int>(cave_grid[y][x].feat, 0, WILDERNESS_TERRAIN_HEIGHTS - 1);
    cave_set_feat(y, x, w->terrain[h]);
}

// Bits 1, 2, 4 and 8 lay the arms to the top, bottom, right and left edges. Road 5 paves column 99
// down to row 32 and row 33 from column 99 to 196.
static void lay_roads(const wilderness_type_info* w) {
    if (w->road & 1)
        for (int y = 1; y <= 32; y++)
            cave_set_feat(y, 99, FEAT_FLOOR);
    if (w->road & 2)
        for (int y = 33; y <= 64; y++)
            cave_set_feat(y, 99, FEAT_FLOOR);
    if (w->road & 4)
        for (int x = 99; x <= 196; x++)
            cave_set_feat(33, x, FEAT_FLOOR);
    if (w->road & 8)
        for (int x = 1; x <= 98; x++)
            cave_set_feat(33, x, FEAT_FLOOR);
}

// Returns the number of floor grids, at least 1. With corner set, only the four corner grids get
// terrain and the rest keeps what the last build left, though a town's map is still processed in
// full.
int build_wilderness_area(int y, int x, bool, bool corner, bool) {
    const wilderness_map* c = &wild_map[y][x];
    const wilderness_type_info* w = &wf_info[c->feat];
    int entrance = cell_entrance(c);
    player->town_num = static_cast<s16>(entrance);
    if (!player->oldpx) player->oldpx = 99;
    if (!player->oldpy) player->oldpy = 33;
    Rand_quick = TRUE;
    Rand_value = c->seed;
    if (!corner)
        for (int yy = 0; yy < MAX_HGT; yy++)
            for (int xx = 0; xx < MAX_WID; xx++)
                cave_grid[yy][xx].feat = WILD_AREA_FILL;
    draw_area_corners();
    if (!corner) plasma_divide(WILD_AREA_LEFT, WILD_AREA_TOP, WILD_AREA_RIGHT, WILD_AREA_BOTTOM, 17, 1);
    // The quick generator is switched off before the town map is processed, so that the map's
    // draws do not come from the cell's seed.
    Rand_quick = FALSE;
    if (corner) {
        for (const auto& k : area_corners)
            terrain_at(k[0], k[1], w);
    } else {
        for (int yy = 1; yy <= 64; yy++)
            for (int xx = 1; xx <= 196; xx++)
                terrain_at(yy, xx, w);
    }
    if (player->town_num >= 1 && player->town_num <= 999) {
        int old_mode = map_mode, ty = 0, tx = 0;
        map_mode = MAP_MODE_PLAYER;
        process_map_file(nullptr, "t_info.txt", &ty, &tx, MAX_HGT, MAX_WID, true);
        map_mode = old_mode;
    } else {
        player->town_num = 0;
    }
    if (!corner) lay_roads(w);
    // Seeding again makes the entrance's place depend on the seed and level size alone, not on how
    // many numbers the terrain used.
    Rand_quick = TRUE;
    Rand_value = c->seed;
    if (entrance > 999) {
        int sy = rand_div_int(cur_hgt - 11) + 6, sx = rand_div_int(cur_wid - 11) + 6;
        cave_set_feat(sy, sx, FEAT_MORE);
        cave_grid[sy][sx].special = static_cast<s16>(entrance - 1000);
        cave_info_add(sy, sx, CAVE_GLOW | CAVE_MARK);
    }
    Rand_quick = FALSE;
    int count = 0;
    for (int yy = 1; yy < cur_hgt - 1; yy++)
        for (int xx = 1; xx < cur_wid - 1; xx++) {
            int f = cave_grid[yy][xx].feat;
            count += (f_info[f].flags1 & FF1_FLOOR) && f != FEAT_MON_TRAP;
        }
    // An area without floor gets one grass grid in the middle, so the caller's count - 1 cannot
    // fall below zero.
    if (!count) {
        cave_set_feat(cur_hgt / 2, cur_wid / 2, FEAT_GRASS);
        cave_grid[cur_hgt / 2][cur_wid / 2].special = 0;
        count = 1;
    }
    monster_level = object_level = static_cast<s16>(w->level);
    return count;
}

// What a neighbour's build left besides the terrain (town specials, marks, monsters and objects from its
// map file) must not leak into the player's own area.
static void forget_neighbour_builds() {
    clear_m_list();
    wipe_o_list();
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++) {
            cave_type* c_ptr = &cave_grid[y][x];
            // Read before the record is reset, because the feature is the one thing kept from it.
            byte feat = c_ptr->feat;
            *c_ptr = cave_type{};
            cave_set_feat(y, x, feat < max_f_idx ? feat : FEAT_PERM_SOLID);
        }
    view_plane_forget_marks();
}

// The side of a neighbour's area next to the player's, as its whole build would leave it: built whole
// when the neighbour holds a town (its map may reach the edge and draw from the game's generator),
// else only the edge's fractal, terrain and roads, with the same side effects on the player and levels.
static void build_neighbour_edge(int y, int x, plasma_edge_side side) {
    const wilderness_map* c = &wild_map[y][x];
    s16 town = static_cast<s16>(cell_entrance(c));
    if (town >= 1 && town <= 999) {
        build_wilderness_area(y, x, true, false, false);
        return;
    }
    const wilderness_type_info* w = &wf_info[c->feat];
    player->town_num = 0;
    if (!player->oldpx) player->oldpx = 99;
    if (!player->oldpy) player->oldpy = 33;
    Rand_quick = TRUE;
    Rand_value = c->seed;
    draw_area_corners();
    plasma_divide_edge(side, 17, 1);
    Rand_quick = FALSE;
    bool row = side == PLASMA_EDGE_TOP || side == PLASMA_EDGE_BOTTOM;
    int line = side == PLASMA_EDGE_TOP      ? WILD_AREA_TOP
               : side == PLASMA_EDGE_BOTTOM ? WILD_AREA_BOTTOM
               : side == PLASMA_EDGE_LEFT   ? WILD_AREA_LEFT
                                            : WILD_AREA_RIGHT;
    // Only this line is turned into terrain; the grids behind it are not read. No dungeon entrance
    // is laid, as the whole build puts it at row and column 6 or further in, away from the edges.
    for (int i = row ? WILD_AREA_LEFT : WILD_AREA_TOP; i <= (row ? WILD_AREA_RIGHT : WILD_AREA_BOTTOM); i++)
        terrain_at(row ? line : i, row ? i : line, w);
    lay_roads(w);
    monster_level = object_level = static_cast<s16>(w->level);
}

static void build_neighbour_edges(int y, int x) {
    // A neighbour off the map is read as the player's own cell, so an area on the map's outer row or
    // column still has all its edges.
    auto cell = [&](int& ny, int& nx) {
        // Both coordinates are replaced even if only one is off the map: for a player at (0, 5),
        // the north-west neighbour (-1, 4) becomes (0, 5), not (0, 4).
        if (ny < 0 || nx < 0 || ny >= max_wild_y || nx >= max_wild_x) {
            ny = y;
            nx = x;
        }
    };
    auto edge = [&](int ny, int nx, plasma_edge_side side) {
        cell(ny, nx);
        build_neighbour_edge(ny, nx, side);
    };
    auto build = [&](int ny, int nx, bool corner) {
        cell(ny, nx);
        build_wilderness_area(ny, nx, true, corner, false);
    };
    // Each neighbour gives the side that faces the player, so the northern one gives its bottom
    // row. It must be copied at once, since the next build overwrites the same grid.
    edge(y - 1, x, PLASMA_EDGE_BOTTOM);
    for (int i = 1; i <= 196; i++)
        border.north[i] = cave_grid[64][i].feat;
    edge(y + 1, x, PLASMA_EDGE_TOP);
    for (int i = 1; i <= 196; i++)
        border.south[i] = cave_grid[1][i].feat;
    edge(y, x - 1, PLASMA_EDGE_RIGHT);
    for (int i = 1; i <= 64; i++)
        border.west[i] = cave_grid[i][196].feat;
    edge(y, x + 1, PLASMA_EDGE_LEFT);
    for (int i = 1; i <= 64; i++)
        border.east[i] = cave_grid[i][1].feat;
    build(y - 1, x - 1, true);
    border.north_west = cave_grid[64][196].feat;
    build(y - 1, x + 1, true);
    border.north_east = cave_grid[64][1].feat;
    build(y + 1, x - 1, true);
    border.south_west = cave_grid[1][196].feat;
    build(y + 1, x + 1, true);
    border.south_east = cave_grid[1][1].feat;
}

// The frame is solid rock that carries the neighbour's feature in mimic. It has to follow the
// player's own build, which fills the whole grid, frame included.
static void frame_with_neighbours() {
    auto frame = [](int y, int x, byte shown) {
        cave_set_feat(y, x, FEAT_PERM_SOLID);
        cave_grid[y][x].mimic = shown;
    };
    for (int x = 1; x < MAX_WID - 1; x++) {
        frame(0, x, border.north[x]);
        frame(MAX_HGT - 1, x, border.south[x]);
    }
    for (int y = 1; y < MAX_HGT - 1; y++) {
        frame(y, 0, border.west[y]);
        frame(y, MAX_WID - 1, border.east[y]);
    }
    frame(0, 0, border.north_west);
    frame(0, MAX_WID - 1, border.north_east);
    frame(MAX_HGT - 1, 0, border.south_west);
    frame(MAX_HGT - 1, MAX_WID - 1, border.south_east);
}

static void light_by_time_of_day() {
    // A day is 115200 turns and its first half is light: turn 130000 leaves 14800, which is day,
    // while turn 60000 is night.
    bool day = turn % 115200 < 57600;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            cave_type* c_ptr = &cave_grid[y][x];
            if (day) {
                cave_info_add(y, x, CAVE_GLOW);
                // CAVE_MARK is not mirrored in the view plane, so it can be written directly;
                // CAVE_GLOW is, and goes through cave_info_add.
                if (view_perma_grids) c_ptr->info |= CAVE_MARK;
            } else if (!(f_info[c_ptr->feat].flags1 & FF1_REMEMBER)) {
                cave_info_remove(y, x, CAVE_MARK | CAVE_GLOW);
            }
        }
}

static bool arrival_grid_ok(int y, int x) {
    return in_bounds_inner(y, x) && !cave_grid[y][x].m_idx &&
           !(f_info[cave_grid[y][x].feat].flags1 & FF1_NO_WALK);
}

// The player at the remembered grid, or, when the rebuilt area has a wall, a closed door or a monster
// there (a town door the player stood in when recalled away is closed again), at the nearest grid that
// takes it: an area that never takes the player would be refused at every attempt to make it.
static void put_player_near(int y, int x) {
    if (arrival_grid_ok(y, x)) {
        put_player_at(y, x);
        return;
    }
    for (int d = 1; d < MAX_WID; d++)
        for (int yy = y - d; yy <= y + d; yy++)
            for (int xx = x - d; xx <= x + d; xx++) {
                // The square holds nearer and farther grids too, so only those at exactly distance
                // d are tried. The coordinates may lie off the level; arrival_grid_ok checks the
                // bounds before it reads the grid.
                if (distance(y, x, yy, xx) != d || !arrival_grid_ok(yy, xx)) continue;
                put_player_at(yy, xx);
                return;
            }
}

void generate_wilderness_level(bool refresh) {
    set_level_size(MAX_HGT, MAX_WID);
    // Without an overworld there is no area to build; the level stays rock and the attempt is refused.
    if (!wild_map || !wf_info || !max_wild_x || !max_wild_y) return;
    read_world_map();
    choose_mon_num_filter();
    get_mon_num_prep();
    int y = std::clamp<int>(player->wilderness_y, 0, max_wild_y - 1);
    int x = std::clamp<int>(player->wilderness_x, 0, max_wild_x - 1);
    std::memset(&border, 0, sizeof(border));
    build_neighbour_edges(y, x);
    forget_neighbour_builds();
    // The player's cell comes last because every build overwrites the town number and the monster
    // and object levels.
    int count = build_wilderness_area(y, x, true, false, refresh);
    frame_with_neighbours();
    light_by_time_of_day();
    put_player_near(player->oldpy, player->oldpx);
    if (!refresh) {
        // One floor grid is left out of the limit: with 5 floor grids at most 4 monsters are
        // tried, and with 1 none.
        int n = std::min(wild_encounter ? 60 : 8, count - 1);
        for (int i = 0; i < n; i++)
            place_random_monster(wild_encounter ? 0 : 3, !wild_encounter);
        // The encounter is used up here, after the loop has read it; a refresh skips this block
        // and leaves it pending.
        if (wild_encounter) ambush_active = true;
        wild_encounter = false;
    }
    finish_rewarded_quests();
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
}

void build_overview_map() {
    set_level_size(MAX_HGT, MAX_WID);
    for (int y = 0; y < MAX_HGT; y++)
        for (int x = 0; x < MAX_WID; x++)
            cave_set_feat(y, x, FEAT_EKKAIA);
    if (!wild_map || !wf_info) return;
    read_world_map();
    // The start-up refuses an overworld larger than the level; the drawing stays inside it regardless.
    int rows = std::min<int>(max_wild_y, MAX_HGT), cols = std::min<int>(max_wild_x, MAX_WID);
    for (int x = 0; x < cols; x++)
        for (int y = 0; y < rows; y++) {
            const wilderness_map* c = &wild_map[y][x];
            int e = cell_entrance(c);
            // Only the cell's own entrance forces FEAT_MORE; one that comes from the terrain type
            // shows that type's feature. The special field is set when the grid ends up as
            // FEAT_MORE, whichever way it did.
            cave_set_feat(y, x, c->entrance ? FEAT_MORE : wf_info[c->feat].feat);
            if (cave_grid[y][x].feat == FEAT_MORE && e > 999)
                cave_grid[y][x].special = static_cast<s16>(e - 1000);
            if (c->known) cave_info_add(y, x, CAVE_GLOW | CAVE_MARK);
        }
    // With one grid per cell, the overworld position is also the position on this level.
    player->px = static_cast<s16>(player->wilderness_x);
    player->py = static_cast<s16>(player->wilderness_y);
    finish_rewarded_quests();
    process_hooks(HOOK_WILD_GEN, "(d)", 1);
}

// The cell becomes known in either mode, but a grid is lit and redrawn only in wild_mode, where
// grid (y, x) stands for cell (y, x).
static void reveal_cell(int y, int x) {
    if (x < 0 || y < 0 || x >= max_wild_x || y >= max_wild_y || !in_bounds_inner(y, x)) return;
    wild_map[y][x].known = TRUE;
    if (!player->wild_mode) return;
    cave_info_add(y, x, CAVE_MARK | CAVE_GLOW);
    redraw_grid(y, x);
}

// A non-zero height means a rectangle with its top left at (y, x): height 3 and size 5 at (10, 20)
// reveal rows 10 to 12, columns 20 to 24. Height 0 means the cells nearer than size to (y, x), so
// size 1 reveals just that cell.
void reveal_wilderness_area(int y, int x, int height, int size) {
    if (height) {
        for (int row = y; row < y + height; row++)
            for (int col = x; col < x + size; col++)
                reveal_cell(row, col);
        return;
    }
    for (int row = y - size; row < y + size; row++)
        for (int col = x - size; col < x + size; col++)
            if (distance(y, x, row, col) < size) reveal_cell(row, col);
}
