// Stand-ins until movement is built: a step onto a grid without a wall, staying put, and no running.
#include "player/movement.h"

#include "cave/cave_grid.h"
#include "cave/disturb.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "player/running.h"
#include "interface/panel.h"
#include "interface/target.h"
#include "player/pending_work.h"
#include "player/player_type.h"

void do_cmd_walk(bool) {
    int dir;
    if (!get_rep_dir(&dir)) return;
    int y = player->py + ddy[dir], x = player->px + ddx[dir];
    if (!in_bounds(y, x) || (cave_grid[y][x].info & CAVE_WALL)) {
        disturb(0, 0);
        msg_print("There is a wall in the way.");
        return;
    }
    energy_use = 100;
    player->oldpy = player->py;
    player->oldpx = player->px;
    player->py = s16(y);
    player->px = s16(x);
    verify_panel();
    player->redraw |= PR_MAP;
}

void do_cmd_stay(bool) {
    energy_use = 100;
}

void run_step(int) {
    running = 0;
}
