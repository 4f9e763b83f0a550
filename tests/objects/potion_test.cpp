// Quaffing potions, the potion tables and fountains with their bottles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/hooks.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/potions.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/consumable_world.h"

namespace {

// Gives each test a prepared world and an energy_use of 0, so that the cost of a single command
// can be read afterwards. Commands take their answers from keys queued beforehand, so the keys
// must be set before the call.
struct potion_test : testing::Test {
    consumable_world world;
    void SetUp() override { energy_use = 0; }
    static void wipe_pack() {
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        pack_item_count = 0;
    }
    // Returns a reference, so tests can change the player's grid through it as well as read it.
    static cave_type& here() { return cave_grid[player->py][player->px]; }
    // A fountain keeps the sval of its potion in special and the draughts left in special2.
    static void make_fountain(int special, int draughts) {
        here().feat = FEAT_FOUNTAIN;
        here().special = static_cast<s16>(special);
        here().special2 = static_cast<s16>(draughts);
    }
};

TEST_F(potion_test, quaffing_cure_light_wounds_heals_and_learns_the_kind) {
    world.objects.kinds[CK_CURE_LIGHT].aware = FALSE;
    world.carry(CK_CURE_LIGHT, 2);
    // Lowered so that the potion has something to heal.
    player->chp = 50;
    // The letter picks the first pack slot, where the potions lie.
    world.keys("a");
    do_cmd_quaff_potion();
    EXPECT_EQ(energy_use, 100);
    // The wording is not fixed by this test, so any of the three healing messages will do.
    EXPECT_TRUE(world.said("You feel a little better.") || world.said("You feel better.") ||
                world.said("You feel much better."));
    EXPECT_TRUE(world.objects.kinds[CK_CURE_LIGHT].aware);
    EXPECT_EQ(player->food, 3000 + 50); // the kind's nourishment
    EXPECT_EQ(world.pack_count(TV_POTION), 1);
    EXPECT_EQ(world.pack_count(TV_BOTTLE), 0); // no alchemist
}

TEST_F(potion_test, an_alchemist_keeps_the_bottle_only_of_a_pack_potion) {
    // This skill is the difference from the test above, where the same command left no bottle.
    world.skills[SKILL_ALCHEMY].value = 1000 * 10;
    world.carry(CK_SALT_WATER);
    world.keys("a");
    do_cmd_quaff_potion();
    EXPECT_EQ(world.pack_count(TV_BOTTLE), 1);
    const object_type& bottle = player->inventory_real[0];
    EXPECT_TRUE(bottle.ident & IDENT_STOREB);
    EXPECT_TRUE(object_is_known(&bottle));
    s16 floor_potion = world.drop_here(CK_SALT_WATER);
    // The dashes choose the potion on the floor instead of one from the pack.
    world.keys("--");
    do_cmd_quaff_potion();
    // The single floor potion is used up and its record wiped. The bottle count below stays at 1,
    // so it left no second bottle.
    EXPECT_EQ(o_list[floor_potion].k_idx, 0);
    EXPECT_EQ(world.pack_count(TV_BOTTLE), 1);
}

// Returning true tells the command that the script has dealt with the potion, and the 0 is handed
// back through the first hook result. The built-in effect is then skipped.
bool quaff_handled(const char*) {
    hook_results[0].set_int(0);
    return true;
}

TEST_F(potion_test, a_potion_a_script_handled_still_nourishes_and_leaves_its_bottle) {
    world.skills[SKILL_ALCHEMY].value = 1000 * 10;
    add_hook(HOOK_QUAFF, quaff_handled, "test_quaff");
    world.carry(CK_CURE_LIGHT);
    player->chp = 50;
    world.keys("a");
    do_cmd_quaff_potion();
    // Taken off again as soon as the command returns, so that other tests quaff without it.
    del_hook(HOOK_QUAFF, quaff_handled);
    // Hit points unchanged show that the built-in healing did not run, while the food, the used
    // potion and the bottle below are handled outside the effect.
    EXPECT_EQ(player->chp, 50);
    EXPECT_EQ(player->food, 3050);
    EXPECT_EQ(world.pack_count(TV_BOTTLE), 1);
    EXPECT_EQ(world.pack_count(TV_POTION), 0);
}

TEST_F(potion_test, the_potion_table_by_sval) {
    // One call of potion_effect: before, if not null, adjusts the player first, and noticed is the
    // expected return value. The lambdas capture nothing, so they convert to the plain function
    // pointer.
    struct row {
        int tval, sval;
        void (*before)();
        bool noticed;
    };
    // Several svals appear twice with a different player state, because being noticed depends on
    // whether the potion changes something. Speed is noticed at normal speed but not when fast is
    // already 10, and restore mana only when there is mana to restore.
    const row rows[] = {
        {.tval = TV_POTION, .sval = SV_POTION_WATER, .before = nullptr, .noticed = true},
        {.tval = TV_POTION, .sval = SV_POTION_SLOWNESS, .before = nullptr, .noticed = true},
        {.tval = TV_POTION, .sval = SV_POTION_SALT_WATER, .before = nullptr, .noticed = true},
        {.tval = TV_POTION,
         .sval = SV_POTION_POISON,
         .before = [] { player->resist_pois = TRUE; },
         .noticed = false},
        {.tval = TV_POTION, .sval = SV_POTION_LEARNING, .before = nullptr, .noticed = false},
        {.tval = TV_POTION, .sval = SV_POTION_SPEED, .before = nullptr, .noticed = true},
        {.tval = TV_POTION, .sval = SV_POTION_SPEED, .before = [] { player->fast = 10; }, .noticed = false},
        {.tval = TV_POTION,
         .sval = SV_POTION_CURE_LIGHT,
         .before = nullptr,
         .noticed = false}, // nothing to cure
        {.tval = TV_POTION, .sval = SV_POTION_HEALING, .before = [] { player->chp = 10; }, .noticed = true},
        {.tval = TV_POTION,
         .sval = SV_POTION_RESTORE_MANA,
         .before = [] { player->msp = 10; },
         .noticed = true},
        {.tval = TV_POTION, .sval = SV_POTION_RESTORE_MANA, .before = nullptr, .noticed = false},
        {.tval = TV_POTION, .sval = SV_POTION_EXPERIENCE, .before = nullptr, .noticed = true},
        {.tval = TV_POTION, .sval = SV_POTION_RESISTANCE, .before = nullptr, .noticed = true},
        {.tval = TV_POTION, .sval = 14, .before = nullptr, .noticed = false},
        {.tval = TV_POTION, .sval = 54, .before = nullptr, .noticed = false},
        // A mimic potion takes no form when the module has no duration for it, or names none.
        {.tval = TV_POTION2, .sval = SV_POTION2_MIMIC, .before = nullptr, .noticed = false},
        {.tval = TV_POTION2, .sval = SV_POTION2_CURE_WATER, .before = nullptr, .noticed = false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.sval);
        // The whole player is copied and put back after the row. Without that, the speed or
        // resistance gained in one row would change what the next one notices.
        player_type fresh = *player;
        if (r.before) r.before();
        EXPECT_EQ(potion_effect(r.tval, r.sval, 0, 0), r.noticed);
        *player = fresh;
    }
    // Speed while fast adds five turns; learning adds skill points but is never noticed.
    player->fast = 10;
    potion_effect(TV_POTION, SV_POTION_SPEED, 0, 0);
    EXPECT_EQ(player->fast, 15);
    potion_effect(TV_POTION, SV_POTION_LEARNING, 0, 0);
    // The points gained in the table's row were undone with the player copy, so this reflects the
    // draught just above.
    EXPECT_GE(player->skill_points, 4);
}

TEST_F(potion_test, the_last_draught_leaves_an_empty_fountain_and_a_noticed_one_is_recognised) {
    make_fountain(SV_POTION_SALT_WATER, 1);
    // At a fountain that still holds something, q chooses drinking and f, used further down,
    // chooses filling.
    world.keys("q");
    do_cmd_drink_fountain();
    EXPECT_TRUE(world.said("The potion makes you vomit!"));
    EXPECT_EQ(here().feat, FEAT_EMPTY_FOUNTAIN);
    EXPECT_TRUE(here().info & CAVE_IDNT);
    // Drinking here leaves the energy at 0, unlike quaffing from the pack, which sets it to 100.
    EXPECT_EQ(energy_use, 0);
    // No key is queued: a dry fountain answers with its message before any choice is offered.
    do_cmd_drink_fountain();
    EXPECT_TRUE(world.said("The fountain is dried out."));
}

TEST_F(potion_test, filling_bottles_takes_no_more_than_the_fountain_holds) {
    make_fountain(SV_POTION_CURE_LIGHT, 3);
    world.carry(CK_BOTTLE, 5);
    // Fill, take the bottles in slot a, ask for 5, confirm. The fountain holds 3, so 3 potions are
    // made and 2 bottles remain.
    world.keys("fa5\r");
    do_cmd_drink_fountain();
    EXPECT_EQ(world.pack_count(TV_POTION), 3);
    EXPECT_EQ(world.pack_count(TV_BOTTLE), 2);
    EXPECT_EQ(here().feat, FEAT_EMPTY_FOUNTAIN);
    // An unrecognised fountain's potions are unknown; a recognised one's are known.
    for (int i = 0; i < INVEN_PACK; i++)
        if (player->inventory_real[i].tval == TV_POTION) {
            EXPECT_FALSE(object_is_known(&player->inventory_real[i]));
        }
    // Emptied so that the one bottle, and the potion made from it, lie in slot 0, where the check
    // below looks.
    wipe_pack();
    make_fountain(SV_POTION_CURE_LIGHT, 3);
    here().info |= CAVE_IDNT;
    world.carry(CK_BOTTLE, 1);
    // A single bottle brings up no quantity question, so no number follows the letter.
    world.keys("fa");
    do_cmd_drink_fountain();
    ASSERT_EQ(world.pack_count(TV_POTION), 1);
    EXPECT_TRUE(object_is_known(&player->inventory_real[0]));
    EXPECT_EQ(here().special2, 2);
}

// Bottles were emptied into a potion kind the module lacks, and lost.
TEST_F(potion_test, a_fountain_of_a_missing_kind_keeps_the_bottles) {
    make_fountain(SV_POTION_DEATH, 3);
    world.carry(CK_BOTTLE, 2);
    // Both bottles are offered, yet neither the bottles nor the 3 draughts may go down when no
    // potion can be made.
    world.keys("fa2\r");
    do_cmd_drink_fountain();
    EXPECT_EQ(world.pack_count(TV_BOTTLE), 2);
    EXPECT_EQ(here().special2, 3);
}

} // namespace

namespace {

TEST_F(potion_test, new_life_rerolls_the_hit_point_table_within_its_window) {
    // The potion rewrites this global table, so its contents are copied out first.
    std::vector<s16> saved(player_hp_table, player_hp_table + PY_MAX_LEVEL);
    player->hitdie = 10;
    EXPECT_TRUE(potion_effect(TV_POTION, SV_POTION_NEW_LIFE, 0, 0));
    s16 last = player_hp_table[PY_MAX_LEVEL - 1];
    // The window in whole numbers: 9 * 150 / 8 is 168, plus 50 gives 218 at the least, and 9 * 250
    // / 8 is 281, which gives 331 at the most. The 9 is hitdie - 1.
    EXPECT_GE(last, 9 * 150 / 8 + 50);
    EXPECT_LE(last, 9 * 250 / 8 + 50);
    // Strictly rising, so that every level is worth at least one hit point.
    for (int i = 1; i < PY_MAX_LEVEL; i++)
        ASSERT_GT(player_hp_table[i], player_hp_table[i - 1]);
    // The rating sets the last entry against hitdie times 50 levels: 250 hit points would give 250
    // * 200 / 500 = 100.
    EXPECT_TRUE(world.said("Current Life Rating is " + std::to_string(last * 200 / (10 * 50)) + "/100."));
    std::copy(saved.begin(), saved.end(), player_hp_table);
}

} // namespace
