// A headless game on the sample module: a grey spider swarm let loose beside the player in the open town
// breeds until the level holds 100 breeders, and no further.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

int most_breeders = 0;
bool let_loose = false;

// The swarm is put beside the player once; the player, standing still, is kept alive so the swarm can
// grow. The hooks take no context, so the state lives here.
bool keep_the_swarm_growing(const char*) {
    if (dun_level != 0 || player->wild_mode) return false;
    player->chp = player->mhp = 30000;
    most_breeders = std::max<int>(most_breeders, breeder_count);
    if (let_loose) return false;
    int spider = test_monster_name("Grey spider swarm");
    for (int i = 0; i < 8 && !let_loose; i++) {
        int y = player->py + ddy_ddd[i], x = player->px + ddx_ddd[i];
        if (grid_open_for_monster(y, x) && place_monster_aux(y, x, spider, false, false, MSTATUS_ENEMY))
            let_loose = true;
    }
    return false;
}

TEST(breeding_game, the_grey_spider_swarm_breeds_up_to_the_limit) {
    game_session game;
    most_breeders = 0;
    let_loose = false;
    add_hook(HOOK_KEYPRESS, keep_the_swarm_growing, "test swarm");
    // Standing still in the town, turn after turn (a cave level's first room would hold the swarm in).
    EXPECT_EQ(game.play(std::string(500, ',') + "{Ctrl+x}", 9), "");
    ASSERT_TRUE(let_loose);
    EXPECT_EQ(most_breeders, 100);
    EXPECT_LE(breeder_count, 100);
}

} // namespace
