// Mimicry on a small room: the borrowed limbs and their turns, invisibility, the cloak of mimicry's
// change of form and back, a change gone wrong, and the travel hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/object_info.h"
#include "magic/mimicry.h"
#include "magic/skill_powers.h"
#include "objects/object_flags.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/shown_messages.h"
#include "support/skill_values.h"
#include "support/spell_level.h"

namespace {

// Casts mimicry through do_cmd_mimic with typed keys and reads the outcome from the player's mimic
// fields, the shown messages and energy_use. The fixture fixes the random stream, supplies a
// script-made table of forms, and undoes the player's changes and the travel hook afterwards. cast
// sets skill, stats and mana before each command, so a test prepares just the cloak, form or flags
// it is about. Outcomes that rest on a draw are checked as ranges or hunted for over a run of
// seeds.
const std::vector<std::string> room = {
    "##########", "#........#", "#...@....#", "#........#", "##########",
};
// FORM_ABOMINATION has to match the 7 that the script function in SetUp returns for that name.
constexpr int FORM_MIST = 2, FORM_ABOMINATION = 7;
constexpr int CLOAK_KIND = 1, CLOAK_KIND_TURNS = 50;

// Members are built in this order and destroyed in reverse, so the session outlives the level and
// the skills.
struct mimicry : testing::Test {
    headless_session session;
    spell_level level{room};
    skill_values skills;
    void SetUp() override {
        shown_start();
        rand_seed_state(9);
        cave_info_add(player->py, player->px, CAVE_SEEN);
        player->lev = 30;
        player->mhp = player->chp = 500;
        player->mimic_flags = 0;
        player->mimic_form = 0;
        player->tim_mimic = 0;
        player->skill_sav = 0;
        level.world.kinds[CLOAK_KIND].pval2 = CLOAK_KIND_TURNS;
        // A form's level is ten times its number, so form 5 has level 50; any other field comes
        // back as an empty string, and any name but the Abomination's as 0.
        exec_lua("function resolve_mimic_name(name) if name == 'Abomination' then return 7 end return 0 end\n"
                 "function get_mimic_info(form, field) if field == 'level' then return form * 10 end return "
                 "'' end");
    }
    void TearDown() override {
        exec_lua("resolve_mimic_name = nil get_mimic_info = nil");
        player->inventory_real[INVEN_OUTER] = object_type{};
        player->mimic_form = 0;
        player->tim_mimic = 0;
        player->mimic_flags = 0;
        // The hook was put in by the mimicry command itself; left behind, it would still answer in
        // later tests.
        del_hook(HOOK_FORBID_TRAVEL, mimic_forbid_travel);
        shown_stop();
    }
    // Mana goes back to 200 and energy_use to 0 on each call, so what is read afterwards is the
    // price of this one cast. The keys must be queued before the command runs, because it reads
    // them.
    void cast(int skill, const std::string& keys) {
        player->msp = player->csp = 200;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_ind[s] = 37;
        skills.set(SKILL_MIMICRY, skill);
        energy_use = 0;
        test_keys::type_each(session.backend, keys);
        do_cmd_mimic();
    }
    // Starts from a blank object so nothing of an earlier cloak remains. pval2 picks the form,
    // while k_idx leads to the kind whose own pval2 holds the base turns.
    void wear_cloak(int form) {
        object_type& o = player->inventory_real[INVEN_OUTER];
        o = object_type{};
        o.k_idx = CLOAK_KIND;
        o.tval = TV_CLOAK;
        o.sval = SV_MIMIC_CLOAK;
        o.pval2 = s16(form);
    }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
    // The upper 16 bits of mimic_flags count the turns and the lower 16 hold the limbs.
    static u32 turns_left() { return player->mimic_flags >> 16; }
};

// A different limb replaces both the bits and the turns, so walls over 100 turns of legs still
// give 51..180. The same limb adds to what is left: 100 turns become 151..280, and 9990 would pass
// 10000 and is held there.
TEST_F(mimicry, limbs_exclude_each_other_and_keep_their_turns) {
    struct limbs_case {
        const char* label;
        u32 bits_before, turns_before;
        const char* keys;
        u32 bits_after;
        const char* said; // null: nothing said
        u32 turns_least, turns_most;
    };
    // At skill 40 a change lasts 51..180 turns.
    const limbs_case cases[] = {
        {"legs from nothing", 0, 0, "c", MIMIC_LEGS, "You mimic a new pair of legs.", 51, 180},
        {"walls over legs", MIMIC_LEGS, 100, "d", MIMIC_WALLS, "You grow an affinity for walls.", 51, 180},
        {"arms over walls", MIMIC_WALLS, 100, "e", MIMIC_ARMS, "You mimic a new pair of arms.", 51, 180},
        {"legs again, silently longer", MIMIC_LEGS, 100, "c", MIMIC_LEGS, nullptr, 151, 280},
        {"never past 10000 turns", MIMIC_ARMS, 9990, "e", MIMIC_ARMS, nullptr, 10000, 10000},
    };
    for (const limbs_case& c : cases) {
        SCOPED_TRACE(c.label);
        shown_clear();
        player->mimic_flags = c.bits_before | (c.turns_before << 16);
        cast(40, c.keys);
        // Comparing the whole lower half also proves that the old limb's bit is gone.
        EXPECT_EQ(player->mimic_flags & 0xFFFF, c.bits_after);
        EXPECT_GE(turns_left(), c.turns_least);
        EXPECT_LE(turns_left(), c.turns_most);
        if (c.said) {
            EXPECT_TRUE(said(c.said));
        } else {
            EXPECT_TRUE(shown().empty());
        }
        EXPECT_EQ(energy_use, 100);
    }
}

// Skill 20 and to_s 4 give 24, and the draw adds 11 to 30, so the turns lie in 35..54.
TEST_F(mimicry, invisibility_for_skill_and_spell_power) {
    player->to_s = 4;
    player->tim_invisible = player->tim_invis = 0;
    cast(20, "b");
    EXPECT_GE(player->tim_invisible, 20 + 4 + 11);
    EXPECT_LE(player->tim_invisible, 20 + 4 + 11 + 19);
    EXPECT_EQ(player->tim_invis, player->tim_invisible);
}

TEST_F(mimicry, the_cloak_changes_the_form_and_back) {
    // Without a cloak the choice still costs the turn and 2 mana.
    cast(20, "a");
    EXPECT_TRUE(said("You are not wearing any cloaks of mimicry."));
    EXPECT_EQ(energy_use, 100);
    EXPECT_EQ(player->csp, 198);

    wear_cloak(FORM_MIST);
    cast(20, "a");
    EXPECT_EQ(player->mimic_form, FORM_MIST);
    EXPECT_EQ(player->tim_mimic, CLOAK_KIND_TURNS + get_skill_scale(SKILL_MIMICRY, 1000));
    EXPECT_EQ(player->mimic_level, 20);

    shown_clear();
    // With a form already on, the same key changes back instead of taking the cloak's form again.
    cast(20, "a");
    EXPECT_TRUE(said("You morph back to your natural form!"));
    EXPECT_EQ(player->mimic_form, 0);
    EXPECT_EQ(player->tim_mimic, 0);
}

TEST_F(mimicry, a_change_gone_wrong_becomes_the_abomination_or_is_wrested_back) {
    // A form of level 50 at skill 10: chance 150 - 30 - 60 = 60.
    wear_cloak(5);
    bool abomination = false, wrested = false;
    for (int seed = 1; seed < 200 && !(abomination && wrested); seed++) {
        rand_seed_state(seed);
        shown_clear();
        // A form left from the last seed would make the cast change back instead of trying the
        // cloak.
        player->mimic_form = 0;
        player->tim_mimic = 0;
        player->skill_sav = 50;
        cast(10, "a");
        if (!said("Your shape-change goes horribly wrong!")) {
            EXPECT_EQ(player->mimic_form, 5);
            continue;
        }
        if (said("You manage to wrest your body back under control.")) {
            wrested = true;
            EXPECT_EQ(player->mimic_form, 0);
        } else {
            abomination = true;
            EXPECT_EQ(player->mimic_form, FORM_ABOMINATION);
            EXPECT_EQ(player->tim_mimic, 30);
        }
    }
    EXPECT_TRUE(abomination);
    EXPECT_TRUE(wrested);
}

// A module without an "Abomination" form once had the body take form 0 or a form outside its table.
TEST_F(mimicry, without_an_abomination_form_the_body_stays) {
    // Replaces the function from SetUp, so that the Abomination's name too resolves to 0, no form.
    exec_lua("function resolve_mimic_name(name) return 0 end");
    wear_cloak(5);
    bool wrong = false;
    for (int seed = 1; seed < 100 && !wrong; seed++) {
        rand_seed_state(seed);
        shown_clear();
        player->mimic_form = 0;
        player->tim_mimic = 0;
        cast(10, "a");
        wrong = said("Your shape-change goes horribly wrong!");
    }
    // Unless some seed went wrong, the checks below would prove nothing.
    ASSERT_TRUE(wrong);
    EXPECT_EQ(player->mimic_form, 0);
    EXPECT_EQ(player->tim_mimic, 0);
}

TEST_F(mimicry, an_uneasy_change_asks_first) {
    wear_cloak(9); // level 90: chance 270 - 30 - 60, held to 95
    // The "a" picks the cloak and the "n" turns down the question that follows the warning.
    cast(10, "an");
    EXPECT_TRUE(said("You feel uneasy with this shape-change."));
    EXPECT_EQ(player->mimic_form, 0);
    EXPECT_FALSE(said("Your shape-change goes horribly wrong!"));
}

// Three times the form's level, less three times the skill, less 60, plus a share for stun. Form 5
// at skill 50 gives 150 - 150 - 60, raised to 2; form 9 at skill 0 gives 270 - 60 + 25, held to
// 95.
TEST_F(mimicry, the_cloak_chance) {
    struct chance_case {
        int form, skill, stun, want;
    };
    // Form level = form × 10; the dexterity index 37 takes 60 off.
    const chance_case cases[] = {
        {5, 10, 0, 150 - 30 - 60}, {5, 50, 0, 2}, {5, 10, 5, 60 + 15}, {5, 10, 80, 60 + 25}, {9, 0, 80, 95},
    };
    for (const chance_case& c : cases) {
        SCOPED_TRACE(c.form * 1000 + c.skill);
        skills.set(SKILL_MIMICRY, c.skill);
        player->stat_ind[A_DEX] = 37;
        player->stun = s16(c.stun);
        EXPECT_EQ(mimic_cloak_chance(c.form), c.want);
    }
    // TearDown does not reset stun, so it is cleared here.
    player->stun = 0;
}

// Legs or arms forbid travel while turns remain; the legs bit with 0 turns does not, nor do walls.
TEST_F(mimicry, extra_arms_or_legs_forbid_travel) {
    cast(40, "{Escape}"); // the first use of mimicry puts the hook in place
    struct travel_case {
        u32 bits, turns;
        bool forbidden;
    };
    const travel_case cases[] = {{MIMIC_LEGS, 10, true},
                                 {MIMIC_ARMS, 10, true},
                                 {MIMIC_WALLS, 10, false},
                                 {MIMIC_LEGS, 0, false},
                                 {0, 0, false}};
    for (const travel_case& c : cases) {
        SCOPED_TRACE(c.bits * 100 + c.turns);
        shown_clear();
        player->mimic_flags = c.bits | (c.turns << 16);
        EXPECT_EQ(process_hooks(HOOK_FORBID_TRAVEL, "()"), c.forbidden);
        EXPECT_EQ(said("You had best not travel with your extra limbs."), c.forbidden);
    }
}

} // namespace
