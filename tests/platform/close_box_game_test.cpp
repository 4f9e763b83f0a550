// The main window's close box in a whole game: it saves the character and ends the program, from a
// command's wait and from inside a prompt, and the save it makes loads in a new start-up.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/savefile.h"
#include "gamedata/init_game.h"
#include "objects/pack.h"
#include "platform/front_end.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

TEST(close_box_game, the_close_box_saves_and_that_save_loads) {
    struct close_case {
        const char* what;
        const char* keys;
    } cases[] = {
        {"at the command's wait", "6{CloseWindow}"},
        // The close box does not wait for a command, as the menu's Save does.
        {"inside the eat prompt", "6E{CloseWindow}"},
        {"inside the quit confirmation", "6Q{CloseWindow}"},
    };
    for (const close_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        game.closing_keys = "";
        game_started = TRUE;
        EXPECT_EQ(game.play(c.keys), "");
        game_started = FALSE;
        const s16 px = player->px, py = player->py;
        const s32 saved_turn = turn;
        ASSERT_TRUE(character_ready);

        init_game();
        player_record_wipe();
        pack_item_count = 0;
        ASSERT_TRUE(load_savefile());
        EXPECT_TRUE(savefile_loaded);
        EXPECT_EQ(player->px, px);
        EXPECT_EQ(player->py, py);
        EXPECT_EQ(turn, saved_turn);
    }
}

} // namespace
