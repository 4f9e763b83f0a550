// The town quests fought in a building of their own: the level laid from the quest's map in solid
// rock, things scattered over the map's drawing area, and the hostile count that tells it is cleared.
#pragma once

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/types.h"

// Draws of grids for one scattered band: a map with too little free floor in the drawing area ends
// the band short instead of drawing for ever.
#define HUT_SCATTER_TRIES 10000

// The far corner of a map laid from row 2, column 2: the row after its last row and the column after
// the end of its last row.
struct quest_map_corner {
    int y, x;
};

// Lays quest q's level from map while the player is inside q: false when the player is elsewhere, and
// false with the visit ended (inside_quest 0, so the level is built again where the player came from)
// when the map cannot be read. The map's far corner goes into corner when one is given.
bool lay_quest_hut(int q, const char* map, quest_map_corner* corner = nullptr);
// The far corner map would have if laid from row 2, column 2, measured without changing the level;
// (2, 2) for a map that cannot be read, so its scan covers nothing.
quest_map_corner measure_quest_map(const char* map);
// Runs visit(y, x) over the map area's inside: rows 3 to corner.y - 1, columns 3 to corner.x - 1, only
// grids on the level.
template <typename Visit>
void scan_quest_map_area(quest_map_corner corner, Visit visit);
// Places a quest's own race at (y, x), let through the allocator's rules for special races; the slot,
// or 0 when the module lacks the race or a placement rule refuses it.
s16 place_quest_race(int y, int x, int r_idx, int status);
// The same over the area's FEAT_MARKER grids only.
template <typename Visit>
void scan_quest_map_markers(quest_map_corner corner, Visit visit);
// A grid of the drawing area that takes a scattered thing: floor, not permanent, on the level.
bool hut_grid_free(int y, int x);
// Draws grids in the drawing area until count of them were accepted (place runs on each, whether or
// not it succeeds), or the tries end.
template <typename Accept, typename Place>
void scatter_in_hut_if(int count, Accept accept, Place place);
template <typename Place>
void scatter_in_hut(int count, Place place) {
    scatter_in_hut_if(count, hut_grid_free, place);
}
// A band of r_idx, hostile, each asleep when rand(100) < sleep_chance; a race the module lacks places
// nothing.
void scatter_race_in_hut(int r_idx, int count, int sleep_chance);
// Live monsters of the level whose side is at most side.
int hut_monsters_at_most(int side);
// Live monsters of the level at MSTATUS_ENEMY or below.
int hut_hostiles();
// After a death on quest q's level: whether that death leaves the hut cleared (the dying monster is
// still listed); when it does, the callbacks death and gen are removed and the walk restarts.
bool hut_cleared_by_death(int q, hook_type death, hook_type gen);

// Whether a town building's quest q still wants its callbacks: not yet finished, and not ignored.
bool hut_quest_open(int q);
// The hut of quest q is cleared: the quest is completed and the town hears of it.
void hut_quest_completed(int q, const char* news);

// A grid of the drawing area: rows 3 to 23, columns 3 to 33.
int draw_hut_row();
int draw_hut_col();

template <typename Visit>
void scan_quest_map_area(quest_map_corner corner, Visit visit) {
    for (int y = 3; y < corner.y; y++)
        for (int x = 3; x < corner.x; x++)
            if (in_bounds(y, x)) visit(y, x);
}

template <typename Accept, typename Place>
void scatter_in_hut_if(int count, Accept accept, Place place) {
    for (int tries = 0; count > 0 && tries < HUT_SCATTER_TRIES; tries++) {
        const int y = draw_hut_row(), x = draw_hut_col();
        if (!accept(y, x)) continue;
        place(y, x);
        count--;
    }
}

template <typename Visit>
void scan_quest_map_markers(quest_map_corner corner, Visit visit) {
    scan_quest_map_area(corner, [&](int y, int x) {
        if (cave_grid[y][x].feat == FEAT_MARKER) visit(y, x);
    });
}
