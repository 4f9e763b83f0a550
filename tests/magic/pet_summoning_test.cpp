// The innate power that calls a pet: pets counted against twice the player's level, the draw that
// calls one, and the turn it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "magic/pet_summoning.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

const std::vector<std::string> room = {
    "##############", "#............#", "#.....@......#",
    "#............#", "#............#", "##############",
};

struct pet_summoning : testing::Test {
    spell_level level{room};
    int rat = monster_fixture::race("Cave rat");
    void SetUp() override {
        shown_start();
        rand_seed_state(6);
        dun_level = 3;
        energy_use = 0;
        player->lev = 2;
        player->to_s = 0;
        player->stat_use[A_CHR] = 60; // the draw's bound is 80 - 2 - 60 = 18: every draw calls a pet
    }
    void TearDown() override { shown_stop(); }
    int pets() const {
        int n = 0;
        for (int i = 1; i < m_max; i++)
            n += m_list[i].r_idx && m_list[i].status == MSTATUS_PET;
        return n;
    }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
};

TEST_F(pet_summoning, pets_come_up_to_twice_the_level) {
    bool called = false;
    for (int tries = 0; tries < 10 && !called; tries++) {
        summon_pet_power();
        EXPECT_EQ(energy_use, 100);
        called = pets() > 0;
    }
    ASSERT_TRUE(called);
    // Companions and other monsters are not counted: only pets.
    const s16 companion = level.monster(rat, 4, 2);
    m_list[companion].status = MSTATUS_COMPANION;
    while (pets() < 4) {
        const s16 pet = level.monster(rat, 1, 1 + pets());
        m_list[pet].status = MSTATUS_PET;
    }
    const int before = pets();
    energy_use = 0;
    summon_pet_power();
    EXPECT_TRUE(said("You can't summon more pets"));
    EXPECT_EQ(pets(), before);
    EXPECT_EQ(energy_use, 100);
}

} // namespace
