// A headless game on the sample module: the character shoots a cave rat dead, walks over and picks its
// arrow up, then steps onto a trap door and falls through it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "foundation/hooks.h"
#include "gamedata/name_lookups.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

struct shot_watch {
    int keys = 0;
    int rat_y = 0, rat_x = 0, rat = 0;
    bool rat_dead = false;
    int arrows_after_pickup = -1;
    int depth_before_door = -1;
} watch;

int quiver_and_pack_arrows() {
    int n = 0;
    for (const object_type& o : player->inventory_real)
        if (o.k_idx && o.tval == TV_ARROW) n += o.number;
    return n;
}

// Command 1: a long bow, five arrows and a clear row east with a frail rat three grids away. Command 7
// (after the shot, four steps and a pick-up): the arrows are counted, a trap door laid to the east.
bool stage_the_range(const char*) {
    player_type& p = *player;
    watch.keys++;
    if (watch.keys == 1) {
        object_prep(&p.inventory_real[INVEN_BOW], lookup_kind(TV_BOW, SV_LONG_BOW));
        object_type* arrows = &p.inventory_real[INVEN_AMMO];
        object_prep(arrows, lookup_kind(TV_ARROW, 1));
        arrows->number = 5;
        p.ammo_tval = TV_ARROW; // as the bonus calculation will find it
        for (int dx = 1; dx <= 5; dx++) {
            cave_type& c = cave_grid[p.py][p.px + dx];
            if (c.m_idx) delete_monster_idx(c.m_idx);
            c.feat = FEAT_FLOOR;
            c.o_idx = 0;
            c.t_idx = 0;
        }
        watch.rat_y = p.py, watch.rat_x = p.px + 3;
        watch.rat = test_monster_name("Cave rat");
        if (place_monster_aux(watch.rat_y, watch.rat_x, watch.rat, false, false, MSTATUS_ENEMY)) {
            monster_type& m = m_list[cave_grid[watch.rat_y][watch.rat_x].m_idx];
            m.hp = m.maxhp = 1;
        }
    }
    if (watch.keys == 3) {
        int here = cave_grid[watch.rat_y][watch.rat_x].m_idx;
        watch.rat_dead = !here || m_list[here].r_idx != watch.rat;
    }
    if (watch.keys == 7) {
        watch.arrows_after_pickup = quiver_and_pack_arrows();
        watch.depth_before_door = dun_level;
        cave_grid[p.py][p.px + 1].t_idx = TRAP_OF_TRAP_DOOR;
    }
    return false;
}

TEST(missile_trap_game, shoot_a_rat_pick_up_the_arrow_and_fall_through_a_trap_door) {
    game_session game;
    watch = shot_watch{};
    add_hook(HOOK_KEYPRESS, stage_the_range, "test range");
    // f6: fire east (seed 1: the arrow survives the kill); 6666g: walk east and pick it up; 6: onto the
    // trap door.
    EXPECT_EQ(game.play("f6666g66{Ctrl+x}", 1), "");
    EXPECT_TRUE(watch.rat_dead);
    EXPECT_EQ(watch.arrows_after_pickup, 5);
    bool fell = false;
    for (const std::string& s : shown())
        fell |= s == "You fell through a trap door!";
    EXPECT_TRUE(fell);
    EXPECT_EQ(dun_level, watch.depth_before_door + 1);
}

} // namespace
