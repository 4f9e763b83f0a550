// Whole headless games on the sample module with the player's other commands: a Gloom-touched
// character steals from the sleeping market crier, chats with her, worships at the dark lord's altar
// in the first town, and is corrupted on the character levels it gains.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/hooks.h"
#include "gamedata/name_lookups.h"
#include "gamedata/startup_tables.h"
#include "interface/character_dump.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/corruptions.h"
#include "player/player_exp.h"
#include "player/player_type.h"
#include "support/character_keys.h"
#include "support/game_session.h"
#include "support/shown_messages.h"

namespace {

// A male Gloom-touched Human Swordsman who follows no god: the rest as the sample's first character.
const std::string gloom_touched = "badaaan" + character_keys::random_quests() + character_keys::no_minimums() + character_keys::finish();

// What the game start saw: the crier placed south of the player, asleep with a slime mold.
struct scene {
    s16 crier = 0;
    bool altar_there = false;
};
scene the_scene;

// The town's folk are sent away, so none wakes up and walks into the keys; the crier is put south of
// the arrival, asleep, with something to steal.
bool sleeping_crier_to_the_south(const char*) {
    for (int m = 1; m < m_max; m++)
        if (m_list[m].r_idx) delete_monster_idx(m);
    int y = player->py + 1, x = player->px;
    the_scene.crier = place_monster_one(y, x, test_monster_name("Market crier"), 0, true, MSTATUS_NEUTRAL);
    if (the_scene.crier) {
        m_list[the_scene.crier].csleep = 30000;
        object_type mold{};
        object_prep(&mold, lookup_kind(TV_FOOD, 36));
        monster_carry(&m_list[the_scene.crier], the_scene.crier, &mold);
    }
    the_scene.altar_there = cave_grid[player->py - 2][player->px - 5].feat == 164;
    return false;
}

bool said(const std::vector<std::string>& told, const std::string& text) {
    return std::find(told.begin(), told.end(), text) != told.end();
}

TEST(other_commands_game, a_thief_chats_with_the_crier_and_worships_at_the_altar) {
    bool stolen = false;
    for (unsigned seed = 1; seed <= 20 && !stolen; seed++) {
        SCOPED_TRACE(seed);
        game_session game;
        game.creation_keys = gloom_touched;
        add_hook(HOOK_GAME_START, sleeping_crier_to_the_south, "test crier");
        // Chat, steal (no phase door), up and west onto the altar, worship.
        EXPECT_EQ(game.play("Y2Z2a{Escape}77444Oy{Ctrl+x}", seed), "") << screen_text(game.session.backend);
        ASSERT_TRUE(the_scene.altar_there);
        ASSERT_NE(the_scene.crier, 0);
        const std::vector<std::string> told = shown();
        EXPECT_TRUE(said(told, "The market crier shouts: 'Turnips! Fresh turnips, two for a copper!'"));
        EXPECT_EQ(player->pgod, GOD_MELKOR);
        const object_type* pack = player->inventory_real;
        stolen = std::any_of(pack, pack + INVEN_PACK, [](const object_type& o) {
            return o.tval == TV_FOOD && o.sval == 36;
        });
        EXPECT_NE(stolen, said(told, "Oops ! The monster is now really *ANGRY*."));
    }
    EXPECT_TRUE(stolen);
}

// The experience of a few levels comes at the start, as from a first fight; every level gained may
// change a corrupted character.
bool experience_at_the_start(const char*) {
    gain_exp(3000);
    return false;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(other_commands_game, a_corrupted_character_changes_on_the_levels_it_gains) {
    bool corrupted = false;
    for (unsigned seed = 1; seed <= 10 && !corrupted; seed++) {
        SCOPED_TRACE(seed);
        game_session game;
        game.creation_keys = gloom_touched;
        add_hook(HOOK_GAME_START, experience_at_the_start, "test experience");
        EXPECT_EQ(game.play("{Ctrl+x}", seed), "");
        ASSERT_EQ(max_corruptions, 3);
        EXPECT_GT(player->lev, 5);
        corrupted = std::any_of(player->corruptions_aux, player->corruptions_aux + max_corruptions,
                                [](s8 held) { return held != 0; });
        EXPECT_EQ(has_any_corruption(), corrupted);
        if (!corrupted) continue;
        // The dump lists what the character has, names and descriptions.
        ASSERT_EQ(write_character_dump("corrupted.txt", 0), 0);
        std::string dump = file_text(game.lib.file("user/corrupted.txt"));
        EXPECT_NE(dump.find(" Corruption list:\nBalrog Aura:\nA corona of flames surrounds you.\n"), std::string::npos)
            << dump;
    }
    EXPECT_TRUE(corrupted);
}

} // namespace
