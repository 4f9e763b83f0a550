// Whole games saved while the pack's overflow slot holds an object: each save that can fall between
// the action that filled the slot and the next one writes a file that a new start-up loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "foundation/hooks.h"
#include "game/game_state.h"
#include "game/savefile.h"
#include "gamedata/init_game.h"
#include "gamedata/options.h"
#include "interface/game_end.h"
#include "interface/savefile_names.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/game_session.h"

namespace {

constexpr int dagger_kind = 5, long_sword_kind = 6;
constexpr const char* stopped = "stopped after the save";

enum class after_fill { stop, die };

struct save_path_case {
    const char* what;
    void (*arm)(); // makes the world step that filled the pack save before it ends
    after_fill then;
};

bool pack_filled = false;
const save_path_case* running_case = nullptr;

// Twenty-three daggers that cannot stack (each has its own to-hit), and a long sword taken off into the
// pack: the taking-off puts it into the overflow slot, as a player's command would.
void fill_the_pack_and_take_off() {
    for (int i = 0; i < INVEN_PACK; i++) {
        object_prep(&player->inventory_real[i], dagger_kind);
        player->inventory_real[i].to_h = s16(i);
    }
    pack_item_count = INVEN_PACK;
    if (!player->inventory_real[INVEN_WIELD].k_idx) equip_item_count++;
    object_prep(&player->inventory_real[INVEN_WIELD], long_sword_kind);
    inven_takeoff(INVEN_WIELD, 255, false);
}

// The world step runs its autosaves after its hook: filling the pack here leaves no action between the
// fill and the save.
bool fill_at_the_world_step(const char*) {
    if (pack_filled) return false;
    pack_filled = true;
    fill_the_pack_and_take_off();
    running_case->arm();
    return false;
}

// At the end of the same game turn: the process is stopped (what the autosave wrote is what a new
// start finds), or the character dies and the closing sequence saves it.
bool end_of_the_filled_turn(const char*) {
    if (!pack_filled || player_dead) return false;
    if (running_case->then == after_fill::stop) throw game_ended{stopped};
    player->chp = -1;
    player_dead = TRUE;
    player->leaving = TRUE;
    std::snprintf(died_from, sizeof died_from, "%s", "a falling rock");
    return false;
}

// A file with 24 pack objects was refused whole ("Too many items in the inventory!"), losing the
// character; the 24th now loads back into the overflow slot.
TEST(pack_overflow_save, each_save_with_the_overflow_slot_filled_loads_in_a_new_start_up) {
    const save_path_case cases[] = {
        {"timed autosave",
         [] {
             autosave_t = TRUE;
             autosave_freq = 1;
         },
         after_fill::stop},
        {"recall autosave",
         [] {
             autosave_l = TRUE;
             player->word_recall = 1;
         },
         after_fill::stop},
        {"closing save after a death", [] {}, after_fill::die},
    };
    for (const save_path_case& c : cases) {
        SCOPED_TRACE(c.what);
        game_session game;
        pack_filled = false;
        running_case = &c;
        add_hook(HOOK_PROCESS_WORLD, fill_at_the_world_step, "test fill the pack");
        add_hook(HOOK_END_TURN, end_of_the_filled_turn, "test end the filled turn");
        const std::string ended = game.play("5555555555");
        autosave_t = autosave_l = FALSE;
        ASSERT_TRUE(pack_filled);
        EXPECT_EQ(ended, c.then == after_fill::stop ? stopped : "");
        const u16 lives = savefile_lives;
        clear_hook_lists();

        init_game();
        player_record_wipe();
        pack_item_count = 0;
        ASSERT_TRUE(load_savefile());
        EXPECT_EQ(pack_item_count, INVEN_PACK + 1);
        EXPECT_EQ(player->inventory_real[INVEN_PACK].k_idx, long_sword_kind);
        EXPECT_EQ(player->inventory_real[INVEN_PACK - 1].to_h, INVEN_PACK - 1);
        if (c.then == after_fill::die)
            EXPECT_EQ(savefile_lives, lives + 1) << "a dead character's file gives a new character";
        else
            EXPECT_TRUE(savefile_loaded);
    }
    running_case = nullptr;
}

} // namespace
