// Destroyed levels: blasts of rock, rubble and floor across the level.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/grid_tests.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_type.h"

// Wrecks a finished level with one to five round blasts, each rerolling the grids within distance
// 15 of its centre. A monster is removed even where the grid cannot be destroyed, but objects and
// terrain change only on destructible grids, of which 45 in 100 become floor and the rest some
// kind of rock.
static void blast_grid(int y, int x) {
    delete_monster_at(y, x);
    if (!grid_is_destructible(y, x)) return;
    delete_object(y, x);
    int r = rand_div_int(200);
    if (r < 20)
        cave_set_feat(y, x, FEAT_WALL_EXTRA);
    else if (r < 60)
        cave_set_feat(y, x, FEAT_QUARTZ);
    else if (r < 90)
        cave_set_feat(y, x, FEAT_MAGMA);
    else if (r < 110)
        cave_set_feat(y, x, FEAT_SANDWALL);
    else
        place_floor(y, x);
    cave_info_remove(y, x, CAVE_ROOM | CAVE_ICKY | CAVE_MARK | CAVE_GLOW);
}

void ruin_level() {
    if (cheat_room || player->precognition) msg_print("Destroyed Level");
    // The limit is redrawn from 1 to 5 before each blast: the first is certain, a second follows
    // with chance 4 in 5, a third then with 3 in 5, and a sixth cannot happen.
    for (int made = 0; 1 + rand_div_int(5) > made; made++) {
        int cy = 5 + rand_div_int(cur_hgt - 10), cx = 5 + rand_div_int(cur_wid - 10);
        // Centres may lie 5 grids from the edge while blasts reach 15, hence the bounds test on
        // each grid.
        for (int y = cy - 15; y <= cy + 15; y++)
            for (int x = cx - 15; x <= cx + 15; x++)
                if (in_bounds_inner(y, x) && distance(cy, cx, y, x) < 16) blast_grid(y, x);
    }
}
