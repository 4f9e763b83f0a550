// Making boulders out of a vein or a granite wall next to the player.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/made_objects.h"
#include "magic/skill_powers.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

bool boulder_source(int feat) {
    return (feat >= FEAT_MAGMA && feat <= FEAT_QUARTZ_K) ||
           (feat >= FEAT_WALL_EXTRA && feat <= FEAT_WALL_SOLID);
}

} // namespace

void do_cmd_create_boulder() {
    int dir;
    if (!get_rep_dir(&dir)) return;
    const int y = player->py + ddy[dir], x = player->px + ddx[dir];
    if (!in_bounds(y, x) || !boulder_source(cave_grid[y][x].feat)) return;
    object_type boulders;
    // Without a boulder kind in the module the wall stays whole: nothing would come of it.
    if (!made_object_prepare(&boulders, TV_JUNK, 1)) return;
    wall_to_mud(dir);
    boulders.number = byte(2 + rand_div_int(4));
    boulders.discount = 90;
    item_use_give(&boulders, false);
    msg_print("You make some boulder.");
    player->update |= PU_VIEW | PU_MON_LITE | PU_FLOW;
    player->window |= PW_OVERHEAD;
    energy_use = 100;
}
