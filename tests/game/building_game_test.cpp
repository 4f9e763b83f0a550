// A headless game on the sample module through the town's buildings: a corpse sold at the Bounty
// office, a loan taken and paid back at the Counting house, a game at the casino, a night at the inn;
// then the bounty table comes back from the savefile in a fresh start-up.
#include <gtest/gtest.h>

#include <string>

#include "foundation/game_time.h"
#include "foundation/hooks.h"
#include "foundation/message_ring.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "game/bounties.h"
#include "game/game_state.h"
#include "game/play_game.h"
#include "gamedata/init_game.h"
#include "gamedata/options.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "player/prev_char.h"
#include "support/game_session.h"
#include "support/input_state.h"
#include "support/key_script.h"

namespace {

bool said(const std::string& text) {
    for (int age = 0; age < message_count(); age++)
        if (std::string(message_text_at(age)).find(text) != std::string::npos) return true;
    return false;
}

int corpse_race = 0;

// As the first sitting starts: the folk sent away, the evening come, and a corpse of the first posted
// bounty's race in the pack, inscribed so the prompt takes it by its tag.
bool stage_the_evening(const char* fmt) {
    game_send_folk_away(fmt);
    if (corpse_race) return false;
    for (int i = 1; i < MAX_BOUNTIES && !corpse_race; i++)
        corpse_race = bounty_list[i].r_idx;
    turn = GAME_TURNS_DAY + 20 * GAME_TURNS_HOUR - GAME_TIME_START;
    object_type corpse{};
    corpse.k_idx = 1;
    corpse.tval = TV_CORPSE;
    corpse.sval = 1;
    corpse.pval2 = s16(corpse_race);
    corpse.number = 1;
    corpse.weight = 10;
    corpse.note = u16(quark_add("@9"));
    inven_carry(&corpse, false);
    return false;
}

// From the arrival grid south down the road and west to the Bounty office (sell the corpse tagged 9);
// east to the Counting house (a loan of 100 taken and paid back); north and east to the casino (In
// Between for 10); west to the inn (a room for the night).
const char* const evening = "2222222222222"
                            "4444444444444"
                            "2"
                            "s9{Escape}"
                            "8"
                            "6666666666666666666"
                            "2"
                            "l100{Return}p100{Return}{Escape}"
                            "8444444"
                            "88888888"
                            "6666662"
                            "b10{Return}n{Escape}"
                            "8"
                            "4444444444444444444"
                            "2"
                            "r{Escape}";

TEST(building_game, an_evening_in_town_and_the_bounties_after_a_reload) {
    game_session game;
    corpse_race = 0;
    add_hook(HOOK_GAME_START, stage_the_evening, "test evening");
    EXPECT_EQ(game.play(std::string(evening) + "{Ctrl+x}"), "");
    ASSERT_NE(corpse_race, 0);
    EXPECT_TRUE(said("Sold for "));
    EXPECT_EQ(bounty_count, 1u);
    EXPECT_TRUE(said("You receive 100 gold pieces"));
    EXPECT_TRUE(said("You pay back 100 gold pieces"));
    EXPECT_EQ(player->loan, 0);
    EXPECT_TRUE(said("You came out a winner! We'll win next time, I'm sure.") ||
                said("You lost gold! Haha, better head home."));
    EXPECT_TRUE(said("You awake refreshed for the new day."));
    EXPECT_EQ(bst(BST_HOUR, turn) >= 6 && bst(BST_HOUR, turn) < 18, true);
    bounty_type saved[MAX_BOUNTIES];
    std::copy(bounty_list, bounty_list + MAX_BOUNTIES, saved);

    // A fresh start-up loads the savefile: the table comes from the file, not from memory.
    for (bounty_type& b : bounty_list)
        b = bounty_type{};
    bounty_count = 0;
    del_hook(HOOK_GAME_START, stage_the_evening);
    EXPECT_EQ(game.play_loaded(), "");
    ASSERT_TRUE(savefile_loaded);
    EXPECT_EQ(bounty_count, 1u);
    for (int i = 0; i < MAX_BOUNTIES; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bounty_list[i].r_idx, saved[i].r_idx);
        EXPECT_EQ(bounty_list[i].value, saved[i].value);
    }
}

} // namespace
