// A whole character created on the sample module from a key script, through every question it asks.
#include <gtest/gtest.h>

#include "support/character_keys.h"
#include "support/game_session.h"
#include "support/headless_session.h"
#include "support/key_script.h"

#include <set>
#include <vector>

#include "cave/level_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "interface/savefile_names.h"
#include "objects/object_flags.h"
#include "player/birth.h"
#include "player/player_type.h"
#include "player/prev_char.h"

namespace {

TEST(BirthOnTheSampleModule, EveryQuestionLeadsToAnOutfittedCharacter) {
    // The session releases the module's start-up state again, so the fixtures after this one start
    // from their own tables.
    game_session game;
    headless_session& session = game.session;
    std::vector<s8> powers(static_cast<size_t>(power_max));
    player->powers = powers.data();
    prev_char = prev_char_type{};
    // Male; Human; Highland; the fighters; Warrior; Swordsman; Manwe; no options; no minimums; accept the
    // roll and the background; the name Tessa; accept the character.
    test_keys::type_each(session.backend, character_keys::sample("Tessa"));
    player_birth();
    EXPECT_STREQ(player_name, "Tessa");
    EXPECT_STREQ(rp_name + race_info[player->prace].title, "Human");
    EXPECT_STREQ(rmp_name + race_mod_info[player->pracem].title, "Highland");
    EXPECT_STREQ(c_name + class_info[player->pclass].title, "Warrior");
    EXPECT_STREQ(c_name + cp_ptr->spec[player->pspec].title, "Swordsman");
    EXPECT_EQ(player->pgod, GOD_MANWE);
    EXPECT_EQ(player->grace, 100);
    EXPECT_EQ(player->lev, 1);
    EXPECT_GT(player->mhp, 0);
    EXPECT_GE(player->au, 100);
    std::set<int> carried;
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].k_idx) carried.insert(player->inventory_real[i].tval);
    for (int tval : {TV_PARCHMENT, TV_FOOD, TV_LITE})
        EXPECT_TRUE(carried.count(tval)) << tval;
    EXPECT_TRUE(prev_char.quick_ok);
    // The module starts the character at its base dungeon, whose first level counts as reached.
    EXPECT_EQ(current_dungeon_idx, 1);
    EXPECT_EQ(player->recall_dungeon, 1);
    EXPECT_EQ(max_dlv[1], d_info[1].mindepth);
    EXPECT_EQ(player->food, 9999);
    player->powers = nullptr;
}

} // namespace
