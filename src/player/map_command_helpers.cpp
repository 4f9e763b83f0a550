// What the map commands share: the repeat count, the target grid, the worn body's limits, the disarm
// skill, and the counting of doors, traps and chests around the player.
#include "player/map_command_helpers.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/command_reader.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "interface/target.h"
#include "monsters/monster_flags.h"
#include "objects/object_flags.h"
#include "player/melee.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Shared helpers for commands that act on a grid near the player. A command usually counts
// candidates with count_adjacent_grids, turns a single hit into a direction, takes the repeat
// count, reads the target and lets map_attack_monster claim the turn if something stands there.
// The grid tests index cave_grid directly, so their callers must pass coordinates inside the map.
void map_take_repeat_count() {
    if (!command_count) return;
    command_repeat = s16(command_count - 1);
    player->redraw |= PR_STATE;
    command_count = 0;
}

bool map_target_grid(int* y, int* x, int* dir) {
    if (!get_rep_dir(dir)) return false;
    *y = player->py + ddy[*dir];
    *x = player->px + ddx[*dir];
    return true;
}

bool map_attack_monster(int y, int x, bool say) {
    if (!cave_grid[y][x].m_idx) return false;
    energy_use = 100;
    if (say) msg_print("There is a monster in the way!");
    melee_attack_grid(y, x, -1);
    return true;
}

// Refuses only when a valid body lacks the flag: no body, no monster table or an index out of
// range all count as allowed.
bool map_body_allows(u32 rf2, const char* refusal) {
    int body = player->body_monster;
    if (!body || !r_info || body >= max_r_idx) return true;
    if (r_info[body].flags2 & rf2) return true;
    msg_print(refusal);
    return false;
}

// The two penalties stack by integer division: a skill of 60 drops to 6 when blind, and to 0 when
// also confused.
int map_disarm_skill() {
    int i = player->skill_dis;
    if (player->blind || no_lite()) i /= 10;
    if (player->confused || player->image) i /= 10;
    return i;
}

// Skill 40 against difficulty 12 leaves 28, so 28 rolls of 100 succeed; a remainder below 2 is
// raised to 2.
bool map_skill_roll(int skill, int difficulty) {
    int j = skill - difficulty;
    return rand_div_int(100) < (j > 2 ? j : 2);
}

const char* feature_text(u32 offset) {
    return f_text ? f_text + offset : "";
}

bool is_door_feat(int feat) {
    return feat >= FEAT_DOOR_HEAD && feat <= FEAT_DOOR_TAIL;
}

bool is_closed_door_grid(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    return (c.info & CAVE_MARK) && is_door_feat(c.feat);
}

bool is_open_door_grid(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    return (c.info & CAVE_MARK) && (c.feat == FEAT_OPEN || c.feat == FEAT_BROKEN);
}

bool is_detected_trap_grid(int y, int x) {
    const cave_type& c = cave_grid[y][x];
    return c.t_idx && (c.info & CAVE_TRDT);
}

int count_adjacent_grids(int* y, int* x, bool (*test)(int y, int x), bool include_own) {
    int count = 0;
    for (int d = 0; d < 9; d++) {
        int dir = ddd[d];
        if (dir == 5 && !include_own) continue;
        int yy = player->py + ddy[dir], xx = player->px + ddx[dir];
        // The bounds check must come first, because the test reads cave_grid without one. With no
        // match, y and x keep the caller's values.
        if (!in_bounds(yy, xx) || !test(yy, xx)) continue;
        count++;
        *y = yy;
        *x = xx;
    }
    return count;
}

int direction_to_adjacent(int y, int x) {
    int dy = y - player->py, dx = x - player->px;
    if (dy < -1 || dy > 1 || dx < -1 || dx > 1) return 0;
    // Direction 5 is skipped, so the player's own grid falls through to 0.
    for (int dir = 1; dir <= 9; dir++)
        if (dir != 5 && ddy[dir] == dy && ddx[dir] == dx) return dir;
    return 0;
}

int find_spike() {
    for (int i = 0; i < INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == TV_SPIKE) return i;
    }
    return -1;
}
