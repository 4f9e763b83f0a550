// The character status screen on a fixture character: every flag page as a golden of its characters and
// colours, the cells the pages are made of, the menu, and the companions page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "gamedata/monster_info.h"
#include "interface/status_screen.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "support/golden_picture.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/temp_dir.h"

namespace {

// The screen's characters, then each cell's colour letter (a blank for an empty cell).
std::string screen_with_colours(const term_type* t) {
    // The colours follow the characters as a second block, so a golden difference shows whether
    // the text or its colour changed.
    std::string text = term_text(t) + "\n--\n";
    for (int y = 0; y < t->height; y++) {
        std::string row;
        for (int x = 0; x < t->width; x++) {
            char c = t->current->chars[y][x];
            // The mask keeps the index within sixteen letters. A blank cell gets no letter,
            // because a change in its colour could not be seen.
            row += c && c != ' ' ? COLOR_LETTERS[t->current->attrs[y][x] & 15] : ' ';
        }
        // Trailing blanks are cut so that the width of the screen does not show in the golden.
        while (!row.empty() && row.back() == ' ')
            row.pop_back();
        text += row + "\n";
    }
    return text;
}

// Each test starts with no input left over and a new player world with the stats set to 16. The
// key script is set to fail at its end, so a page that waits for a key nobody typed is reported.
struct status_screen : testing::Test {
    headless_session session;
    void SetUp() override {
        input_state_reset();
        player_world_start();
        world_set_stats(16);
        session.backend.set_script_end(headless_script_end::fail);
    }
    void TearDown() override { player_world_stop(); }

    // A weapon of +12 strength and extra blows that lights (1 + 2); a cursed ring of -3 intelligence with
    // antimagic (3 + 1); boots sustaining wisdom without a bonus; the character fast by nature.
    void wear_fixture() {
        object_type* sword = world_wear(INVEN_WIELD, TV_SWORD, 1, 100);
        // Two digits do not fit a page's single cell, so this bonus takes the star that stands for
        // 10 and more.
        sword->pval = 12;
        sword->to_h = 5;
        sword->to_d = -3;
        sword->art_flags1 = TR1_STR | TR1_BLOWS | TR1_SLAY_EVIL;
        sword->art_flags3 = TR3_LITE1;
        sword->art_flags4 = TR4_LITE2;
        object_type* ring = world_wear(INVEN_RING, TV_RING, 1, 1);
        ring->pval = -3;
        ring->art_flags1 = TR1_INT;
        ring->art_flags3 = TR3_CURSED | TR3_HEAVY_CURSE;
        ring->art_flags4 = TR4_ANTIMAGIC_30 | TR4_ANTIMAGIC_10;
        object_type* boots = world_wear(INVEN_FEET, TV_BOOTS, 1, 20);
        // Resistance and immunity to fire are both set on one item, so the resistances page has to
        // deal with the two together.
        boots->art_flags2 = TR2_SUST_WIS | TR2_RES_FIRE | TR2_IM_FIRE;
        // These flags belong to the character and not to an item, so they show in the column
        // marked with the at sign.
        player->xtra_f1 = TR1_SPEED | TR1_CHR;
    }
};

} // namespace

TEST_F(status_screen, every_page_on_a_fixture_character) {
    wear_fixture();
    // The names stand in the order of the page numbers, since the index chooses the page and the
    // name chooses its golden.
    const char* const pages[] = {"statistics", "movement", "combat", "resistances",
                                 "misc",       "curses",   "sight"};
    for (int n = 0; n < 7; n++) {
        SCOPED_TRACE(pages[n]);
        status_show_page(n);
        check_golden_in("status_screen", pages[n], screen_with_colours(Term));
    }
    // Showing the pages one after another must not leave the columns shifted.
    EXPECT_EQ(status_column_base, 0);
}

// The heading row is row 2, and the character's own column is 11. A cell in that row may hold a
// blank or a zero byte, depending on whether something was drawn there, and both count as empty.
TEST_F(status_screen, with_nothing_worn_only_the_character_has_a_column) {
    status_show_page(0);
    const term_type* t = Term;
    EXPECT_EQ(t->current->chars[2][11], '@');
    for (int x = 0; x < t->width; x++)
        if (x != 11) {
            EXPECT_TRUE(t->current->chars[2][x] == ' ' || !t->current->chars[2][x]) << x;
        }
    EXPECT_EQ(t->current->attrs[3][0], TERM_L_RED) << "an unsustained stat's label";
}

// A number gets one cell, so the sign is told by colour alone: 3 and -3 are the same digit in
// green and red, and from ten on in either direction a star is shown.
TEST_F(status_screen, the_cells_a_page_is_made_of) {
    struct number_case {
        s32 n;
        char shown;
        byte colour;
    };
    // The last value is the lowest 32-bit number, which has no positive counterpart, so the cell
    // cannot be worked out by just negating it. It is written as a subtraction because its digits
    // alone do not fit an int.
    const number_case cases[] = {
        {0, '.', TERM_WHITE},
        {3, '3', TERM_GREEN},
        {9, '9', TERM_GREEN},
        {12, '*', TERM_GREEN},
        {-3, '3', TERM_RED},
        {-10, '*', TERM_RED},
        {-2147483647 - 1, '*', TERM_RED},
    };
    for (const number_case& c : cases) {
        SCOPED_TRACE(c.n);
        // Clears the row first, so that the check of the next column sees what this call drew and
        // not the case before.
        Term_erase_run(0, 5, 80);
        status_cell_number(c.n, 5, 5);
        EXPECT_EQ(Term->current->chars[5][5], c.shown);
        EXPECT_EQ(Term->current->attrs[5][5], c.colour);
        char next = Term->current->chars[5][6];
        EXPECT_TRUE(next == ' ' || !next) << "one cell only, no minus sign";
    }
}

// The menu leaves with 'q' after showing a page, and gives the main screen back.
TEST_F(status_screen, the_menu_shows_its_pages_and_leaves) {
    // Mixes keys to show that the menu carries on after them until the final q.
    test_keys::type_each(session.backend, "x7{Escape}8q");
    do_cmd_status_screen();
    // Back at 0, each screen that was saved has been restored.
    EXPECT_EQ(full_screen_active, 0);
    EXPECT_EQ(term_text(Term).find("Character Status screen"), std::string::npos);
    // No key is left over, so the menu did not leave before the q.
    EXPECT_EQ(session.backend.script_groups_left(), 0u);
}

// Adds a monster list and a single named race to the status screen's world. Like the name, the
// race is reached by index 1, and entry 0 of each list stays empty.
struct companions : status_screen {
    std::vector<monster_type> monsters = std::vector<monster_type>(4);
    std::vector<monster_race> races = std::vector<monster_race>(2);
    char names[16] = "\0wolf";
    char* saved_names = r_name;
    void SetUp() override {
        // The base prepares the player world first and the lists are put in place after it;
        // TearDown goes the other way round.
        status_screen::SetUp();
        races[1].name = 1;
        r_name = names;
        r_info = races.data();
        max_r_idx = 2;
        m_list = monsters.data();
        max_m_idx = 4;
        m_max = 4;
    }
    void TearDown() override {
        // The list belongs to this fixture, so the global and its counts are cleared before the
        // vector is destroyed.
        m_list = nullptr;
        max_m_idx = m_max = 0;
        r_name = saved_names;
        status_screen::TearDown();
    }
    // Fills an entry with fixed values apart from the level, so two companions differ on the page
    // by their level and what follows from it.
    monster_type& companion(int i, int level) {
        monster_type& m = monsters[i];
        m.r_idx = 1;
        m.status = MSTATUS_COMPANION;
        m.level = byte(level);
        m.exp = 1234;
        m.hp = 7;
        m.maxhp = 9;
        m.ac = 12;
        m.mspeed = 120;
        m.blow[0] = {1, 1, 2, 5};
        m.blow[1] = {1, 1, 0, 4}; // no dice: not listed
        m.blow[2] = {1, 1, 3, 6};
        return m;
    }
};

TEST_F(companions, the_page_lists_every_companion_and_leaves_no_file) {
    // The two levels lie on either side of a limit: at 149 the page still gives the experience for
    // the next level, and at 150 it shows stars.
    companion(1, 149);
    companion(3, 150);
    // Copied after the first companion was filled in, so the status is the one thing that can keep
    // this monster off the page.
    monsters[2] = monsters[1];
    monsters[2].status = 0; // not a companion
    temp_dir tmp;
    const char* saved = std::getenv("TMPDIR");
    // The value is copied because setenv may invalidate the pointer from getenv. Afterwards that
    // pointer only tells whether the variable was set at all.
    std::string saved_tmpdir = saved ? saved : "";
    // Sends temporary files to a folder of the test's own, where one left behind can be seen.
    setenv("TMPDIR", tmp.path.c_str(), 1);
    test_keys::type_each(session.backend, "{Escape}");
    status_page_companions();
    // A variable that was not set is removed again, because an empty value would not be the same.
    if (saved)
        setenv("TMPDIR", saved_tmpdir.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::string shown = screen_text(session.backend);
    check_golden_in("status_screen", "companions", shown);
    EXPECT_NE(shown.find("Next lvl: 20250000"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Next lvl: ****"), std::string::npos) << shown;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path)) << "the list's temporary file was removed";
}
