// The spin attack: one blow at each monster around the player, none past the level's border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "gamedata/skill_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "player/commands.h"
#include "player/spin_attack.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

TEST(spin_attack, every_monster_around_inside_the_border_takes_one_blow) {
    shown_start();
    monster_fixture world{40};
    world.floor(0, 0, 10, 10);
    race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
    int rat = monster_fixture::race("Cave rat");
    r_info[rat].flags2 &= ~(RF2_AURA_FIRE | RF2_AURA_ELEC);
    r_info[rat].flags7 &= ~RF7_IM_MELEE;
    // The player stands on the first row inside the border; the row above is the border itself.
    player->py = 1, player->px = 5;
    player->lev = player->max_plv = 1;
    player->expfact = 100;
    player->melee_style = SKILL_MASTERY;
    player->num_blow = 3;
    player->skill_thn = 1000;
    player->mhp = player->chp = 100;
    object_type& sword = player->inventory_real[INVEN_WIELD];
    sword = object_type{};
    sword.k_idx = 1, sword.tval = TV_SWORD, sword.number = 1, sword.dd = 1, sword.ds = 1, sword.weight = 100;
    std::vector<s16> inside, border;
    for (int y = 0; y <= 2; y++)
        for (int x = 4; x <= 6; x++) {
            if (y == 1 && x == 5) continue;
            s16 m = world.add(rat, y, x);
            m_list[m].ml = 1;
            m_list[m].hp = m_list[m].maxhp = 1000;
            m_list[m].status = MSTATUS_ENEMY;
            (y == 0 ? border : inside).push_back(m);
        }
    spin_attack();
    const std::vector<std::string> told = shown();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0], "You start spinning around...");
    // Each blow, hit or miss, says so once with the rat's name.
    int attacks = 0;
    for (const std::string& s : told)
        attacks += s.find("Cave rat") != std::string::npos;
    // One blow for each of the five inside, of the three blows a round would have.
    EXPECT_EQ(attacks, int(inside.size()));
    for (s16 m : border)
        EXPECT_EQ(m_list[m].hp, 1000);
    shown_stop();
}

} // namespace
