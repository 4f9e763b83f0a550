// Reading scrolls and parchments, the scroll table and the black aura.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "cave/wilderness.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/object_info.h"
#include "objects/black_aura.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/scrolls.h"
#include "player/fates.h"
#include "player/inscriptions.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/consumable_world.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// Reads scrolls and parchments through the read command, and also calls the scroll table and the
// curse functions directly to check their results. The base fixture supplies a consumable world
// and starts with no energy spent; the parchment fixture adds a temporary folder for book files
// and a small wilderness map. Much of the state lies in globals such as the player, the fates, the
// dungeon level and the ego limit, so tests that change these often put them back by hand before
// the next case.
struct scroll_test : testing::Test {
    consumable_world world;
    void SetUp() override { energy_use = 0; }
    static object_type& slot(int i) { return player->inventory_real[i]; }
};

TEST_F(scroll_test, the_refusals_come_blind_then_dark_then_confused_and_cost_nothing) {
    world.carry(CK_BLANK_SCROLL);
    // All three hindrances are set at once and then lifted one by one, so each message shows which
    // check comes first. No keys are queued, since the command refuses before it asks for a
    // scroll.
    player->blind = 10;
    player->confused = 10;
    cave_info_remove(player->py, player->px, CAVE_SEEN);
    do_cmd_read_scroll();
    EXPECT_EQ(shown().back(), "You can't see anything.");
    player->blind = 0;
    do_cmd_read_scroll();
    EXPECT_EQ(shown().back(), "You have no light to read by.");
    cave_info_add(player->py, player->px, CAVE_SEEN);
    do_cmd_read_scroll();
    EXPECT_EQ(shown().back(), "You are too confused!");
    EXPECT_EQ(energy_use, 0);
    EXPECT_EQ(world.pack_count(TV_SCROLL), 1);
}

TEST_F(scroll_test, a_read_scroll_is_used_up_and_an_alchemist_keeps_a_blank_one) {
    // The skill must be in place before the read, as it is what brings a blank scroll back.
    world.skills[SKILL_ALCHEMY].value = 1000 * 10;
    world.carry(CK_BLANK_SCROLL, 2);
    world.keys("a");
    do_cmd_read_scroll();
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(world.pack_count(TV_SCROLL), 2); // one read, a known blank one back
    EXPECT_TRUE(world.objects.kinds[CK_BLANK_SCROLL].aware);
    // The first read left 100 here; clearing it lets the next check show that Escape at the prompt
    // spends nothing.
    energy_use = 0;
    world.keys("\x1b");
    do_cmd_read_scroll();
    EXPECT_EQ(energy_use, 0);
    // From the floor: used up, no blank scroll.
    s16 floor_scroll = world.drop_here(CK_BLANK_SCROLL);
    world.keys("--");
    do_cmd_read_scroll();
    // A k_idx of 0 marks the floor object's record as empty, so the scroll itself was removed and
    // not just counted down.
    EXPECT_EQ(o_list[floor_scroll].k_idx, 0);
    EXPECT_EQ(world.pack_count(TV_SCROLL), 2);
}

TEST_F(scroll_test, the_scroll_table_by_sval) {
    struct row {
        int sval;
        // A plain function pointer, so the setup lambdas cannot capture and reach only globals
        // such as player, fates and dun_level.
        void (*before)();
        bool ident, used;
    };
    // Two svals appear twice because their result depends on state: monster confusion is noticed
    // only if the player is not already confusing, and divination only if there is a fate to tell.
    // In each row the scroll is used up, whether noticed or not.
    const row rows[] = {
        {.sval = SV_SCROLL_CURSE_ARMOR, .before = nullptr, .ident = false, .used = true}, // nothing worn
        {.sval = SV_SCROLL_SATISFY_HUNGER, .before = nullptr, .ident = true, .used = true},
        {.sval = SV_SCROLL_BLESSING, .before = nullptr, .ident = true, .used = true},
        {.sval = SV_SCROLL_MONSTER_CONFUSION, .before = nullptr, .ident = true, .used = true},
        {.sval = SV_SCROLL_MONSTER_CONFUSION,
         .before = [] { player->confusing = TRUE; },
         .ident = false,
         .used = true},
        {.sval = SV_SCROLL_PROTECTION_FROM_EVIL, .before = nullptr, .ident = true, .used = true},
        {.sval = SV_SCROLL_STAR_DESTRUCTION, .before = [] { dun_level = 0; }, .ident = true, .used = true},
        // No fate to tell: unknown, but read away.
        {.sval = SV_SCROLL_DIVINATION, .before = nullptr, .ident = false, .used = true},
        {.sval = SV_SCROLL_DIVINATION,
         .before = [] { fates[3].kind = FATE_FIND_O; },
         .ident = true,
         .used = true},
        {.sval = SV_SCROLL_FIRE, .before = nullptr, .ident = true, .used = true},
        {.sval = SV_SCROLL_NOTHING, .before = nullptr, .ident = false, .used = true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.sval);
        // The effects write into the player, so a whole copy is taken before each row and put back
        // after it. Fates and the dungeon level lie outside that copy and are reset separately.
        player_type fresh = *player;
        for (fate_type& f : fates)
            f = fate_type{};
        // Runs after the fates are cleared; the other way round, the fate set for the second
        // divination row would be lost.
        if (r.before) r.before();
        scroll_read read = scroll_effect(r.sval);
        EXPECT_EQ(read.ident, r.ident);
        EXPECT_EQ(read.used, r.used);
        *player = fresh;
        // Undoes the star destruction row, which sets the level to 0.
        dun_level = 1;
    }
    // Messages are not cleared between rows, so this looks for a line shown during the loop.
    EXPECT_TRUE(world.said("The dungeon trembles..."));
    for (fate_type& f : fates)
        f = fate_type{};
}

TEST_F(scroll_test, fire_hurts_the_reader_only_without_protection) {
    s32 hp = player->chp;
    scroll_effect(SV_SCROLL_FIRE);
    // The fire takes at least 51 hit points; the amount is tested only as a lower bound.
    EXPECT_LE(player->chp, hp - 51);
    // Health is restored first so that the second reading can be compared with the same starting
    // value.
    player->chp = hp;
    player->immune_fire = TRUE;
    scroll_effect(SV_SCROLL_FIRE);
    EXPECT_EQ(player->chp, hp);
}

TEST_F(scroll_test, the_black_aura_blasts_ordinary_gear_and_artifacts_resist_half_the_time) {
    EXPECT_FALSE(curse_armour()); // nothing worn
    int resisted = 0;
    for (int i = 0; i < 200; i++) {
        // The armour is prepared anew in each round, because a blast leaves it cursed and with its
        // values stripped.
        object_type& armour = slot(INVEN_BODY);
        object_prep(&armour, CK_ARMOUR);
        armour.to_a = 10, armour.ac = 8;
        // Even rounds use ordinary armour and odd rounds an artifact, giving 100 of each.
        bool artifact = i % 2 == 1;
        if (artifact) armour.name1 = 1;
        shown_clear();
        // The result is true even when an artifact resists, so it says that something was worn,
        // not that it was blasted.
        ASSERT_TRUE(curse_armour());
        // Armour class starts at 8 and a blast brings it to 0, which tells the two outcomes apart.
        bool blasted = armour.ac == 0;
        if (!artifact) {
            ASSERT_TRUE(blasted); // an ordinary object never resists
            ASSERT_LE(armour.to_a, -2);
            ASSERT_TRUE(armour.ident & IDENT_CURSED);
        }
        resisted += !blasted;
    }
    // With 100 artifacts at even odds about 50 resist. The accepted 31 to 69 reaches almost four
    // standard deviations (5 each) to either side, so chance rarely fails the test.
    EXPECT_GT(resisted, 30);
    EXPECT_LT(resisted, 70);
}

// The blasted egos are the module's: one it lacks is not written into the object.
TEST_F(scroll_test, a_module_without_the_blasted_egos_leaves_the_object_without_an_ego) {
    object_type& sword = slot(INVEN_WIELD);
    object_prep(&sword, CK_SWORD);
    // Starts with another ego so that the 0 below proves the old one was taken off, not merely
    // that none was added.
    sword.name2 = 3;
    u16 saved = max_e_idx;
    // The blasted weapon ego is number 126. A limit of 10 puts it out of the module's range, while
    // the limit of 128 further down lets it in.
    max_e_idx = 10;
    ASSERT_TRUE(curse_weapon());
    EXPECT_EQ(sword.name2, 0);
    EXPECT_LE(sword.to_h, -2);
    EXPECT_LE(sword.to_d, -2);
    max_e_idx = 128;
    object_prep(&sword, CK_SWORD);
    ASSERT_TRUE(curse_weapon());
    EXPECT_EQ(sword.name2, 126);
    max_e_idx = saved;
}

// The saved members copy the globals when the fixture is constructed, before SetUp points those
// globals at its own folder and map. The 48 cells lie in one block and rows holds a pointer to the
// start of each line of 8, so cells must not be resized while the map is in use.
struct parchment_test : scroll_test {
    temp_dir folder;
    char* saved_dir = OSTVALE_DIR_FILE;
    std::vector<wilderness_map> cells = std::vector<wilderness_map>(6 * 8);
    std::vector<wilderness_map*> rows;
    wilderness_map** saved_map = wild_map;
    u16 saved_x = max_wild_x, saved_y = max_wild_y;
    void SetUp() override {
        // Overriding SetUp hides the base version, so it is called here to keep the energy reset.
        scroll_test::SetUp();
        OSTVALE_DIR_FILE = folder.path.data();
        for (int y = 0; y < 6; y++)
            rows.push_back(&cells[y * 8]);
        wild_map = rows.data();
        max_wild_y = 6, max_wild_x = 8;
    }
    // Runs before the members are destroyed, so the globals never point into a freed folder name
    // or map.
    void TearDown() override {
        OSTVALE_DIR_FILE = saved_dir;
        wild_map = saved_map;
        max_wild_x = saved_x, max_wild_y = saved_y;
    }
    // Draws the map as text, one line for each y with '#' for a known cell, so that a failed
    // comparison shows the whole shape.
    std::string known() const {
        std::string out;
        for (int y = 0; y < 6; y++) {
            for (int x = 0; x < 8; x++)
                out += cells[y * 8 + x].known ? '#' : '.';
            out += '\n';
        }
        return out;
    }
};

TEST_F(parchment_test, a_map_parchment_reveals_its_rectangles_and_is_used_up) {
    // Count 12: a 2 x 3 rectangle at x 1, y 1; one far off the map, ignored; a third cut short by the
    // file's end, never read.
    folder.write("book-200.txt", "12\n1\n1\n3\n2\n99\n99\n2\n2\n5\n");
    world.carry(CK_MAP_PARCHMENT);
    world.keys("a");
    do_cmd_read_scroll();
    EXPECT_EQ(known(), "........\n"
                       ".###....\n"
                       ".###....\n"
                       "........\n"
                       "........\n"
                       "........\n");
    EXPECT_EQ(world.pack_count(TV_PARCHMENT), 0);
}

TEST_F(parchment_test, a_text_parchment_stays_and_tells_its_inscription) {
    folder.write("book-100.txt", "An old text.\n");
    // The inscription table is global, so the flag is cleared here to prove that this reading sets
    // it, and again at the end for later tests.
    inscription_info[0].know = FALSE;
    world.carry(CK_TEXT_PARCHMENT);
    world.keys("a");
    do_cmd_read_scroll();
    EXPECT_TRUE(inscription_info[0].know);
    // Unlike the map parchment, which is used up, this one remains in the pack, though reading it
    // still costs a full turn.
    EXPECT_EQ(world.pack_count(TV_PARCHMENT), 1);
    EXPECT_EQ(energy_use, 100);
    inscription_info[0].know = FALSE;
}

} // namespace
