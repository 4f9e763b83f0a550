// The debug object tools in whole headless games on the sample module: the kind menu, making objects
// by kind and artifact number, the inspection page, the workshop's copy and its statistics.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/screen_save.h"
#include "gamedata/object_info.h"
#include "interface/debug_objects.h"
#include "objects/object_flags.h"
#include "objects/lookup_kind.h"
#include "objects/object_list.h"
#include "platform/headless.h"
#include "player/player_type.h"
#include "support/game_session.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"

namespace {

bool said(const std::string& text) {
    const std::vector<std::string> told = shown();
    return std::find(told.begin(), told.end(), text) != told.end();
}

// The objects on the player's grid, top first.
std::vector<const object_type*> objects_here() {
    std::vector<const object_type*> found;
    for (s16 o = cave_grid[player->py][player->px].o_idx; o; o = o_list[o].next_o_idx)
        found.push_back(&o_list[o]);
    return found;
}

// Plays the keys, then checks the game while it still stands (the session clears it at its end).
void played(const std::string& keys, const std::function<void(const std::string& screen)>& check) {
    game_session game;
    game.closing_keys.clear();
    EXPECT_EQ(game.play(keys), HEADLESS_SCRIPT_END_MESSAGE);
    check(screen_text(game.session.backend));
}

void golden_after(const std::string& keys, const char* name) {
    played(keys, [name](const std::string& screen) { check_golden_in("debug", name, screen); });
}

TEST(debug_objects_game, the_kind_menu_lists_tvals_then_kinds_in_three_columns) {
    golden_after("{Ctrl+a}yc", "kind_menu_tvals");
    golden_after("{Ctrl+a}yca", "kind_menu_swords");
}

TEST(debug_objects_game, objects_are_made_by_menu_kind_and_artifact_number) {
    struct creation_case {
        const char* name;
        const char* keys;
        bool made;
        int tval; // of the object made
        bool artifact;
        const char* refusal; // what is said when nothing is made (they once said nothing)
    } cases[] = {
        {"the menu's first sword", "{Ctrl+a}ycaa", true, TV_SWORD, false, ""},
        {"kind number 1", "{Ctrl+a}y-1{Return}", true, -1, false, ""},
        {"kind number 0", "{Ctrl+a}y-0{Return}", false, 0, false, "There is no object kind 0."},
        {"a kind number past the kinds", "{Ctrl+a}y-9999{Return}", false, 0, false, "There is no object kind 9999."},
        // A gap in the module's kinds once made an object of no kind at the player's feet.
        {"a kind number the module leaves empty", "{Ctrl+a}y-999{Return}", false, 0, false,
         "There is no object kind 999."},
        {"letters for a kind", "{Ctrl+a}y-abc{Return}", false, 0, false, "'abc' is not the number of an object kind."},
        {"artifact number 1", "{Ctrl+a}yC1{Return}", true, -1, true, ""},
        {"artifact number 0", "{Ctrl+a}yC0{Return}", false, 0, false, "There is no artifact 0."},
        {"an artifact number past the artifacts", "{Ctrl+a}yC9999{Return}", false, 0, false,
         "There is no artifact 9999."},
        {"letters for an artifact", "{Ctrl+a}yCabc{Return}", false, 0, false, "'abc' is not the number of an artifact."},
    };
    for (const creation_case& c : cases) {
        SCOPED_TRACE(c.name);
        played(c.keys, [&c](const std::string&) {
            const std::vector<const object_type*> here = objects_here();
            EXPECT_EQ(said("Allocated."), c.made);
            if (!c.made) {
                EXPECT_TRUE(said(c.refusal));
            }
            ASSERT_EQ(here.size(), c.made ? 1U : 0U);
            if (!c.made) return;
            if (c.tval >= 0) {
                EXPECT_EQ(here[0]->tval, c.tval);
            }
            EXPECT_EQ(here[0]->name1, c.artifact ? 1 : 0);
            EXPECT_EQ(bool(here[0]->ident & IDENT_MENTAL), c.artifact);
        });
    }
}

// A count before the command made one object all the same.
TEST(debug_objects_game, a_count_makes_that_many_from_the_kind_menu) {
    played("03{Ctrl+a}ycaa", [](const std::string&) {
        // Each is drawn anew, so they need not stack or share a grid.
        int swords = 0;
        for (int o = 1; o < o_max; o++)
            if (o_list[o].k_idx && o_list[o].tval == TV_SWORD && !o_list[o].held_m_idx) swords += o_list[o].number;
        EXPECT_EQ(swords, 3);
    });
}

TEST(debug_objects_game, the_inspection_page_shows_every_number_and_three_flag_grids) {
    // The pack's fourth item is the warrior's leather jerkin.
    golden_after("{Ctrl+a}yod", "play_leather_jerkin");
}

// The pack's fourth item, as the workshop left it.
const object_type& jerkin() {
    return player->inventory_real[3];
}

TEST(debug_objects_game, the_workshop_changes_its_copy_and_the_object_only_when_accepted) {
    struct workshop_case {
        const char* name;
        const char* keys; // after choosing the jerkin
        const char* message;
        int number, to_h, name2, sval_change;
    } cases[] = {
        {"a quantity of 0 becomes 1", "q0{Return}a", "Changes accepted.", 1, 0, 0, 0},
        {"a quantity below 0 becomes 1", "q-5{Return}a", "Changes accepted.", 1, 0, 0, 0},
        {"a quantity of 99 stays", "q99{Return}a", "Changes accepted.", 99, 0, 0, 0},
        {"Escape leaves the object as it was",
         "q20{Return}t{Return}{Return}{Return}{Return}9{Return}{Escape}{Escape}", "Changes ignored.", 1, 0, 0,
         0},
        // Typed ego numbers were stored unchecked and then indexed the ego table.
        {"an ego number past the egos is refused",
         "t{Return}{Return}{Return}{Return}7{Return}{Return}9999{Return}{Escape}a", "Changes accepted.", 1, 7,
         0, 0},
        // A typed sval that names no kind left an object of no kind.
        {"an sval that names no kind is refused",
         "t{Return}{Return}{Return}{Return}{Return}{Return}{Return}{Return}250{Return}{Escape}a",
         "Changes accepted.", 1, 0, 0, 0},
    };
    for (const workshop_case& c : cases) {
        SCOPED_TRACE(c.name);
        played(std::string("{Ctrl+a}yod") + c.keys, [&c](const std::string& screen) {
            EXPECT_TRUE(said(c.message)) << screen;
            EXPECT_EQ(jerkin().tval, TV_SOFT_ARMOR);
            EXPECT_EQ(jerkin().number, c.number);
            EXPECT_EQ(jerkin().to_h, c.to_h);
            EXPECT_EQ(jerkin().name2, c.name2);
            EXPECT_NE(lookup_kind(jerkin().tval, jerkin().sval), 0);
            EXPECT_EQ(full_screen_active, 0);
        });
    }
}

TEST(debug_objects_game, a_reroll_accepted_replaces_the_copy) {
    // A good roll of soft armour always raises its armour bonus.
    played("{Ctrl+a}yodrgaa", [](const std::string&) {
        EXPECT_TRUE(said("Changes accepted."));
        EXPECT_GT(jerkin().to_a, 0);
    });
}

// Parses the last "Rolls: ..." message into its five counts; false when there is none.
bool last_counts(long counts[5]) {
    const std::vector<std::string> told = shown();
    for (auto it = told.rbegin(); it != told.rend(); ++it)
        if (std::sscanf(it->c_str(), "Rolls: %ld, Matches: %ld, Better: %ld, Worse: %ld, Other: %ld",
                        &counts[0], &counts[1], &counts[2], &counts[3], &counts[4]) == 5)
            return true;
    return false;
}

// Keys typed together arrive together: the quality's key is read, the one after it waits as the rolls
// begin and stops them at once; the reference's artifact mark and the full-screen count come back.
TEST(debug_objects_game, statistics_stop_at_a_key_and_restore_the_marks) {
    game_session game;
    game.closing_keys.clear();
    EXPECT_EQ(game.play("{Ctrl+a}yC1{Return}"), HEADLESS_SCRIPT_END_MESSAGE);
    ASSERT_FALSE(objects_here().empty());
    object_type reference = *objects_here()[0];
    ASSERT_EQ(reference.name1, 1);
    const byte made_before = a_info[1].cur_num;
    game.session.backend.type_text("nx");
    test_keys::type_keys(game.session.backend, "{Escape}");
    const byte screens_before = full_screen_active;
    wiz_statistics(&reference);
    long counts[5] = {};
    ASSERT_TRUE(last_counts(counts));
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(a_info[1].cur_num, made_before);
    EXPECT_EQ(full_screen_active, screens_before);
}

TEST(debug_objects_game, a_reroll_leaves_an_artifact_alone_and_shows_nothing) {
    game_session game;
    game.closing_keys.clear();
    EXPECT_EQ(game.play("{Ctrl+a}yC1{Return}"), HEADLESS_SCRIPT_END_MESSAGE);
    ASSERT_FALSE(objects_here().empty());
    const object_type before = *objects_here()[0];
    object_type artifact = before;
    game.session.backend.type_text("ga");
    const std::string screen = screen_text(game.session.backend);
    wiz_reroll_item(&artifact);
    EXPECT_EQ(std::memcmp(&artifact, &before, sizeof before), 0);
    EXPECT_EQ(game.session.backend.script_groups_left(), 1U);
    EXPECT_EQ(screen_text(game.session.backend), screen);
}

TEST(debug_objects_game, statistics_count_only_rolls_of_the_same_kind) {
    // Five levels down more kinds than the jerkin can be made; the rolls of those count for nothing.
    // Each kind enters the roll table by its theme's share, drawn when the table is made, so the first
    // seed whose table holds the jerkin sets the scene.
    long counts[5] = {};
    for (unsigned seed = 1; seed <= 8 && !(counts[1] + counts[2] + counts[3] + counts[4]); seed++) {
        SCOPED_TRACE(seed);
        game_session game;
        game.closing_keys.clear();
        EXPECT_EQ(game.play("05{Ctrl+a}yj{Ctrl+a}odsn", seed), HEADLESS_SCRIPT_END_MESSAGE);
        EXPECT_TRUE(said("Creating a lot of normal items. Base level = 5."));
        ASSERT_TRUE(last_counts(counts));
        EXPECT_EQ(counts[0], 100000);
    }
    const long same_kind = counts[1] + counts[2] + counts[3] + counts[4];
    EXPECT_GT(same_kind, 0);
    EXPECT_LT(same_kind, counts[0]);
}

} // namespace
