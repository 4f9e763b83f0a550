// The flow fill: breadth first from the player over the temporary list used as a ring, stamping each
// grid with the pass that reached it, so no grid needs clearing between passes.
#include "cave/flow.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/view.h"
#include "gamedata/options.h"
#include "player/player_type.h"

int flow_n;

namespace {

int flow_head, flow_tail;

// Stamps from the first half of the range are forgotten and the rest halved, so the newest passes keep
// their order and the counter can go on.
void age_flow() {
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            cave_type* c = &cave_grid[y][x];
            c->when = c->when > 128 ? static_cast<byte>(c->when - 128) : 0;
        }
    }
    flow_n = 127;
}

void visit(int y, int x, int n) {
    // Grids past the level's edge are never entered (a level need not have a permanent frame).
    if (!in_bounds(y, x)) return;
    cave_type* c = &cave_grid[y][x];
    if (c->when == flow_n || c->feat >= FEAT_RUBBLE) return;
    c->when = static_cast<byte>(flow_n);
    c->cost = static_cast<byte>(n);
    if (n == MONSTER_FLOW_DEPTH) return;
    int before = flow_head;
    temp_y[flow_head] = static_cast<byte>(y);
    temp_x[flow_head] = static_cast<byte>(x);
    if (++flow_head == TEMP_MAX) flow_head = 0;
    if (flow_head == flow_tail) flow_head = before;
}

} // namespace

void update_flow() {
    if (!flow_by_sound || temp_n) return;
    if (flow_n == 255) age_flow();
    flow_n++;
    flow_head = flow_tail = 0;
    visit(player->py, player->px, 0);
    while (flow_tail != flow_head) {
        int y = temp_y[flow_tail], x = temp_x[flow_tail];
        if (++flow_tail == TEMP_MAX) flow_tail = 0;
        int n = cave_grid[y][x].cost + 1;
        for (int d = 0; d < 8; d++)
            visit(y + ddy_ddd[d], x + ddx_ddd[d], n);
    }
    flow_head = flow_tail = 0;
}

void forget_flow() {
    if (!flow_n) return;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            cave_grid[y][x].cost = 0;
            cave_grid[y][x].when = 0;
        }
    }
    flow_n = 0;
}
