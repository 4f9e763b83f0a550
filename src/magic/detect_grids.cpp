// The detections that scan the grids around the player: traps, doors, stairs and treasure veins.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/map_draw.h"
#include "foundation/messages.h"
#include "magic/detection.h"
#include "objects/floor.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// Calls look(y, x) on every grid within rad of the player, the outer wall never among them, rows then
// columns in increasing order; true when any call found something. The loop bounds are taken inside the
// level first, so a radius from a script costs no more than the level.
template <typename Look> bool scan_grids(int rad, Look look) {
    if (rad < 0) return false;
    int py = player->py, px = player->px;
    int y0 = static_cast<int>(std::max<s64>(1, s64(py) - rad));
    int y1 = static_cast<int>(std::min<s64>(cur_hgt - 2, s64(py) + rad));
    int x0 = static_cast<int>(std::max<s64>(1, s64(px) - rad));
    int x1 = static_cast<int>(std::min<s64>(cur_wid - 2, s64(px) + rad));
    bool found = false;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (distance(py, px, y, x) <= rad && look(y, x)) found = true;
    return found;
}

void mark_grid(int y, int x) {
    cave_grid[y][x].info |= CAVE_MARK;
    redraw_grid(y, x);
}

// Marks the grid when its feature is one of feats; whether it was.
template <size_t N> bool mark_if_among(int y, int x, const int (&feats)[N]) {
    if (std::find(std::begin(feats), std::end(feats), cave_grid[y][x].feat) == std::end(feats)) return false;
    mark_grid(y, x);
    return true;
}

bool is_door(int feat) {
    return (feat >= FEAT_DOOR_HEAD && feat <= FEAT_DOOR_TAIL) || feat == FEAT_OPEN || feat == FEAT_BROKEN;
}

} // namespace

bool detect_traps(int rad) {
    bool found = scan_grids(rad, [](int y, int x) {
        cave_type& c = cave_grid[y][x];
        c.info |= CAVE_DETECT;
        if (!c.t_idx) return false;
        c.info |= CAVE_MARK;
        reveal_grid_trap(y, x);
        redraw_grid(y, x);
        return true;
    });
    if (found) msg_print("You sense the presence of traps!");
    player->redraw |= PR_DTRAP;
    return true;
}

bool detect_doors(int rad) {
    bool found = scan_grids(rad, [](int y, int x) {
        cave_type& c = cave_grid[y][x];
        if (c.feat == FEAT_SECRET) {
            c.mimic = 0;
            cave_set_feat(y, x, FEAT_DOOR_HEAD);
        }
        if (!is_door(c.feat)) return false;
        mark_grid(y, x);
        return true;
    });
    if (found) msg_print("You sense the presence of doors!");
    return found;
}

bool detect_stairs(int rad) {
    static const int ways_out[] = {FEAT_LESS,     FEAT_MORE,     FEAT_SHAFT_DOWN,
                                   FEAT_SHAFT_UP, FEAT_WAY_LESS, FEAT_WAY_MORE};
    bool found = scan_grids(rad, [](int y, int x) { return mark_if_among(y, x, ways_out); });
    if (found) msg_print("You sense the presence of ways out of this area!");
    return found;
}

bool detect_treasure(int rad) {
    static const int known_veins[] = {FEAT_MAGMA_K, FEAT_QUARTZ_K, FEAT_SANDWALL_K};
    bool found = scan_grids(rad, [](int y, int x) {
        int feat = cave_grid[y][x].feat;
        if (feat == FEAT_MAGMA_H || feat == FEAT_QUARTZ_H) cave_set_feat(y, x, feat + 2);
        if (feat == FEAT_SANDWALL_H) cave_set_feat(y, x, FEAT_SANDWALL_K);
        return mark_if_among(y, x, known_veins);
    });
    if (found) msg_print("You sense the presence of buried treasure!");
    return found;
}

bool detect_all(int rad) {
    bool found = false;
    found |= detect_traps(rad);
    found |= detect_doors(rad);
    found |= detect_stairs(rad);
    found |= detect_treasure(rad);
    found |= detect_objects_gold(rad);
    found |= detect_objects_normal(rad);
    found |= detect_monsters_invis(rad);
    found |= detect_monsters_normal(rad);
    return found;
}
