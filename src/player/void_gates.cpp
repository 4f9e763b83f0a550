// Void gates: a gate that drops the player elsewhere on the level, and one that leads to another place.
#include "player/void_gates.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "magic/swap_position.h"
#include "player/player_type.h"

const void_exit_type void_exit_table[VOID_EXIT_COUNT] = {
    {.linked = 1, .wild_x = 49, .wild_y = 11, .arrival_x = 119, .arrival_y = 25, .level = 0, .dungeon = 0},
    {.linked = 0, .wild_x = 60, .wild_y = 56, .arrival_x = 10, .arrival_y = 35, .level = 0, .dungeon = 0},
};

namespace {

// The gate's special holds its destination: row in the high byte, column in the low one.
bool fall_through_void(int special) {
    int y = (special >> 8) & 0xFF, x = special & 0xFF;
    if (!in_bounds(y, x)) return false;
    msg_print("You fall into the void.");
    msg_print("Brrrr! It's deadly cold.");
    swap_position(y, x);
    energy_use = 100;
    return true;
}

bool leave_through_void(int special) {
    if (special < 0 || special >= VOID_EXIT_COUNT) return false;
    const void_exit_type& exit = void_exit_table[special];
    player->wild_mode = FALSE;
    player->wilderness_x = exit.wild_x;
    player->wilderness_y = exit.wild_y;
    player->px = player->oldpx = exit.arrival_x;
    player->py = player->oldpy = exit.arrival_y;
    current_dungeon_idx = exit.dungeon;
    dun_level = exit.level;
    player->leaving = TRUE;
    return true;
}

} // namespace

bool void_gate_step() {
    const cave_type& c = cave_grid[player->py][player->px];
    if (c.feat == FEAT_BETWEEN) return fall_through_void(c.special);
    if (c.feat == FEAT_BETWEEN2) return leave_through_void(c.special);
    return false;
}
