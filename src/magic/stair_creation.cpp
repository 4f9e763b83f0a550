// Stair creation: a staircase under the player, up or down as the level allows.
#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "magic/detection.h"
#include "objects/object_list.h"
#include "player/player_type.h"

namespace {
constexpr int deepest_level = 127;

// The staircase of a grid that may change: down from the surface, up on a quest level or at the bottom.
int stair_feature() {
    if (dun_level == 0) return FEAT_MORE;
    if (get_level_quest(dun_level) || dun_level >= deepest_level) return FEAT_LESS;
    return rand_div_int(100) < 50 ? FEAT_MORE : FEAT_LESS;
}
} // namespace

void stair_creation() {
    int py = player->py, px = player->px;
    if (!grid_is_destructible(py, px)) {
        msg_print("The object resists the spell.");
        return;
    }
    if (level_flags1 & DF1_FLAT) {
        msg_print("No stair creation in non dungeons...");
        return;
    }
    if (level_flags2 & DF2_SPECIAL) {
        msg_print("No stair creation on special levels...");
        return;
    }
    delete_object(py, px);
    if (player->inside_arena || player->inside_quest) {
        msg_print("There is no effect!");
        return;
    }
    cave_set_feat(py, px, stair_feature());
}
