// Poisoned Water on a wilderness area: the cure potions handed out with the quest, the tainted water and
// its guardians on the chosen cell only, the drop that cleans it, and the dragon armour at the giver.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/quarks.h"
#include "game/poison_quest.h"
#include "giver_quest_world.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "support/shown_messages.h"

using namespace giver_world;

namespace {

// Each test drives the quest through process_hooks, the way the game reaches it, on a level whose
// terrain and monsters are known beforehand. A typical run puts the quest and the player in place
// with take_at, fires HOOK_WILD_GEN to taint the water, then counts features and live monsters or
// fires HOOK_DROP. The level, player and quest records are globals shared by all the tests, so
// loops clean up after each case.
struct poison_quest : testing::Test, giver_quest_world {
    void SetUp() override {
        player->lev = 20;
        player->wild_mode = FALSE;
        dun_level = 0;
        clean_level();
    }
    // The indices are gathered once, before the first deletion, so deleting does not disturb the
    // loop.
    static void clean_monsters() {
        for (s16 m : live_monsters())
            delete_monster_idx(m);
    }
    // Bands of water three columns wide between bands of floor, and nobody on them.
    static void clean_level() {
        clean_monsters();
        // Columns 0 to 2 are water, 3 to 5 floor, 6 to 8 water again. The loops cover the full
        // MAX_HGT by MAX_WID, not the current size, so nothing tainted survives on a level that a
        // test has shrunk.
        for (int y = 0; y < MAX_HGT; y++)
            for (int x = 0; x < MAX_WID; x++)
                cave_set_feat(y, x, (x / 3) % 2 ? FEAT_FLOOR : FEAT_SHAL_WATER);
    }
    // Taken, with the place chosen as i and the player standing on that wilderness cell.
    void take_at(int i) {
        // The second value marks the place as already chosen, so the quest's init keeps i instead
        // of drawing one.
        quests[QUEST_POISON].data[0] = i, quests[QUEST_POISON].data[1] = 1;
        start(QUEST_POISON, QUEST_STATUS_TAKEN);
        // Listed as y, x in the order of the quest's own choice: i = 1 puts the player on row 32,
        // column 48. The index is not checked, so i must be 0 to 3.
        const int cells[4][2] = {{32, 49}, {32, 48}, {33, 48}, {34, 48}};
        player->wilderness_y = cells[i][0], player->wilderness_x = cells[i][1];
        player->py = 1, player->px = 1;
    }
    static int count_feat(int feat) {
        int n = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++)
                n += cave_grid[y][x].feat == feat;
        return n;
    }
    // The pack's first slot holding potions of curing water.
    static int carry_cure_potions() {
        // Slot 0 is overwritten whatever it held, and its number is returned so that the call can
        // stand directly as the drop hook's argument.
        object_type& potion = player->inventory_real[0];
        potion = object_type{};
        potion.k_idx = KIND_CURE_POTION, potion.tval = TV_POTION2, potion.sval = SV_POTION2_CURE_WATER;
        potion.number = 5;
        return 0;
    }
    // They stand in one row from column 5 eastward, clear of the player at 1, 1; ten of them reach
    // column 14.
    static void add_hostiles(int n) {
        for (int i = 0; i < n; i++)
            place_monster_one(5, 5 + i, RACE_OTHER, 0, false, MSTATUS_ENEMY);
    }
};

TEST_F(poison_quest, the_place_is_chosen_once_and_kept) {
    quests[QUEST_POISON].data[0] = quests[QUEST_POISON].data[1] = 0;
    start(QUEST_POISON, QUEST_STATUS_UNTAKEN);
    EXPECT_EQ(quests[QUEST_POISON].data[1], 1);
    const s32 chosen = quests[QUEST_POISON].data[0];
    EXPECT_GE(chosen, 0);
    EXPECT_LT(chosen, 4);
    // Twenty more inits make it almost certain that a fresh draw would show as a different place.
    for (int i = 0; i < 20; i++)
        quests[QUEST_POISON].init(QUEST_POISON);
    EXPECT_EQ(quests[QUEST_POISON].data[0], chosen);
}

TEST_F(poison_quest, the_giver_hands_out_ninety_nine_inscribed_potions_once) {
    start(QUEST_POISON, QUEST_STATUS_UNTAKEN);
    // The call for quest 10 comes first, because it must also leave the handler in place for the
    // real one.
    EXPECT_FALSE(process_hooks(HOOK_INIT_QUEST, "(d)", 10)) << "another quest gets no potions";
    EXPECT_EQ(pack_slot_of(KIND_CURE_POTION), -1);
    EXPECT_FALSE(process_hooks(HOOK_INIT_QUEST, "(d)", QUEST_POISON)) << "the quest is handed out";
    const int slot = pack_slot_of(KIND_CURE_POTION);
    ASSERT_GE(slot, 0);
    const object_type& potions = player->inventory_real[slot];
    EXPECT_EQ(potions.number, 99);
    EXPECT_STREQ(quark_str(potions.note), "quest");
    EXPECT_TRUE(potions.ident & IDENT_STOREB);
    // The handler takes itself off the list once the potions are given, which is what keeps them
    // from being given twice.
    EXPECT_EQ(hooks_named(HOOK_INIT_QUEST, "poison_iquest"), 0);
}

TEST_F(poison_quest, the_chosen_cell_is_tainted_and_guarded) {
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        take_at(i);
        // Counted before the hook runs, since tainting replaces shallow water; the curse must take
        // some of it but not all.
        const int water = count_feat(FEAT_SHAL_WATER);
        EXPECT_FALSE(process_hooks(HOOK_WILD_GEN, "(d)", 0));
        const int tainted = count_feat(FEAT_TAINTED_WATER);
        EXPECT_GT(tainted, 0);
        EXPECT_LT(tainted, water);
        const std::vector<s16> guards = live_monsters();
        ASSERT_FALSE(guards.empty());
        for (s16 m : guards) {
            EXPECT_EQ(r_info[m_list[m].r_idx].d_char, 'm');
            EXPECT_EQ(m_list[m].status, MSTATUS_ENEMY);
        }
        clean_level();
    }
}

// Holds shut: the centre was drawn with rand(cur_hgt - 24) and rand(cur_wid - 34), a division by zero
// or a negative range on a level smaller than 25 x 35.
TEST_F(poison_quest, a_small_level_is_cursed_within_its_bounds) {
    // The first size makes both old ranges exactly zero, the others make them negative (10 - 24 =
    // -14).
    const struct {
        s16 hgt, wid;
    } sizes[] = {{.hgt = 24, .wid = 34}, {.hgt = 10, .wid = 12}, {.hgt = 3, .wid = 3}, {.hgt = 2, .wid = 2}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.hgt);
        take_at(0);
        cur_hgt = size.hgt, cur_wid = size.wid;
        EXPECT_FALSE(process_hooks(HOOK_WILD_GEN, "(d)", 0));
        for (s16 m : live_monsters())
            EXPECT_TRUE(in_bounds_inner(m_list[m].fy, m_list[m].fx));
        // Done after the guardians' positions are checked against the small bounds; the full size
        // must then be restored for later cases and tests.
        clean_level();
        cur_hgt = MAX_HGT, cur_wid = MAX_WID;
    }
}

// Holds shut: the saved choice and the four cells were used unchecked against the module's wilderness.
TEST_F(poison_quest, no_curse_away_from_the_poisoned_cell) {
    // Each change breaks one condition of an otherwise valid curse: row 32 lies outside a
    // wilderness 30 high, and 7 is past the four places.
    const struct {
        const char* why;
        void (*change)();
    } cases[] = {
        {.why = "another cell", .change = [] { player->wilderness_x = 10; }},
        {.why = "the overview map", .change = [] { player->wild_mode = TRUE; }},
        {.why = "a wilderness too small", .change = [] { max_wild_y = 30; }},
        {.why = "a saved choice out of range", .change = [] { quest_aux[QUEST_POISON].data[0] = 7; }},
        {.why = "not taken", .change = [] { quest_aux[QUEST_POISON].status = QUEST_STATUS_COMPLETED; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        take_at(0);
        // Must follow take_at, which would overwrite the position, choice and status being
        // spoiled.
        c.change();
        EXPECT_FALSE(process_hooks(HOOK_WILD_GEN, "(d)", 0));
        EXPECT_EQ(count_feat(FEAT_TAINTED_WATER), 0);
        EXPECT_TRUE(live_monsters().empty());
        // take_at does not reset these two, so they would leak into the next case.
        player->wild_mode = FALSE, max_wild_y = WILD_HGT;
    }
}

TEST_F(poison_quest, the_cure_cleans_the_water_only_with_few_guardians_left) {
    // Nine and ten sit on either side of the limit: nine hostile monsters still allow the cure,
    // ten refuse the drop.
    const struct {
        const char* why;
        int hostiles;
        bool on_cell;
        bool refused;
        s16 status;
    } cases[] = {
        {.why = "nine left",
         .hostiles = 9,
         .on_cell = true,
         .refused = false,
         .status = QUEST_STATUS_COMPLETED},
        {.why = "ten left", .hostiles = 10, .on_cell = true, .refused = true, .status = QUEST_STATUS_TAKEN},
        {.why = "elsewhere", .hostiles = 0, .on_cell = false, .refused = false, .status = QUEST_STATUS_TAKEN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        take_at(1);
        process_hooks(HOOK_WILD_GEN, "(d)", 0);
        // The guardians that came with the curse are removed so that the hostile count is exactly
        // the case's number; the tainted water stays.
        clean_monsters();
        add_hostiles(c.hostiles);
        if (!c.on_cell) player->wilderness_y = 5;
        shown_clear();
        EXPECT_EQ(process_hooks(HOOK_DROP, "(d)", carry_cure_potions()), c.refused);
        EXPECT_EQ(quests[QUEST_POISON].status, c.status);
        const bool cleaned = c.status == QUEST_STATUS_COMPLETED;
        // Checked both ways: the taint is gone when the quest completes and still there when it
        // does not.
        EXPECT_EQ(count_feat(FEAT_TAINTED_WATER) == 0, cleaned);
        if (c.refused) {
            EXPECT_EQ(shown().back(), "There are too many monsters left to cure the water.");
        }
        if (cleaned) {
            EXPECT_EQ(shown().back(), "Well done, the water seems to be clean now.");
        }
        clean_level();
    }
}

TEST_F(poison_quest, another_item_dropped_on_the_cell_is_an_ordinary_drop) {
    take_at(2);
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    const int slot = carry_cure_potions();
    // Only the sval changes; kind and tval still say cure potion, so the quest has to tell the
    // items apart by sval.
    player->inventory_real[slot].sval = 1;
    EXPECT_FALSE(process_hooks(HOOK_DROP, "(d)", slot));
    EXPECT_EQ(quests[QUEST_POISON].status, QUEST_STATUS_TAKEN);
    EXPECT_GT(count_feat(FEAT_TAINTED_WATER), 0);
}

TEST_F(poison_quest, the_giver_rewards_with_blue_dragon_armour_and_ends_the_line) {
    start(QUEST_POISON, QUEST_STATUS_COMPLETED);
    quest_plots[2] = QUEST_POISON;
    // Finishing another quest is not claimed by this handler, and its reward must still be
    // available for the next call.
    EXPECT_FALSE(process_hooks(HOOK_QUEST_FINISH, "(d)", 10));
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_POISON));
    const int slot = pack_slot_of(KIND_BLUE_ARMOUR);
    ASSERT_GE(slot, 0);
    EXPECT_EQ(player->inventory_real[slot].name2, 10);
    EXPECT_EQ(player->inventory_real[slot].found, OBJ_FOUND_REWARD);
    EXPECT_EQ(quest_plots[2], 0);
    EXPECT_EQ(row(8), "The water is clean again ! Thanks you so much.");
    // With the handler gone, a second visit cannot pay the reward again.
    EXPECT_EQ(hooks_named(HOOK_QUEST_FINISH, "poison_finish"), 0);
}

} // namespace
