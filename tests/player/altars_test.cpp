// Altars: which god an altar is, worshipping there, another god's altar, and Melkor's sacrifices.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cave/cave_grid.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/repeat_buffer.h"
#include "foundation/script_host.h"
#include "gamedata/startup_tables.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/altars.h"
#include "player/commands.h"
#include "player/gods.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Walks a player onto altars and answers their questions with scripted keys, then checks the god,
// grace, body and pack that result. at_altar_of turns the player's own grid into the wanted altar,
// queues the keys and runs the altar command, while carry puts a corpse or book into the pack to
// be offered. The Lua side takes part through a hook and through book functions, which are global
// and so are cleared after each test.
constexpr int CORPSE_KIND = 2, BOOK_KIND = 3;

struct altars : testing::Test {
    monster_fixture f;
    headless_session session;
    void SetUp() override {
        shown_start();
        // No record of an earlier test's tables: the recalculations read these.
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        init_god_table();
        clear_hook_lists();
        f.floor(1, 1, 20, 20);
        f.kinds[CORPSE_KIND].tval = TV_CORPSE;
        f.kinds[CORPSE_KIND].sval = 1;
        f.kinds[BOOK_KIND].tval = TV_BOOK;
        f.kinds[BOOK_KIND].sval = 60;
        player->py = player->px = 10;
        // Enough hit points for Melkor to ask for a part of the body; the last test lowers them to
        // 10 to skip that question.
        player->mhp = player->chp = 50;
    }
    void TearDown() override {
        clear_hook_lists();
        // Lua globals outlive the test, and a later one may need a module without these functions.
        exec_lua("udun_in_book = nil levels_in_book = nil");
        shown_stop();
    }
    void at_altar_of(int god, const char* keys) {
        // Altar features follow on from 160, so god 4 stands on feature 164. The grid is the one
        // SetUp puts the player on.
        cave_grid[10][10].feat = byte(160 + god);
        // Clears the repeat buffer and direction, so nothing kept from an earlier command answers
        // in place of the keys.
        repeat_reset();
        command_dir = 0;
        test_keys::type_each(session.backend, keys);
        do_cmd_altar();
    }
    void carry(int kind, s16 pval2) {
        object_type o{};
        object_prep(&o, kind);
        o.pval2 = pval2;
        inven_carry(&o, false);
    }
};

// An altar feature past the module's gods named a god record that does not exist.
TEST_F(altars, an_altar_is_the_god_of_its_feature_when_the_module_has_it) {
    // God 5 on feature 165 is the last one here; 160, the features from 166 on and an ordinary
    // feature give 0.
    struct {
        int feat, god;
    } cases[] = {{160, 0}, {161, 1}, {164, GOD_MELKOR}, {165, 5}, {166, 0}, {171, 0}, {172, 0}, {1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feat);
        EXPECT_EQ(altar_god(c.feat), c.god);
    }
}

TEST_F(altars, a_godless_player_may_worship_and_another_gods_altar_asks_the_scripts) {
    at_altar_of(GOD_MANWE, "n");
    EXPECT_EQ(player->pgod, 0);
    at_altar_of(GOD_MANWE, "y");
    EXPECT_EQ(player->pgod, GOD_MANWE);
    EXPECT_EQ(player->grace, -200);

    exec_lua("sacrifices = 0 function on_sacrifice() sacrifices = sacrifices + 1 end");
    add_hook_script(HOOK_SACRIFICE_GOD, "on_sacrifice", "count");
    // Another god's altar puts no question to the player, so no key is queued; the hook runs once
    // and the player's god stays.
    at_altar_of(GOD_ERU, "");
    EXPECT_EQ(exec_lua("return sacrifices"), 1);
    EXPECT_EQ(player->pgod, GOD_MANWE);
}

TEST_F(altars, melkor_takes_a_part_of_the_player_for_piety_or_strength) {
    struct {
        const char* keys;
        s16 hp_mod;
        s16 sacrifices;
        bool more_piety;
    } cases[] = {
        {"yy", -10, 0, true},
        {"yn", 0, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        player->pgod = GOD_MELKOR;
        player->grace = 1000;
        player->hp_mod = 0;
        player->melkor_sacrifice = 0;
        player->chp = 50;
        at_altar_of(GOD_MELKOR, c.keys);
        EXPECT_EQ(player->chp, 40);
        EXPECT_EQ(player->hp_mod, c.hp_mod);
        EXPECT_EQ(player->melkor_sacrifice, c.sacrifices);
        // The wisdom factor counts as at least 1, so grace rises to 1300 or more.
        EXPECT_EQ(player->grace, c.more_piety ? 1000 + 300 * std::max(1, wisdom_scale(6)) : 1000);
    }
}

TEST_F(altars, melkor_takes_a_corpse_for_its_level_and_a_book_for_its_spell_levels) {
    player->pgod = GOD_MELKOR;
    player->grace = 0;
    int rat = f.race("Cave rat");
    // The corpse's pval2 holds the race index, from which the altar gets the level that it counts
    // twice.
    carry(CORPSE_KIND, s16(rat));
    // "n" keeps the body, then "a" picks the first pack slot, which is empty afterwards.
    at_altar_of(GOD_MELKOR, "na");
    EXPECT_EQ(player->grace, 2 * r_info[rat].level);
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);

    // Without the module's book functions no book may be given.
    player->grace = 0;
    carry(BOOK_KIND, 0);
    shown_clear();
    at_altar_of(GOD_MELKOR, "n{Escape}");
    EXPECT_EQ(player->grace, 0);
    exec_lua("function udun_in_book(sval, pval) return 0 end function levels_in_book(sval, pval) return 6 end");
    at_altar_of(GOD_MELKOR, "na");
    // The 6 spell levels reported by the script count twice: 2 * 6 = 12.
    EXPECT_EQ(player->grace, 12);
    EXPECT_EQ(player->inventory_real[0].k_idx, 0);

    // A book with Udun spells is no sacrifice; a weak body is not asked for its own.
    exec_lua("function udun_in_book(sval, pval) return 1 end");
    carry(BOOK_KIND, 0);
    player->chp = 10;
    // No leading "n" here: without the body question, "a" goes straight to the item choice, and
    // Escape leaves it.
    at_altar_of(GOD_MELKOR, "a{Escape}");
    EXPECT_EQ(player->grace, 12);
    EXPECT_EQ(player->chp, 10);
    EXPECT_NE(player->inventory_real[0].k_idx, 0);
}

} // namespace
