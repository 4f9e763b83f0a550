// The small skill actions on a room of magma, quartz, granite, rubble and permanent rock: praying,
// the pierce toggle, The Rush, the dodge grades, anti-magic, boulders, and Life Share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/command_reader.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/startup_tables.h"
#include "interface/map_panel.h"
#include "gamedata/object_info.h"
#include "magic/ammo_help.h"
#include "magic/commands.h"
#include "magic/projection.h"
#include "magic/skill_powers.h"
#include "magic/symbiosis.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/skill_values.h"
#include "support/spell_level.h"

namespace {

// Around the player: magma with treasure north-west, quartz north, granite north-east, rubble west is
// laid by the test, permanent rock east.
const std::vector<std::string> room = {
    "##########", "#..*q#...#", "#...@P...#", "#........#", "##########",
};
// The row and column of the @ in the room above, counted from 0. They must be changed with it, as
// the boulder test finds its target grids from them.
constexpr int PY = 2, PX = 4;

// Puts a player of level 20 in the room with a known random seed and no energy spent, and records
// the messages shown. Tests queue their keys before they run a command.
struct skill_actions : testing::Test {
    headless_session session;
    spell_level level{room};
    skill_values skills;
    void SetUp() override {
        shown_start();
        // The same seed before each test makes its random rolls repeatable.
        rand_seed_state(3);
        delay_factor = 0;
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        // The bounds expected of The Rush are worked out from this level.
        player->lev = 20;
        energy_use = 0;
    }
    void TearDown() override { shown_stop(); }
    void keys(const std::string& k) { test_keys::type_each(session.backend, k); }
    // Compares whole lines and looks through everything shown since the last clear. A test
    // expecting the same message twice must clear in between, or the first one satisfies both
    // checks.
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
};

TEST_F(skill_actions, praying_to_the_god_followed) {
    deity_type gods[2] = {};
    gods[1].name = "the Lamplighter";
    deity_type* saved = deity_info;
    const s32 saved_max = max_gods;
    // The global now points at an array local to this test, so it has to be put back before the
    // test returns. The checks in between are EXPECTs, which let the function run on to that
    // point.
    deity_info = gods;
    max_gods = 2;
    player->pgod = GOD_NONE;
    do_cmd_pray();
    EXPECT_TRUE(said("Pray hard enough and your prayers might be answered."));
    EXPECT_EQ(energy_use, 0);
    // The first prayer starts the praying and costs a full turn of 100; the next one stops it.
    player->pgod = 1;
    do_cmd_pray();
    EXPECT_TRUE(said("You start praying to the Lamplighter."));
    EXPECT_TRUE(player->praying);
    EXPECT_EQ(energy_use, 100);
    do_cmd_pray();
    EXPECT_TRUE(said("You stop praying to the Lamplighter."));
    EXPECT_FALSE(player->praying);
    // A god past the module's table (a bad savefile) is no god to pray to.
    player->pgod = 7;
    // The same refusal was already shown at the start, and the energy still holds the 100 from
    // praying, so both are cleared for this part.
    shown_clear();
    energy_use = 0;
    do_cmd_pray();
    EXPECT_TRUE(said("Pray hard enough and your prayers might be answered."));
    EXPECT_EQ(energy_use, 0);
    deity_info = saved;
    max_gods = saved_max;
}

TEST_F(skill_actions, the_pierce_toggle_changes_only_on_y_or_n) {
    struct toggle_case {
        const char* keys;
        int before, after;
    };
    // Either case of the letter is accepted. Another key is passed over and Escape leaves the
    // question, which is tried with the toggle on and off to show that the old value is kept.
    const toggle_case cases[] = {{"y", 0, 1}, {"N", 1, 0}, {"x{Escape}", 1, 1}, {"q{Escape}", 0, 0}};
    for (const toggle_case& c : cases) {
        SCOPED_TRACE(c.keys);
        player->pierce_shots = s16(c.before);
        keys(c.keys);
        do_cmd_toggle_pierce();
        EXPECT_EQ(player->pierce_shots, c.after);
    }
}

TEST_F(skill_actions, the_rush_cannot_be_renewed_while_it_lasts) {
    // Refused without a question, so no key is queued for this call.
    player->tim_rush = 4;
    do_cmd_rush();
    EXPECT_TRUE(said("You have 4 turns of The Rush remaining"));
    EXPECT_EQ(player->tim_rush, 4);
    player->tim_rush = 0;
    // Declining leaves the counter at 0.
    keys("n");
    do_cmd_rush();
    EXPECT_EQ(player->tim_rush, 0);
    keys("y");
    do_cmd_rush();
    // At level 20 the duration is 20 / 2 + 3 = 13 plus a roll from 0 to 9, so from 13 to 22 turns.
    EXPECT_GE(player->tim_rush, 20 / 2 + 3);
    EXPECT_LT(player->tim_rush, 20 / 2 + 10 + 3);
    EXPECT_EQ(energy_use, 0);
}

TEST_F(skill_actions, the_dodge_grades) {
    struct dodge_case {
        int chance, depth;
        const char* message;
    };
    // Pairs such as 4 and 5, 19 and 20 or 69 and 70 sit on either side of a grade's boundary.
    // Depth counts against the player: a chance of 70 is "usually" at level 0 but falls to "high"
    // at level 12.
    const dodge_case cases[] = {
        {4, 0, "You have almost no chance of dodging a level 0 monster."},
        {5, 0, "You have a slight chance of dodging a level 0 monster."},
        {19, 0, "You have a significant chance of dodging a level 0 monster."},
        {20, 0, "You have a large chance of dodging a level 0 monster."},
        {69, 0, "You have a high chance of dodging a level 0 monster."},
        {70, 0, "You will usually dodge successfully a level 0 monster."},
        {70, 12, "You have a high chance of dodging a level 12 monster."},
        {5, 30, "You have almost no chance of dodging a level 30 monster."},
    };
    for (const dodge_case& c : cases) {
        SCOPED_TRACE(c.message);
        shown_clear();
        player->dodge_chance = s16(c.chance);
        dun_level = s16(c.depth);
        show_dodge_chance();
        EXPECT_TRUE(said(c.message));
    }
    // The depth is a global, so it is returned to the surface for later tests.
    dun_level = 0;
}

TEST_F(skill_actions, anti_magic_by_skill) {
    // One point below the requirement, so the request is refused and the flag stays clear; the
    // next step repeats it with exactly 20.
    skills.set(SKILL_ANTIMAGIC, 19);
    keys("c");
    do_cmd_antimagic();
    EXPECT_TRUE(said("You must have at least a level 20 antimagic skill to be able to disrupt the magic "
                     "continuum."));
    EXPECT_EQ(player->antimagic_flags & ANTIMAGIC_DISRUPT, 0u);
    skills.set(SKILL_ANTIMAGIC, 20);
    keys("C");
    do_cmd_antimagic();
    EXPECT_TRUE(said("You start disrupting the magic continuum."));
    EXPECT_NE(player->antimagic_flags & ANTIMAGIC_DISRUPT, 0u);
    // A skill of 20 is enough for disruption but not for detection.
    keys("d");
    do_cmd_antimagic();
    EXPECT_TRUE(said("You cannot use your detection abilities yet."));
    // The unknown x is passed over, and the c then switches off the disruption started above.
    keys("xc");
    do_cmd_antimagic();
    EXPECT_TRUE(said("You stop disrupting the magic continuum."));
    EXPECT_EQ(energy_use, 0);
}

TEST_F(skill_actions, boulders_come_from_veins_and_granite_only) {
    // Gives the object kinds an entry for the junk item that the command creates.
    level.world.kinds[2].tval = TV_JUNK;
    level.world.kinds[2].sval = 1;
    // The room's drawing has no rubble, so the grid west of the player is changed here.
    cave_set_feat(PY, PX - 1, FEAT_RUBBLE);
    struct boulder_case {
        const char* label;
        const char* dir;
        bool made;
        int feat_after;
    };
    const boulder_case cases[] = {
        {"rubble", "4", false, FEAT_RUBBLE}, {"permanent rock", "6", false, FEAT_PERM_SOLID},
        {"floor", "2", false, FEAT_FLOOR},   {"magma with treasure", "7", true, FEAT_FLOOR},
        {"quartz", "8", true, FEAT_FLOOR},   {"granite", "9", true, FEAT_FLOOR},
    };
    for (const boulder_case& c : cases) {
        SCOPED_TRACE(c.label);
        shown_clear();
        energy_use = 0;
        // New boulders join the pile in the first slot from case to case, so the 2 to 5 gained are
        // measured against the count before.
        const int before = player->inventory_real[0].number;
        // With no direction left over, the queued key decides the target.
        command_dir = 0;
        keys(c.dir);
        do_cmd_create_boulder();
        // Turns the key into a keypad direction: '7' gives 7, whose offsets lead from row 2,
        // column 4 to the magma at row 1, column 3.
        const int dir = c.dir[0] - '0';
        EXPECT_EQ(cave_grid[PY + ddy[dir]][PX + ddx[dir]].feat, c.feat_after);
        EXPECT_EQ(said("You make some boulder."), c.made);
        EXPECT_EQ(energy_use, c.made ? 100 : 0);
        if (c.made) {
            EXPECT_EQ(player->inventory_real[0].tval, TV_JUNK);
            EXPECT_GE(player->inventory_real[0].number - before, 2);
            EXPECT_LE(player->inventory_real[0].number - before, 5);
        }
    }
}

TEST_F(skill_actions, life_share_averages_the_health_percentages) {
    // For the symbiote, pval2 holds the current health and pval3 the maximum.
    object_type& symbiote = player->inventory_real[INVEN_CARRY];
    EXPECT_FALSE(symbiotic_life_share());
    EXPECT_TRUE(said("You are not in symbiosis."));
    symbiote = object_type{};
    symbiote.k_idx = 1;
    symbiote.tval = TV_HYPNOS;
    symbiote.pval2 = 10;
    symbiote.pval3 = 100;
    // The player has 100 of 200, or 50%, and the symbiote 10 of 100, or 10%. The average of 30%
    // gives 60 to the player and 30 to the symbiote.
    player->mhp = 200;
    player->chp = 100;
    ASSERT_TRUE(symbiotic_life_share());
    EXPECT_EQ(player->chp, 60);
    EXPECT_EQ(symbiote.pval2, 30);
    // A symbiote or a player with no maximum once divided by zero here; nothing is shared.
    symbiote.pval3 = 0;
    // Besides the false result, the player's health must stay at the 60 reached above.
    EXPECT_FALSE(symbiotic_life_share());
    EXPECT_EQ(player->chp, 60);
    symbiote = object_type{};
}

TEST_F(skill_actions, branding_ammunition_and_calling_for_help) {
    // Empties the pack, the slot at INVEN_PACK included, so the first call finds no ammunition to
    // brand.
    for (int i = 0; i <= INVEN_PACK; i++)
        player->inventory_real[i] = object_type{};
    brand_ammo(1, false);
    EXPECT_TRUE(said("The enchantment failed."));
    object_type& arrows = player->inventory_real[0];
    arrows.k_idx = 1;
    arrows.tval = TV_ARROW;
    arrows.number = 20;
    // The fire and frost egos were used as indexes whether or not the module has them.
    const u16 saved_egos = max_e_idx;
    // Leaves just the ego rows 0 and 1 in range.
    max_e_idx = 2;
    // One call could miss the brand by chance, so ten are made, and the arrows must still have no
    // ego afterwards.
    for (int i = 0; i < 10; i++)
        brand_ammo(1, false);
    EXPECT_EQ(arrows.name2, 0);
    EXPECT_FALSE(said("Your arrows are covered in a fiery aura!"));
    max_e_idx = saved_egos;
    // The failure message was already shown for the empty pack, so it is cleared before it is
    // expected again.
    shown_clear();
    brand_ammo(2, true);
    EXPECT_TRUE(said("The enchantment failed.")) << "bolts only: the arrows are not branded";
    // No help comes in the arena, yet the energy for the call reads as spent.
    player->inside_arena = 1;
    summon_help(0);
    EXPECT_TRUE(said("This place seems devoid of life."));
    EXPECT_EQ(energy_use, 100);
    player->inside_arena = 0;
    arrows = object_type{};
}

} // namespace
