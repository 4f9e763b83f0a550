// Opening a pair of linked void gates.
#include "magic/void_gate_create.h"

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "interface/targeting.h"
#include "magic/teleport.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

bool gate_exit_fails(int y, int x, int dist, int plev) {
    if (!in_bounds(y, x)) return true;
    const cave_type* c = &cave_grid[y][x];
    if (!(f_info[c->feat].flags1 & FF1_FLOOR) || c->feat == FEAT_MON_TRAP || c->m_idx) return true;
    if ((y == player->py && x == player->px) || (c->info & CAVE_ICKY)) return true;
    if (distance(y, x, player->py, player->px) > dist) return true;
    return rand_div_int(plev * plev / 2) == 0;
}

// The grid the player picks, or the random one a failed exit lands on; false when there is none.
bool choose_gate_exit(int dist, int plev, int* y, int* x) {
    msg_print("You open a Void Jumpgate. Choose a destination.");
    if (!tgt_pt(x, y)) return false;
    player->energy -= 60 - plev;
    if (!gate_exit_fails(*y, *x, dist, plev)) return true;
    msg_print("You fail to exit the void correctly!");
    player->energy -= 100;
    // The search may find nothing, or only the player's own grid: then the gate leads nowhere.
    return get_pos_player(10, y, x) && !(*y == player->py && *x == player->px);
}

void open_gate(int y, int x, int to_y, int to_x) {
    if (f_info[cave_grid[y][x].feat].flags1 & FF1_PERMANENT) return;
    cave_set_feat(y, x, FEAT_BETWEEN);
    cave_grid[y][x].special = static_cast<s16>(to_y * 256 + to_x);
}

} // namespace

void create_between_gate(int dist, int y, int x) {
    int plev = get_skill(SKILL_CONVEYANCE);
    if (level_flags2 & DF2_NO_TELEPORT) {
        msg_print("Not on special levels!");
        return;
    }
    if (y && x) {
        // A destination from a script is trusted for everything but lying on the level.
        if (!in_bounds(y, x)) return;
    } else if (!choose_gate_exit(dist, plev, &y, &x)) {
        return;
    }
    open_gate(player->py, player->px, y, x);
    open_gate(y, x, player->py, player->px);
}
