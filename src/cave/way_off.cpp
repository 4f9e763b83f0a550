// The ways off a level and whether the player can walk to one.
#include "cave/way_off.h"

#include <vector>

#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "player/player_type.h"

bool feat_is_way_off(int feat) {
    switch (feat) {
    case FEAT_LESS:
    case FEAT_MORE:
    case FEAT_SHAFT_UP:
    case FEAT_SHAFT_DOWN:
    case FEAT_WAY_LESS:
    case FEAT_WAY_MORE:
        return true;
    default:
        return false;
    }
}

bool grid_lets_player_through(int y, int x) {
    u32 flags = f_info[cave_grid[y][x].feat].flags1;
    return !(flags & FF1_NO_WALK) || (flags & FF1_DOOR);
}

bool grid_has_way_out(int y, int x) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if ((dy || dx) && in_bounds(y + dy, x + dx) && grid_lets_player_through(y + dy, x + dx))
                return true;
    return false;
}

bool level_has_way_off() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (feat_is_way_off(cave_grid[y][x].feat)) return true;
    return false;
}

namespace {

const int unseen = -2, start = -1;

// Where each grid of a search was first reached from, as y * MAX_WID + x.
int reached_from[MAX_HGT][MAX_WID];

// Breadth first over the grids the player can walk through, from the grids queued; stops at the first
// grid taken off the queue for which stop_at holds and returns it as y * MAX_WID + x, or -1.
template <typename Stop> int flood(std::vector<int>& queue, Stop stop_at) {
    for (size_t next = 0; next < queue.size(); next++) {
        int y = queue[next] / MAX_WID, x = queue[next] % MAX_WID;
        if (stop_at(y, x)) return queue[next];
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                int ny = y + dy, nx = x + dx;
                if (!in_bounds(ny, nx) || reached_from[ny][nx] != unseen || !grid_lets_player_through(ny, nx))
                    continue;
                reached_from[ny][nx] = queue[next];
                queue.push_back(ny * MAX_WID + nx);
            }
    }
    return -1;
}

void forget_search() {
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            reached_from[y][x] = unseen;
}

// The grid of the way off nearest the player as y * MAX_WID + x, or -1.
int nearest_way_off() {
    forget_search();
    int py = player->py, px = player->px;
    if (!in_bounds(py, px)) return -1;
    std::vector<int> queue{py * MAX_WID + px};
    reached_from[py][px] = start;
    return flood(queue, [](int y, int x) { return feat_is_way_off(cave_grid[y][x].feat); });
}

// Whether the player could arrive on the grid: free floor with a way out of it.
bool arrival_spot_ok(int y, int x) {
    return grid_is_free_floor(y, x) && !(cave_grid[y][x].info & CAVE_ICKY) && grid_has_way_out(y, x);
}

} // namespace

bool mark_walk_to_way_off(bool (&on_path)[MAX_HGT][MAX_WID]) {
    for (auto& row : on_path)
        for (bool& mark : row)
            mark = false;
    int at = nearest_way_off();
    if (at < 0) return false;
    for (; at >= 0; at = reached_from[at / MAX_WID][at % MAX_WID])
        on_path[at / MAX_WID][at % MAX_WID] = true;
    return true;
}

bool way_off_in_reach() {
    return nearest_way_off() >= 0;
}

bool move_player_within_reach_of_way_off() {
    forget_search();
    std::vector<int> queue;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (feat_is_way_off(cave_grid[y][x].feat)) {
                reached_from[y][x] = start;
                queue.push_back(y * MAX_WID + x);
            }
    flood(queue, [](int, int) { return false; });
    std::vector<int> spots;
    for (int at : queue)
        if (arrival_spot_ok(at / MAX_WID, at % MAX_WID)) spots.push_back(at);
    if (spots.empty()) return false;
    int at = spots[size_t(rand_div_int(int(spots.size())))];
    player->py = static_cast<s16>(at / MAX_WID);
    player->px = static_cast<s16>(at % MAX_WID);
    return true;
}
