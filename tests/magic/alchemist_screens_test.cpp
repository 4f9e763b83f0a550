// The alchemist's recipe chooser and recipe book as the player sees them, caught at the prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/term.h"
#include "gamedata/object_info.h"
#include "magic/alchemist_knowledge.h"
#include "magic/alchemist_recipe_screens.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/consumable_world.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/quit_catcher.h"
#include "support/shown_messages.h"

namespace {

// The list must spill past one page: with 39 entries on the first page, 45 potions leave 6 for the
// second. A count of 39 or less would leave the paging test nothing to page to.
constexpr int POTIONS = 45;
constexpr int LIFE = 7;

// Replaces the global kind and recipe tables with small ones owned by the fixture. The saved_
// members take the old pointers and counts while the fixture is built, before SetUp overwrites
// them. Running out of keys is set to quit, which is how a test stops at an open prompt.
struct alchemist_screens_test : testing::Test {
    consumable_world world;
    quit_catcher catcher;
    std::vector<object_kind> kinds = std::vector<object_kind>(POTIONS + 20);
    std::vector<alchemist_recipe> recipes;
    std::string names = std::string(1, '\0');
    object_kind* saved_k = k_info;
    u16 saved_max_k = max_k_idx;
    char* saved_k_name = k_name;
    alchemist_recipe* saved_al = al_info;
    u16 saved_max_al = max_al_idx;

    void kind(int k, int tval, int sval, const std::string& name) {
        object_kind& o = kinds[size_t(k)];
        o.tval = byte(tval), o.sval = byte(sval), o.power = -1, o.weight = 1;
        // The name is stored as an offset into one shared buffer, so it has to be read before the
        // text is appended. Offset 0 is the lone terminator the buffer starts with.
        o.name = u32(names.size());
        names += name;
        names.push_back('\0');
    }
    void SetUp() override {
        kind(LIFE, TV_BATERIE, LIFE, "& Essence~ of Life");
        // Potions 20.. : the even ones need one essence of life, the odd ones two.
        for (int i = 0; i < POTIONS; i++) {
            kind(20 + i, TV_POTION, i + 1, "Potion Number " + std::to_string(i + 1));
            kinds[size_t(20 + i)].know = 1;
            recipes.push_back(
                {.essence = LIFE, .tval = TV_POTION, .sval = byte(i + 1), .qty = byte(1 + i % 2)});
        }
        // The globals are pointed at the buffers after the last kind and recipe are added, because
        // a growing string or vector may move its storage and leave an earlier pointer dangling.
        k_info = kinds.data(), max_k_idx = u16(kinds.size()), k_name = names.data();
        al_info = recipes.data(), max_al_idx = u16(recipes.size());
        world.session.backend.set_script_end(headless_script_end::quit);
        alchemist_knowledge_reset();
        world.carry(LIFE, 1);
    }
    void TearDown() override {
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
        // The tables die with the fixture, so the globals must stop pointing into them here.
        k_info = saved_k, max_k_idx = saved_max_k, k_name = saved_k_name;
        al_info = saved_al, max_al_idx = saved_max_al;
    }
    // The screen when the keys ran out at a prompt.
    std::string caught(void (*show)(), const char* keys) {
        world.keys(keys);
        // The throw is expected, not a failure: a show function that returned by itself would mean
        // that no prompt was left waiting, and the screen would be the wrong one to compare.
        EXPECT_THROW(show(), quit_called);
        return screen_text(world.session.backend) + "\n";
    }
    byte colour_at(int x, int y) { return world.session.backend.cell(0, x, y).attr; }
};

// Wraps the chooser in the plain signature that caught takes. The last argument, false here and
// true in show_potions, is what separates choosing from showing only.
void choose_potion() {
    int tval = TV_POTION;
    alchemist_choose_recipe(&tval, 0, 0, false);
}

void show_potions() {
    int tval = TV_POTION;
    alchemist_choose_recipe(&tval, 0, 0, true);
}

TEST_F(alchemist_screens_test, the_chooser_pages_with_more_entries_and_colours_by_makeable) {
    check_golden_in("alchemy", "chooser_first_page", caught(choose_potion, ""));
    // Row 2 holds "a" (one essence: makeable), row 3 "b" (two: not).
    EXPECT_EQ(colour_at(4, 2), TERM_GREEN);
    EXPECT_EQ(colour_at(4, 3), TERM_RED);
    // Page on and back: the second page holds the kinds after the first page's 39, none twice.
    check_golden_in("alchemy", "chooser_second_page", caught(choose_potion, "N"));
    // Checked against the same picture as the opening screen, so going to the second page and back
    // must redraw the first one exactly.
    check_golden_in("alchemy", "chooser_first_page", caught(choose_potion, "Na"));
}

TEST_F(alchemist_screens_test, show_only_and_star_colour_every_entry_as_a_recipe) {
    check_golden_in("alchemy", "chooser_show_only", caught(show_potions, ""));
    // The first potion needs one essence and one is carried, so it was green in the chooser. Red
    // here shows that the colour no longer depends on what can be made.
    EXPECT_EQ(colour_at(4, 2), TERM_RED);
    check_golden_in("alchemy", "chooser_star", caught(choose_potion, "*"));
    EXPECT_EQ(colour_at(4, 2), TERM_RED);
    check_golden_in("alchemy", "chooser_recipe", caught(choose_potion, "b"));
}

TEST_F(alchemist_screens_test, the_book_always_lists_the_six_categories) {
    for (auto& k : kinds)
        k.know = 0;
    check_golden_in("alchemy", "book_nothing_known", caught(alchemist_recipe_book, ""));
    // Kind 20 is the first potion, whose recipe uses the essence of life, so knowing this one kind
    // is enough to fill an entry of the book.
    kinds[20].know = 1;
    check_golden_in("alchemy", "book_one_essence", caught(alchemist_recipe_book, ""));
    check_golden_in("alchemy", "book_essence_recipes", caught(alchemist_recipe_book, "a"));
}

TEST_F(alchemist_screens_test, nothing_known_says_so) {
    for (auto& k : kinds)
        k.know = 0;
    shown_clear();
    int tval = TV_POTION;
    // No keys are queued, so a prompt would quit by throwing. Getting -1 back shows that the
    // chooser gave up before asking.
    EXPECT_EQ(alchemist_choose_recipe(&tval, 0, 0, false), -1);
    EXPECT_TRUE(world.said("You don't know of anything you can make using that."));
}

} // namespace
