// Casting thaumaturgy spells on a small room: the batch and spell choosers from key scripts (Enter,
// renaming, commenting), each shape's projection, the refusals and the failure with its sanity text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "magic/projection.h"
#include "magic/projection_path.h"
#include "magic/random_spells.h"
#include "magic/skill_powers.h"
#include "magic/thaumaturgy.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/skill_values.h"
#include "support/spell_level.h"
#include "support/temp_lib.h"

namespace {

// The '@' marks row 2, column 5, and must stay in step with PY and PX below, from which the
// expected targets are worked out.
const std::vector<std::string> room = {
    "####################", "#..................#", "#....@.............#",
    "#..................#", "#..................#", "####################",
};
constexpr int PY = 2, PX = 5;

// Builds a spell that affects grids, items and monsters, with the given shape flag added. Level 1
// keeps it easy to cast, and untried starts at 1 so that a test can see the cast clear it. The
// name is made last because it is drawn from the other fields: a blast with GF_KILL_WALL becomes
// "Blast - wall destruction".
random_spell_type spell(u32 shape, int radius, int effect, int count, int sides, int mana) {
    random_spell_type s{};
    s.flags = PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL | shape;
    s.radius = byte(radius);
    s.effect = byte(effect);
    s.dice_count = byte(count);
    s.dice_sides = byte(sides);
    s.mana = s16(mana);
    s.level = 1;
    s.untried = 1;
    random_spell_name(&s);
    return s;
}

// Gives each test a headless session for its keys, the small room, and a player who is able to
// cast: good stats, skill 50, full sanity and no spells learnt yet. The fixed seed makes success
// and damage repeat from run to run. A test learns its spells, then casts them through scripted
// keys and looks at mana, energy and messages.
struct thaumaturgy : testing::Test {
    headless_session session;
    spell_level level{room};
    skill_values skills;
    void SetUp() override {
        shown_start();
        rand_seed_state(3);
        delay_factor = 0;
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        player->mhp = player->chp = 500;
        player->msane = player->csane = 100;
        random_spell_num = 0;
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_ind[s] = 37;
        skills.set(SKILL_THAUMATURGY, 50);
    }
    void TearDown() override {
        random_spell_num = 0;
        shown_stop();
    }
    // Spells go in at the end of the list, so the order of learning decides the letter that picks
    // them: the first is a, the second b.
    void learn(const random_spell_type& s) { random_spells[random_spell_num++] = s; }
    // Runs the command on a key script. Mana is refilled each time, so the cost shows as 200 less
    // what is left, and energy_use is cleared, so 100 afterwards means this cast used a turn. The
    // keys are queued first because the command reads them while it runs.
    void cast(const std::string& keys, int csp = 200) {
        player->csp = s16(csp);
        energy_use = 0;
        test_keys::type_each(session.backend, keys);
        do_cmd_thaumaturgy();
    }
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
};

TEST_F(thaumaturgy, each_shape_projects_at_its_target) {
    struct shape_case {
        const char* label;
        random_spell_type s;
        const char* keys;
        int calls, rad, y, x;
        u32 added;
    };
    // In the keys, Return takes the only batch, a takes the spell and 6 aims east. The blast has
    // no 6, as it asks for no direction.
    const shape_case cases[] = {
        {"a bolt goes next to the player and on", spell(PROJECT_STOP, 0, GF_FIRE, 2, 6, 5), "{Return}a6", 1,
         0, PY, PX + 1, PROJECT_THRU},
        {"a beam too", spell(PROJECT_BEAM, 0, GF_COLD, 2, 6, 5), "{Return}a6", 1, 0, PY, PX + 1,
         PROJECT_THRU},
        {"a ball is aimed", spell(PROJECT_STOP, 3, GF_ACID, 9, 1, 5), "{Return}a6", 1, 3, PY, PX + 1,
         PROJECT_THRU},
        {"a blast is centred on the player", spell(PROJECT_BLAST, 4, GF_KILL_WALL, 2, 6, 5), "{Return}a", 1,
         4, PY, PX, 0},
    };
    for (const shape_case& c : cases) {
        SCOPED_TRACE(c.label);
        // The list is emptied so that a always means this row's spell.
        random_spell_num = 0;
        learn(c.s);
        // A new recorder for each row starts its list of calls from nothing.
        projection_recorder rec(projection_seam::spells);
        cast(c.keys);
        // This one must stop the test on failure, as the next line reads the first call.
        ASSERT_EQ(int(rec.calls.size()), c.calls);
        const recorded_projection& r = rec.calls[0];
        EXPECT_EQ(r.rad, c.rad);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.typ, c.s.effect);
        EXPECT_EQ(r.flg, c.s.flags | c.added);
        // Dice give at least their count and at most count times sides: 2d6 allows 2 to 12, while
        // the ball's 9d1 must be exactly 9.
        EXPECT_GE(r.dam, c.s.dice_count);
        EXPECT_LE(r.dam, c.s.dice_count * c.s.dice_sides);
        EXPECT_EQ(energy_use, 100);
        EXPECT_EQ(player->csp, 200 - c.s.mana);
        EXPECT_FALSE(random_spells[0].untried);
    }
}

TEST_F(thaumaturgy, batches_and_enter) {
    // Mana costs run from 1 to 11, so the mana spent tells which spell was picked.
    for (int i = 0; i < 11; i++)
        learn(spell(PROJECT_BLAST, 1, GF_KILL_WALL, 1, 1, i + 1));
    projection_recorder rec(projection_seam::spells);
    // Enter picks no batch of two, and no spell of a batch of ten; the second batch holds one spell.
    cast("{Return}b{Return}");
    EXPECT_EQ(rec.calls.size(), 1u);
    EXPECT_EQ(player->csp, 200 - 11);
    random_spell_num = 10;
    // Ten spells make one batch, so the first Return takes it. The second is ignored among ten
    // spells, and c casts the third, which costs 3.
    cast("{Return}{Return}c");
    EXPECT_EQ(rec.calls.size(), 2u);
    EXPECT_EQ(player->csp, 200 - 3);
}

TEST_F(thaumaturgy, renaming_and_commenting_take_only_letters_of_the_batch) {
    learn(spell(PROJECT_BLAST, 1, GF_KILL_WALL, 1, 1, 1));
    learn(spell(PROJECT_BLAST, 1, GF_KILL_WALL, 1, 1, 1));
    projection_recorder rec(projection_seam::spells);
    // After the batch is chosen, / renames and - comments. The letter c is outside a batch of two
    // and changes nothing; b is then renamed, a gets a comment, and Escape leaves without casting.
    cast("{Return}/c/bStorm{Return}-aNote{Return}{Escape}");
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_EQ(energy_use, 0);
    EXPECT_STREQ(random_spells[1].name, "Storm");
    EXPECT_STREQ(random_spells[0].damage_text, "Note");
    EXPECT_STREQ(random_spells[0].name, "Blast - wall destruction");
}

TEST_F(thaumaturgy, refusals_cost_nothing) {
    struct refusal_case {
        const char* label;
        void (*arrange)();
        const char* message;
        const char* keys; // only what the command reads before it refuses
    };
    const refusal_case cases[] = {
        {"anti-magic field", [] { player->antimagic = 1; },
         "Your anti-magic field disrupts any magic attempts.", ""},
        {"confused", [] { player->confused = 5; }, "You can't use your powers while confused!", ""},
        {"no spells", [] { random_spell_num = 0; }, "There are no spells you can cast.", ""},
        {"too little mana", [] { player->csp = 3; }, "You do not have enough mana.", "{Return}a"},
    };
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.label);
        random_spell_num = 0;
        learn(spell(PROJECT_BLAST, 1, GF_KILL_WALL, 1, 1, 9));
        player->antimagic = 0;
        player->confused = 0;
        shown_clear();
        player->csp = 200;
        // Runs after the ordinary state is restored, so that the row's own condition is the single
        // one in the way.
        c.arrange();
        energy_use = 0;
        // Read after arrange, because the last row lowers the mana itself, to 3 for a spell that
        // costs 9.
        const int csp = player->csp;
        test_keys::type_each(session.backend, c.keys);
        do_cmd_thaumaturgy();
        EXPECT_TRUE(said(c.message));
        EXPECT_EQ(energy_use, 0);
        EXPECT_EQ(player->csp, csp);
    }
    player->antimagic = 0;
    player->confused = 0;
}

TEST_F(thaumaturgy, a_cancelled_aim_has_spent_the_mana) {
    learn(spell(PROJECT_STOP, 0, GF_FIRE, 2, 6, 7));
    projection_recorder rec(projection_seam::spells);
    cast("{Return}a{Escape}");
    EXPECT_TRUE(rec.calls.empty());
    // The mana goes before the direction is asked for, so Escape at the aim does not bring the 7
    // points back.
    EXPECT_EQ(player->csp, 200 - 7);
}

TEST_F(thaumaturgy, failure_text_depends_on_the_sanity_lost) {
    // The clouds come from the module's sfail.txt: its own copy, not whichever the last test pointed at.
    temp_lib lib;
    skills.set(SKILL_THAUMATURGY, 0);
    learn(spell(PROJECT_BLAST, 1, GF_KILL_WALL, 1, 1, 1));
    // Level 50 against a skill of 0 makes most casts fail, which this test needs.
    random_spells[0].level = 50;
    struct sanity_case {
        const char* label;
        int msane, csane;
        bool cloud;
    };
    // A player with no sanity at all once divided by zero here.
    const sanity_case cases[] = {
        {"full sanity never clouds", 100, 100, false},
        {"no sanity to lose", 0, 0, false},
        {"all sanity lost always clouds", 100, 0, true},
    };
    for (const sanity_case& c : cases) {
        SCOPED_TRACE(c.label);
        player->msane = s16(c.msane);
        player->csane = s16(c.csane);
        int failures = 0;
        for (int i = 0; i < 20; i++) {
            shown_clear();
            cast("{Return}a");
            bool clouded = false;
            // Only the start is compared, as the rest of the line comes from the text file and
            // varies.
            for (const std::string& line : shown())
                clouded = clouded || line.rfind("A cloud of ", 0) == 0;
            const bool plain = said("You failed to get the spell off!");
            // Neither text means that the spell worked, which says nothing about failures.
            if (!clouded && !plain) continue;
            failures++;
            EXPECT_EQ(clouded, c.cloud);
            EXPECT_EQ(energy_use, 100);
            // A failed cast still costs its 1 point of mana, as well as the full turn checked
            // above.
            EXPECT_EQ(player->csp, 199);
        }
        // Without this, a row in which no cast failed would pass with nothing checked.
        EXPECT_GT(failures, 10);
    }
}

} // namespace
