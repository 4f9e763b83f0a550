// A whole headless game on the sample module: the player kills the Goblin foreman, and the module's
// death script makes a scroll with the object and monster packages and drops it beside him.
#include <gtest/gtest.h>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

struct foreman_watch {
    int race = 0;
    int y = 0, x = 0;
    bool gone = false;
    int scrolls_beside = 0; // scripted scrolls within find_position's reach (6 grids) of where he stood
} watch;

int scripted_scrolls_near(int y0, int x0) {
    int n = 0;
    for (int y = y0 - 6; y <= y0 + 6; y++) {
        for (int x = x0 - 6; x <= x0 + 6; x++) {
            if (!in_bounds(y, x)) continue;
            for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx) {
                const object_type& obj = o_list[o];
                n += obj.tval == TV_SCROLL && obj.found == 1 && obj.found_aux1 == watch.race;
            }
        }
    }
    return n;
}

// At the first command key a one-hit foreman stands east of the player, carrying nothing of his own;
// at every key after, whether he is gone and what lies beside his grid.
bool watch_the_foreman(const char*) {
    if (!watch.race) {
        watch.y = player->py, watch.x = player->px + 1;
        cave_type& c = cave_grid[watch.y][watch.x];
        if (c.m_idx) delete_monster_idx(c.m_idx);
        c.feat = FEAT_FLOOR;
        watch.race = test_monster_name("Goblin foreman");
        if (place_monster_aux(watch.y, watch.x, watch.race, false, false, MSTATUS_ENEMY)) {
            monster_type& m = m_list[c.m_idx];
            m.hp = m.maxhp = 1;
            while (m.hold_o_idx)
                delete_object_idx(m.hold_o_idx);
        }
        return false;
    }
    if (watch.gone) return false;
    int here = cave_grid[watch.y][watch.x].m_idx;
    watch.gone = !here || m_list[here].r_idx != watch.race;
    // Counted at the first key after his death: the keys after it may walk the player onto the scroll.
    if (watch.gone) watch.scrolls_beside = scripted_scrolls_near(watch.y, watch.x);
    return false;
}

TEST(scripted_drop_game, the_foreman_leaves_the_scroll_his_death_script_makes) {
    game_session game;
    watch = foreman_watch{};
    add_hook(HOOK_KEYPRESS, watch_the_foreman, "test foreman");
    EXPECT_EQ(game.play("66666{Ctrl+x}", 7), "");
    del_hook(HOOK_KEYPRESS, watch_the_foreman);
    ASSERT_GT(watch.race, 0);
    EXPECT_TRUE(watch.gone);
    EXPECT_EQ(watch.scrolls_beside, 1);
}

} // namespace
