// A whole headless game on the sample module: the player walks into a monster, kills it and gains
// experience through the real game loop, movement, melee and monster death.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

// What the hook saw; the hooks take no context, so it lives here.
struct kill_watch {
    int rat = 0;
    int y = 0, x = 0;
    s32 exp_before = -1;
    s32 exp_after = -1;
    bool rat_gone = false;
} watch;

// At the first command key a weak Cave rat stands east of the player; at every key after, how the
// experience and the rat stand.
bool watch_the_rat(const char*) {
    player_type& p = *player;
    if (watch.exp_before < 0) {
        watch.exp_before = p.exp;
        watch.y = p.py, watch.x = p.px + 1;
        cave_type& c = cave_grid[watch.y][watch.x];
        if (c.m_idx) delete_monster_idx(c.m_idx);
        c.feat = FEAT_FLOOR;
        watch.rat = test_monster_name("Cave rat");
        if (place_monster_aux(watch.y, watch.x, watch.rat, false, false, MSTATUS_ENEMY)) {
            monster_type& m = m_list[c.m_idx];
            m.hp = m.maxhp = 1;
        }
        return false;
    }
    watch.exp_after = p.exp;
    int here = cave_grid[watch.y][watch.x].m_idx;
    watch.rat_gone = !here || m_list[here].r_idx != watch.rat;
    return false;
}

// Whether the rat's death was reported (by name when seen, or as "it").
bool rat_slain() {
    for (int age = 0; age < message_count(); age++) {
        std::string text = message_text_at(age);
        if (text == "You have slain the Cave rat." || text == "You have killed it.") return true;
    }
    return false;
}

TEST(melee_game, the_player_kills_a_cave_rat_and_gains_experience) {
    // Walking east attacks the rat until it dies; the keys after it walk on. The rat moves at random
    // now and then and may step out of reach: the first seed of a few in which it stays to die.
    unsigned seed = 8;
    for (; seed < 16; seed++) {
        SCOPED_TRACE(seed);
        game_session game;
        watch = kill_watch{};
        add_hook(HOOK_KEYPRESS, watch_the_rat, "test rat");
        EXPECT_EQ(game.play("6666666{Ctrl+x}", seed), "");
        del_hook(HOOK_KEYPRESS, watch_the_rat);
        ASSERT_GT(watch.rat, 0);
        EXPECT_EQ(watch.exp_before, 0);
        if (!rat_slain()) continue;
        EXPECT_TRUE(watch.rat_gone);
        EXPECT_GT(watch.exp_after, watch.exp_before);
        break;
    }
    EXPECT_LT(seed, 16u) << "in no seed did the rat stay to die";
}

} // namespace
