// The controlled monster across a save and a load: found again by its flag, and an abandoned one not.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/prompts.h"
#include "game/savefile.h"
#include "gamedata/init_game.h"
#include "interface/savefile_names.h"
#include "monsters/control.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"
#include "support/key_script.h"
#include "savefile_support.h"

namespace {

struct control_save : testing::Test, saved_game_fixture {
    // Saves, starts the module again as a new process would and loads the character back.
    void save_and_load() {
        ASSERT_TRUE(save_game());
        release_own_races();
        init_game();
        clear_character_records();
        std::snprintf(savefile_path, sizeof savefile_path, "%s", (lib.path + "save/hero").c_str());
        player->control = 0;
        ASSERT_TRUE(load_savefile());
    }
};

TEST_F(control_save, the_golem_is_controlled_again_after_a_load) {
    make_rich_state();
    m_list[2].mflag |= MFLAG_CONTROL;
    player->control = 2;
    save_and_load();
    EXPECT_EQ(player->control, 2);
    player->control = 0;
    EXPECT_TRUE(do_control_reconnect());
    EXPECT_EQ(player->control, 2);
}

// An abandoned golem left on the map once kept its flag, and the next load took it back.
TEST_F(control_save, an_abandoned_golem_stays_free_after_a_load) {
    make_rich_state();
    m_list[2].mflag |= MFLAG_CONTROL;
    player->control = 2;
    test_keys::type_each(session.backend, "yn");
    EXPECT_TRUE(do_control_powers());
    EXPECT_EQ(player->control, 0);
    save_and_load();
    EXPECT_EQ(player->control, 0);
    EXPECT_TRUE(m_list[2].r_idx);
    EXPECT_FALSE(do_control_reconnect());
}

} // namespace
