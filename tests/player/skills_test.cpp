// Skills: starting values, the screen's raising rules and influences, the random gain, the melee styles
// and the thaumaturgy grants.
#include <gtest/gtest.h>

#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

#include <string>

#include "foundation/script_host.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "magic/random_spells.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/skills_screen.h"

namespace {

// Runs the skill code against a skill table that the fixture rebuilds for each test. SetUp starts
// the message capture and the player world, gives each s_info entry a generated name, the root as
// father and an order, and installs a small Lua get_module_info. The tests then write only the
// s_info and player fields they need. The raising rules are driven straight through a
// skill_screen_state, while the whole screen and the random gain read keys queued in a headless
// session. Table, player and name pointer are globals, so TearDown has to put them back.
class skills : public testing::Test {
  protected:
    std::string names;
    void SetUp() override {
        shown_start();
        player_world_start();
        // Skills 1..59 are named "S<n>"; every skill hangs from the root.
        names.assign(1, '\0');
        for (int i = 0; i < max_s_idx; i++) {
            // A name is stored as an offset into the buffer, not as a pointer, because the string
            // may move while it grows. The buffer starts with one zero byte, so "S0" sits at
            // offset 1 and "S1" at offset 4.
            s_info[i].name = u32(names.size());
            names += "S" + std::to_string(i);
            names += '\0';
            s_info[i].father = -1;
            s_info[i].order = s16(i + 1);
        }
        saved_names = s_name;
        // Taken only after the last append, since any later growth could move the characters and
        // leave s_name dangling.
        s_name = names.data();
        // The overage of 4 feeds the level limit that RaisingStopsBelowTheLevelLimit measures;
        // every other key answers 0.
        exec_lua(
            "function get_module_info(key) if key == 'max_skill_overage' then return 4 end return 0 end");
    }
    void TearDown() override {
        exec_lua("get_module_info = nil");
        // The name buffer dies with the fixture, so the global must stop pointing into it here.
        s_name = saved_names;
        player_world_stop();
        shown_stop();
    }
    char* saved_names = nullptr;
};

// Values count in thousandths, so level 10 with the overage of 4 puts the limit at 15.000. Steps
// of 999 from 13000 give 13999 and 14998, and the third would give 15997 and is refused without
// taking a point. Lowering returns points only down to the value the screen opened with.
TEST_F(skills, RaisingStopsBelowTheLevelLimit) {
    player->lev = 10;
    player->skill_points = 10;
    s_info[SKILL_SWORD].value = 13000;
    s_info[SKILL_SWORD].mod = 999;
    skill_screen_state st = skill_screen_open();
    EXPECT_TRUE(skill_screen_raise(st, SKILL_SWORD)); // 13.999
    EXPECT_EQ(s_info[SKILL_SWORD].value, 13999);
    EXPECT_TRUE(skill_screen_raise(st, SKILL_SWORD));  // 14.998 < 15
    EXPECT_FALSE(skill_screen_raise(st, SKILL_SWORD)); // 15.997 is not below 15
    EXPECT_EQ(player->skill_points, 8);
    EXPECT_TRUE(skill_screen_lower(st, SKILL_SWORD));
    EXPECT_TRUE(skill_screen_lower(st, SKILL_SWORD));
    EXPECT_FALSE(skill_screen_lower(st, SKILL_SWORD)); // nothing invested on this screen
    EXPECT_EQ(s_info[SKILL_SWORD].value, 13000);
    EXPECT_EQ(player->skill_points, 10);
}

// Each half lacks just one requirement: first a modifier without points, then a point without a
// modifier.
TEST_F(skills, NoPointsOrNoModifierRaisesNothing) {
    player->lev = 50;
    s_info[SKILL_AXE].mod = 500;
    skill_screen_state st = skill_screen_open();
    EXPECT_FALSE(skill_screen_raise(st, SKILL_AXE));
    player->skill_points = 1;
    s_info[SKILL_AXE].mod = 0;
    EXPECT_FALSE(skill_screen_raise(st, SKILL_AXE));
}

// An action entry is a percentage of the target's own modifier for each point invested. Two points
// in the sword give the axe 800 * 2 * 50 / 100 = 800, so 1800. The hafted skill would go from 500
// to -1500 and is held at 0.
TEST_F(skills, InfluencesOfInvestedPoints) {
    player->lev = 50;
    player->skill_points = 5;
    s_info[SKILL_SWORD].mod = 1000;
    s_info[SKILL_AXE].mod = 800, s_info[SKILL_AXE].value = 1000;
    s_info[SKILL_HAFTED].mod = 1000, s_info[SKILL_HAFTED].value = 500;
    s_info[SKILL_SWORD].action[SKILL_AXE] = 50;
    s_info[SKILL_SWORD].action[SKILL_HAFTED] = -100;
    skill_screen_state st = skill_screen_open();
    skill_screen_raise(st, SKILL_SWORD);
    skill_screen_raise(st, SKILL_SWORD);
    // The influences are checked only after this call, which works them out from all the points
    // invested so far.
    skill_screen_recompute(st);
    EXPECT_EQ(s_info[SKILL_SWORD].value, 2000);
    EXPECT_EQ(s_info[SKILL_AXE].value, 1000 + 800 * 2 / 2);
    EXPECT_EQ(s_info[SKILL_HAFTED].value, 0); // lowered, never below 0
}

TEST_F(skills, AnExclusivePartnerLosesItsValueAndGetsItsPointsBack) {
    player->lev = 50;
    player->skill_points = 4;
    s_info[SKILL_SWORD].mod = 1000;
    s_info[SKILL_AXE].mod = 1000;
    // 9999 is not a percentage but the mark of an exclusive pair.
    s_info[SKILL_SWORD].action[SKILL_AXE] = 9999;
    skill_screen_state st = skill_screen_open();
    skill_screen_raise(st, SKILL_AXE);
    skill_screen_raise(st, SKILL_AXE);
    skill_screen_recompute(st);
    EXPECT_EQ(s_info[SKILL_AXE].value, 2000);
    skill_screen_raise(st, SKILL_SWORD);
    skill_screen_recompute(st);
    EXPECT_EQ(s_info[SKILL_AXE].value, 0);
    EXPECT_EQ(st.invested[SKILL_AXE], 0);
    // Four points less two for the axe and one for the sword leave 1; the axe's two come back and
    // make 3.
    EXPECT_EQ(player->skill_points, 3);
}

TEST_F(skills, LeavingTheScreenWithoutSavingRestoresEverything) {
    headless_session session;
    player->lev = 50;
    player->skill_points = 3;
    s_info[SKILL_SWORD].mod = 1000;
    s_info[SKILL_SWORD].value = 1000;
    // The sword is the only visible skill; raise it twice, then leave and refuse to save.
    test_keys::type_each(session.backend, "66{Escape}n");
    do_cmd_skill();
    EXPECT_EQ(s_info[SKILL_SWORD].value, 1000);
    EXPECT_EQ(player->skill_points, 3);
    // The second visit starts from the restored values, so one raise that is saved gives 2000 and
    // leaves 2 points. Had the refused visit left something behind, these numbers would differ.
    test_keys::type_each(session.backend, "6{Escape}y");
    do_cmd_skill();
    EXPECT_EQ(s_info[SKILL_SWORD].value, 2000);
    EXPECT_EQ(player->skill_points, 2);
}

TEST_F(skills, TheMiscSkillIsListedButNeverRaised) {
    headless_session session;
    player->lev = 50;
    player->skill_points = 3;
    // The modifier and the points would allow a raise, so only the skill's special treatment can
    // keep it at 0.
    s_info[SKILL_MISC].mod = 1000;
    test_keys::type_each(session.backend, "66{Escape}");
    do_cmd_skill();
    EXPECT_EQ(s_info[SKILL_MISC].value, 0);
    EXPECT_EQ(player->skill_points, 3);
}

TEST_F(skills, TheTreeListsVisibleSkillsInOrderUnderOpenedBranches) {
    s_info[SKILL_COMBAT].mod = 100;
    s_info[SKILL_SWORD].father = SKILL_COMBAT, s_info[SKILL_SWORD].value = 1000;
    s_info[SKILL_AXE].father = SKILL_COMBAT; // no value: not visible
    // Reduces the entries to pairs of skill and depth, which compare and print without further
    // help.
    auto skills_of = [](const std::vector<skill_list_entry>& l) {
        std::vector<std::pair<int, int>> v;
        for (const skill_list_entry& e : l)
            v.push_back({e.skill, e.depth});
        return v;
    };
    // The combat branch is visible through its modifier alone but is still closed, so the sword
    // below it is left out. Passing true lists the children whether or not the branch is open.
    EXPECT_EQ(skills_of(skill_tree_list(false)), (std::vector<std::pair<int, int>>{{SKILL_COMBAT, 0}}));
    EXPECT_EQ(skills_of(skill_tree_list(true)),
              (std::vector<std::pair<int, int>>{{SKILL_COMBAT, 0}, {SKILL_SWORD, 1}}));
    s_info[SKILL_COMBAT].dev = 1;
    EXPECT_EQ(skills_of(skill_tree_list(false)).size(), 2u);
}

// The gains are amounts added to the starting value and modifier, not the results.
struct gain_case {
    u16 mod;
    s32 value, value_gain, mod_gain;
};

TEST_F(skills, TheRandomGainOffersByTheModifier) {
    headless_session session;
    // Small modifiers grow along with the value: 0 gains 300, 200 gains 100 and 450 gains 50,
    // while 500 and 800 stay as they are. The last row starts at 49000 and gains just 1000, which
    // ends it at 50000.
    const gain_case cases[] = {{0, 0, 1000, 300},
                               {450, 0, 450, 50},
                               {500, 0, 1500, 0},
                               {200, 49500, 200, 100},
                               {800, 49000, 1000, 0}};
    for (const gain_case& c : cases) {
        SCOPED_TRACE(c.mod);
        for (int i = 0; i < max_s_idx; i++)
            s_info[i].flags1 = 0;
        // With the flags of all the others cleared, the sword is the only skill on offer and the
        // key "a" must pick it.
        s_info[SKILL_SWORD].flags1 = SKILL_RANDOM_GAIN;
        s_info[SKILL_SWORD].mod = c.mod;
        s_info[SKILL_SWORD].value = c.value;
        test_keys::type_each(session.backend, "a");
        do_get_new_skill();
        EXPECT_EQ(s_info[SKILL_SWORD].value, c.value + c.value_gain);
        EXPECT_EQ(s_info[SKILL_SWORD].mod, c.mod + c.mod_gain);
    }
}

// The sources apply in turn, general, race and class. The value is 1000 + 500 = 1500, then 200
// percent of that, 3000; taking the percentage before the race's share would give 2500. The
// modifier starts at 200 and the class sets it to 700.
TEST_F(skills, StartingSkillsApplyEachSourceByItsMode) {
    s32 base[MAX_SKILLS] = {}, *saved_base = gen_skill_base;
    s16 mods[MAX_SKILLS] = {}, *saved_mod = gen_skill_mod;
    byte basem[MAX_SKILLS] = {}, modm[MAX_SKILLS] = {}, *saved_bm = gen_skill_basem,
         *saved_mm = gen_skill_modm;
    // The general tables are global pointers, here aimed at arrays on this test's stack.
    gen_skill_base = base, gen_skill_mod = mods, gen_skill_basem = basem, gen_skill_modm = modm;
    base[SKILL_SWORD] = 1000, mods[SKILL_SWORD] = 200;
    race_ptr->skill_base[SKILL_SWORD] = 500;                                     // add
    cp_ptr->skill_base[SKILL_SWORD] = 200, cp_ptr->skill_basem[SKILL_SWORD] = 3; // percent
    cp_ptr->skill_mod[SKILL_SWORD] = 700, cp_ptr->skill_modm[SKILL_SWORD] = 2;   // set
    s_info[SKILL_SWORD].flags1 = SKILL_HIDDEN;
    init_start_skills();
    EXPECT_EQ(s_info[SKILL_SWORD].value, 3000);
    EXPECT_EQ(s_info[SKILL_SWORD].mod, 700);
    EXPECT_EQ(s_info[SKILL_SWORD].hidden, 1);
    // The pointers must be back before the arrays go out of scope. The checks above are EXPECT and
    // do not return early, so this line is reached even when one of them fails.
    gen_skill_base = saved_base, gen_skill_mod = saved_mod, gen_skill_basem = saved_bm,
    gen_skill_modm = saved_mm;
}

TEST_F(skills, TheFirstUsableStyleIsTheDefault) {
    default_melee_style();
    // With no usable style at all, mastery is the fallback.
    EXPECT_EQ(player->melee_style, SKILL_MASTERY);
    s_info[SKILL_BEAR].value = 1000;
    default_melee_style();
    EXPECT_EQ(player->melee_style, SKILL_BEAR);
    // This is the style's position in the style list, not its skill index.
    EXPECT_EQ(get_melee_style(), 2);
    s_info[SKILL_HAND].value = 1000;
    s_info[SKILL_HAND].hidden = 1;
    bool usable[MELEE_STYLES];
    // The hand skill has a value but is hidden, so only the bear style counts.
    EXPECT_EQ(get_melee_skills(usable), 1);
    // The smallest value is enough: the order of the styles decides, not which skill is highest.
    s_info[SKILL_MASTERY].value = 1;
    default_melee_style();
    EXPECT_EQ(player->melee_style, SKILL_MASTERY);
}

TEST_F(skills, ThaumaturgyGrantsSpellsAsTheSkillGrows) {
    random_spell_num = 0;
    // Sets the baseline with nothing granted, so the next call sees the growth from there.
    recalc_skills(true);
    s_info[SKILL_THAUMATURGY].value = 1500; // scale 100 gives 3
    // Cleared so that the PU_BONUS checked below can only come from the grant.
    player->update = 0;
    recalc_skills(false);
    EXPECT_EQ(random_spell_num, 3);
    EXPECT_EQ(shown().back(), "You have gained 3 new thaumaturgy spells.");
    EXPECT_TRUE(player->update & PU_BONUS);
    // The value 2000 gives 4 spells in all. Three are already held, so one is granted and the
    // message takes its singular form.
    s_info[SKILL_THAUMATURGY].value = 2000;
    recalc_skills(false);
    EXPECT_EQ(shown().back(), "You have gained one new thaumaturgy spell.");
    // The fixture spells the name "S42", so the search ignores case.
    EXPECT_EQ(find_skill_i("s42"), 42);
    EXPECT_EQ(find_skill_i("nothing"), -1);
}

} // namespace
