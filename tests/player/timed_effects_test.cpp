// The timed states: every family member's messages, bits and clamping as a table, then the setters with
// grades and side effects.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/player_turn.h"
#include "player/running.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/race_flags.h"
#include "player/timed_effects.h"
#include "support/cave_fixture.h"
#include "support/shown_messages.h"

namespace {

// Checks the setters of the player's timed states by calling them directly and reading the
// counters, return values and messages. States that follow one common rule are rows of family(),
// and a single test walks each of them through start, change, clamp and end. Setters with grades,
// extra values or side effects have tests of their own. A setter returns true when the change is
// noticed, which is not the same as showing a message. SetUp wipes the player record and turns
// disturbance off, and TearDown also clears the two globals that lie outside that record.
struct timed_effects : testing::Test {
    cave_fixture cave;
    void SetUp() override {
        shown_start();
        player_record_wipe();
        player->lev = 10;
        disturb_state = FALSE;
    }
    void TearDown() override {
        // One test points this at a race on its own stack, which is gone by now.
        race_ptr = nullptr;
        player_record_wipe();
        // This counter is a global of its own, so wiping the player record does not reach it.
        no_breeds = 0;
        shown_stop();
    }
};

// One state of the common rule. Rows whose setter takes more than the duration wrap it in a lambda
// with fixed extra arguments, so the test can call them all alike.
struct family_case {
    const char* name;
    std::function<bool(int)> set;
    // Reads the counter back as an int, whatever the width of its field.
    std::function<int()> counter;
    const char* gain;
    const char* loss;
    // The exact contents expected in the player's three work words after the start; they are
    // compared only when pending is false.
    u32 update, redraw, window;
    // True for setters that carry out the requested work at once. The words may already be used up
    // when the setter returns, so the test does not look at them.
    bool pending;
};

// The lambda reads through the global player at each call, so it sees the current value and not
// the one from when the table was built. The argument has to be a plain member name of the player
// record.
#define COUNTER(field) [] { return int(player->field); }

// The table is built at the first call and kept, so the returned reference stays valid.
const std::vector<family_case>& family() {
    static const std::vector<family_case> cases = {
        {"project", [](int v) { return set_project(v, 1, 2, 3, 4); }, COUNTER(tim_project), "Your weapon starts glowing.", "Your weapon stops glowing.", PU_BONUS, 0, 0, false},
        {"roots", [](int v) { return set_roots(v, 5, 6); }, COUNTER(tim_roots), "Roots dive into the floor from your feet.", "The roots of your feet suddenly vanish.", PU_BONUS, 0, 0, false},
        {"magic breath", [](int v) { return set_tim_breath(v, true); }, COUNTER(tim_magic_breath), "Air seems to fill your lungs without breathing.", "You need to breathe again.", PU_BONUS, 0, 0, false},
        {"water breath", [](int v) { return set_tim_breath(v, false); }, COUNTER(tim_water_breath), "Water seems to fill your lungs.", "The water filling your lungs evaporates.", PU_BONUS, 0, 0, false},
        {"absorb soul", set_absorb_soul, COUNTER(tim_absorb_soul), "You start absorbing souls of your foes.", "You stop absorbing souls of dead foes.", PU_BONUS, 0, 0, false},
        {"disrupt shield", set_disrupt_shield, COUNTER(disrupt_shield), "You feel invulnerable.", "You are more vulnerable.", PU_BONUS, 0, 0, false},
        {"prob travel", set_prob_travel, COUNTER(prob_travel), "You feel instable.", "You are more stable.", PU_BONUS, 0, 0, false},
        {"invis", [](int v) { return set_invis(v, 7); }, COUNTER(tim_invisible), "You feel your body fade away.", "You are no longer invisible.", PU_BONUS, 0, 0, false},
        {"poison", set_poison, COUNTER(tim_poison), "Your hands are dripping with venom.", "The venom source dries out.", PU_BONUS, 0, 0, false},
        {"no breeders", set_no_breeders, [] { return int(no_breeds); }, "You feel an anti-sexual aura.", "You no longer feel an anti-sexual aura.", PU_BONUS, 0, 0, false},
        {"deadly", set_tim_deadly, COUNTER(tim_deadly), "You feel extremely accurate.", "You are suddenly much less accurate.", PU_BONUS, 0, 0, false},
        {"ffall", set_tim_ffall, COUNTER(tim_ffall), "You feel very light.", "You are suddenly heavier.", PU_BONUS, 0, 0, false},
        {"fly", set_tim_fly, COUNTER(tim_fly), "You feel able to reach the clouds.", "You are suddenly a lot heavier.", PU_BONUS, 0, 0, false},
        {"meditation", set_meditation, COUNTER(meditation), "You start meditating on yourself...", "You stop your self meditation.", PU_BONUS | PU_MANA, 0, 0, false},
        {"reflect", set_tim_reflect, COUNTER(tim_reflect), "You start reflecting the world around you.", "You stop reflecting.", PU_BONUS, 0, 0, false},
        {"res time", set_tim_res_time, COUNTER(tim_res_time), "You are now protected against the space-time distortions.", "You are no longer protected against the space-time distortions.", PU_BONUS, 0, 0, false},
        {"fire aura", set_tim_fire_aura, COUNTER(tim_fire_aura), "You are enveloped in flames.", "You are no longer enveloped in flames.", PU_BONUS, 0, 0, false},
        {"strike", set_strike, COUNTER(strike), "You feel very accurate.", "You are no longer very accurate.", PU_BONUS, 0, 0, false},
        {"oppose ld", set_oppose_ld, COUNTER(oppose_ld), "You feel protected against the light's fluctuation.", "You are no longer protected against the light's fluctuation.", PU_BONUS, 0, 0, false},
        {"oppose cc", set_oppose_cc, COUNTER(oppose_cc), "You feel protected against raw chaos.", "You are no longer protected against chaos.", PU_BONUS, 0, 0, false},
        {"oppose ss", set_oppose_ss, COUNTER(oppose_ss), "You feel protected against the ravages of sound and shards.", "You are no longer protected against the ravages of sound and shards.", PU_BONUS, 0, 0, false},
        {"oppose nex", set_oppose_nex, COUNTER(oppose_nex), "You feel protected against the strange forces of nexus.", "You are no longer protected against the strange forces of nexus.", PU_BONUS, 0, 0, false},
        {"blind", set_blind, COUNTER(blind), "You are blind!", "You can see again.", 0, 0, 0, true},
        {"lite", set_lite, COUNTER(tim_lite), "You suddenly seem brighter!", "You are no longer bright.", 0, 0, 0, true},
        {"confused", set_confused, COUNTER(confused), "You are confused!", "You feel less confused now.", 0, 0, 0, true},
        {"poisoned", set_poisoned, COUNTER(poisoned), "You are poisoned!", "You are no longer poisoned.", 0, 0, 0, true},
        {"afraid", set_afraid, COUNTER(afraid), "You are terrified!", "You feel bolder now.", 0, 0, 0, true},
        {"paralyzed", set_paralyzed, COUNTER(paralyzed), "You are paralyzed!", "You can move again.", 0, 0, 0, true},
        {"image", set_image, COUNTER(image), "Oh, wow! Everything looks so cosmic now!", "You can see clearly again.", 0, 0, 0, true},
        {"light speed", set_light_speed, COUNTER(lightspeed), "You feel as if time has stopped!", "You feel time returning to its normal rate.", 0, 0, 0, true},
        {"fast", [](int v) { return set_fast(v, 10); }, COUNTER(fast), "You feel yourself moving faster!", "You feel yourself slow down.", 0, 0, 0, true},
        {"slow", set_slow, COUNTER(slow), "You feel yourself moving slower!", "You feel yourself speed up.", 0, 0, 0, true},
        {"shield", [](int v) { return set_shield(v, 20, 1, 2, 3); }, COUNTER(shield), "A mystic shield forms around your body!", "Your mystic shield crumbles away.", 0, 0, 0, true},
        {"blessed", set_blessed, COUNTER(blessed), "You feel righteous!", "The prayer has expired.", 0, 0, 0, true},
        {"hero", set_hero, COUNTER(hero), "You feel like a hero!", "The heroism wears off.", 0, 0, 0, true},
        {"holy", set_holy, COUNTER(holy), "You feel a holy aura around you!", "The holy aura vanishes.", 0, 0, 0, true},
        {"walk water", set_walk_water, COUNTER(walk_water), "You feel strangely insubmersible!", "You are no longer insubmersible.", 0, 0, 0, true},
        {"shero", set_shero, COUNTER(shero), "You feel like a killing machine!", "You feel less Berserk.", 0, 0, 0, true},
        {"protevil", set_protevil, COUNTER(protevil), "You feel safe from evil!", "You no longer feel safe from evil.", 0, 0, 0, true},
        {"protgood", set_protgood, COUNTER(protgood), "You feel safe from good!", "You no longer feel safe from good.", 0, 0, 0, true},
        {"protundead", set_protundead, COUNTER(protundead), "You feel safe from undead!", "You no longer feel safe from undead.", 0, 0, 0, true},
        {"shadow", set_shadow, COUNTER(tim_wraith), "You leave the physical world and turn into a wraith-being!", "You feel opaque.", 0, 0, 0, true},
        {"invuln", set_invuln, COUNTER(invuln), "Invulnerability!", "The invulnerability wears off.", 0, 0, 0, true},
        {"esp", set_tim_esp, COUNTER(tim_esp), "You feel your consciousness expand!", "Your consciousness contracts again.", 0, 0, 0, true},
        {"thunder", [](int v) { return set_tim_thunder(v, 2, 3); }, COUNTER(tim_thunder), "The air around you charges with lightning!", "The air around you discharges.", 0, 0, 0, true},
        {"see invisible", set_tim_invis, COUNTER(tim_invis), "Your eyes feel very sensitive!", "Your eyes feel less sensitive.", 0, 0, 0, true},
        {"infra", set_tim_infra, COUNTER(tim_infra), "Your eyes begin to tingle!", "Your eyes stop tingling.", 0, 0, 0, true},
        {"mental barrier", set_mental_barrier, COUNTER(tim_mental_barrier), "Your mind grows stronger!", "Your mind is no longer especially strong.", 0, 0, 0, true},
        {"oppose acid", set_oppose_acid, COUNTER(oppose_acid), "You feel resistant to acid!", "You feel less resistant to acid.", 0, 0, 0, true},
        {"oppose elec", set_oppose_elec, COUNTER(oppose_elec), "You feel resistant to electricity!", "You feel less resistant to electricity.", 0, 0, 0, true},
        {"oppose fire", set_oppose_fire, COUNTER(oppose_fire), "You feel resistant to fire!", "You feel less resistant to fire.", 0, 0, 0, true},
        {"oppose cold", set_oppose_cold, COUNTER(oppose_cold), "You feel resistant to cold!", "You feel less resistant to cold.", 0, 0, 0, true},
        {"oppose pois", set_oppose_pois, COUNTER(oppose_pois), "You feel resistant to poison!", "You feel less resistant to poison.", 0, 0, 0, true},
        {"regen", [](int v) { return set_tim_regen(v, 9); }, COUNTER(tim_regen), "Your body regeneration abilities greatly increase!", "Your body regeneration abilities becomes normal again.", 0, 0, 0, true},
    };
    return cases;
}

// Start, hold, clamp and end of every family member: the messages, what is noticed, and the work asked
// for (done at once for the pending ones, left in the words for the others).
TEST_F(timed_effects, the_family_rule_for_every_member) {
    for (const family_case& c : family()) {
        SCOPED_TRACE(c.name);
        // The words collect bits from call to call, so what the previous member left must go
        // before this one's are compared exactly.
        player->update = player->redraw = player->window = 0;
        shown_clear();
        // The counter is 0 here, because each member is brought back to 0 at the end of its round.
        EXPECT_TRUE(c.set(5));
        EXPECT_EQ(shown(), std::vector<std::string>{c.gain});
        EXPECT_EQ(c.counter(), 5);
        if (!c.pending) {
            EXPECT_EQ(player->update, c.update);
            EXPECT_EQ(player->redraw, c.redraw);
            EXPECT_EQ(player->window, c.window);
        }

        shown_clear();
        // A lower value replaces the running one: the counter goes from 5 to 3, neither added to
        // nor kept at the larger. Since the state was already on, nothing is noticed.
        EXPECT_FALSE(c.set(3)) << "a running state changes silently";
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(c.counter(), 3);

        // Values above 10000 are cut to 10000. The state is still running, so this too returns
        // false.
        EXPECT_FALSE(c.set(25000));
        EXPECT_EQ(c.counter(), 10000);

        shown_clear();
        // The value is raised to 0 before it is stored, so -3 ends the state with its message just
        // as 0 would.
        EXPECT_TRUE(c.set(-3)) << "a negative value ends the state";
        EXPECT_EQ(shown(), std::vector<std::string>{c.loss});
        EXPECT_EQ(c.counter(), 0);

        shown_clear();
        // Ending a state that is not running does nothing: no message, and nothing noticed.
        EXPECT_FALSE(c.set(0));
        EXPECT_TRUE(shown().empty());
    }
}

TEST_F(timed_effects, extra_values_are_stored_beside_the_counter) {
    set_fast(20, 10);
    EXPECT_EQ(player->fast_speed, 10);
    // The speed is passed as 10 again, yet 0 is stored, since the duration of 0 decides.
    set_fast(0, 10);
    EXPECT_EQ(player->fast_speed, 0) << "an ended haste keeps no speed";
    set_shield(10, 30, 1, 2, 3);
    EXPECT_EQ(player->shield_power, 30);
    EXPECT_EQ(player->shield_opt3, 3);
    // The same rule for the shield: the power of 30 in the call is dropped because the duration is
    // 0.
    set_shield(0, 30, 1, 2, 3);
    EXPECT_EQ(player->shield_power, 0);
    set_tim_thunder(5, 4, 6);
    EXPECT_EQ(player->tim_thunder_p1, 4);
    EXPECT_EQ(player->tim_thunder_p2, 6);
    // The first value after the duration is stored as the gf and the last as the flag; different
    // numbers show up any mix-up of the order.
    set_project(5, 11, 12, 13, 14);
    EXPECT_EQ(player->tim_project_gf, 11);
    EXPECT_EQ(player->tim_project_flag, 14);
}

// Stun falls into grades, and a change is noticed only when the grade changes. From 60 to 55 stays
// in the heavy grade and returns false. From 60 to 40 drops a grade, which is noticed but not
// told. Only a rise or the complete end has a message.
TEST_F(timed_effects, stun_grades) {
    struct stun_case {
        int from, to;
        bool noticed;
        const char* first_message; // nullptr: none
    } cases[] = {
        {0, 10, true, "You have been stunned."},
        {10, 60, true, "You have been heavily stunned."},
        {0, 101, true, "You have been knocked out."},
        {60, 55, false, nullptr},
        {60, 40, true, nullptr},
        {40, 0, true, "You are no longer stunned."},
        {0, 0, false, nullptr},
    };
    for (const stun_case& c : cases) {
        // Written directly, not through the setter, so each row starts from its own value without
        // messages or other effects.
        player->stun = s16(c.from);
        shown_clear();
        EXPECT_EQ(set_stun(c.to), c.noticed) << c.from << " to " << c.to;
        EXPECT_EQ(player->stun, c.to);
        std::vector<std::string> said = shown();
        if (c.first_message) {
            // Stops the test here, since reading the first element of an empty list would be
            // undefined.
            ASSERT_FALSE(said.empty());
            // Only the first message is compared, as a change of grade may be followed by others.
            EXPECT_EQ(said[0], c.first_message);
        } else {
            // The text after << is evaluated only when the check fails, and then the list has a
            // first element.
            EXPECT_TRUE(said.empty()) << said[0];
        }
    }
}

TEST_F(timed_effects, a_race_without_stun_or_cuts) {
    player_race hardy{};
    hardy.flags1 = PR1_NO_STUN | PR1_NO_CUT;
    // The setters look at the race through this global; TearDown clears it once the local record
    // is gone.
    race_ptr = &hardy;
    player->stun = 30;
    // For this race the requested 80 is treated as 0. The stun of 30 therefore ends, and that is a
    // noticed change.
    EXPECT_TRUE(set_stun(80)) << "an existing stun ends";
    EXPECT_EQ(player->stun, 0);
    // There was no cut before, so treating 300 as 0 changes nothing and returns false.
    EXPECT_FALSE(set_cut(300));
    EXPECT_EQ(player->cut, 0);
}

// Follows the stun rule with seven grades. A jump over several grades, such as 0 to 150, names
// only the grade reached. From 30 to 40 stays within the bad cut and returns false, while 30 to 20
// is noticed without a message.
TEST_F(timed_effects, cut_grades) {
    struct cut_case {
        int from, to;
        bool noticed;
        const char* first_message;
    } cases[] = {
        {0, 5, true, "You have been given a graze."},
        {5, 20, true, "You have been given a light cut."},
        {20, 30, true, "You have been given a bad cut."},
        {30, 60, true, "You have been given a nasty cut."},
        {0, 150, true, "You have been given a severe cut."},
        {0, 500, true, "You have been given a deep gash."},
        {0, 1500, true, "You have been given a mortal wound."},
        {30, 40, false, nullptr},
        {30, 20, true, nullptr},
        {20, 0, true, "You are no longer bleeding."},
    };
    for (const cut_case& c : cases) {
        player->cut = s16(c.from);
        shown_clear();
        EXPECT_EQ(set_cut(c.to), c.noticed) << c.from << " to " << c.to;
        // The counter takes the new value even when the change goes unnoticed.
        EXPECT_EQ(player->cut, c.to);
        std::vector<std::string> said = shown();
        if (c.first_message) {
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said[0], c.first_message);
        } else {
            EXPECT_TRUE(said.empty()) << said[0];
        }
    }
}

// Unlike stun and cuts, food speaks when the grade changes in either direction, with different
// words for each. Reaching 1500 from 3000 says "getting hungry", but reaching it from 900 says
// "still hungry". From 3000 to 4000 stays in one grade, so nothing is said or noticed.
TEST_F(timed_effects, food_grades) {
    struct food_case {
        int from, to;
        const char* said; // nullptr: the grade is the same, nothing noticed
    } cases[] = {
        {600, 400, "You are getting faint from hunger!"},
        {1500, 900, "You are getting weak from hunger!"},
        {3000, 1500, "You are getting hungry."},
        {12000, 9000, "You are no longer full."},
        {16000, 14000, "You are no longer gorged."},
        {400, 700, "You are still weak."},
        {900, 1500, "You are still hungry."},
        {1500, 3000, "You are no longer hungry."},
        {9000, 12000, "You are full!"},
        {12000, 16000, "You have gorged yourself!"},
        {3000, 4000, nullptr},
    };
    for (const food_case& c : cases) {
        player->food = s16(c.from);
        shown_clear();
        // One field covers both expectations: a row with a message must return true, and a row
        // without one false.
        EXPECT_EQ(set_food(c.to), c.said != nullptr) << c.from << " to " << c.to;
        EXPECT_EQ(player->food, c.to);
        if (c.said) EXPECT_EQ(shown(), std::vector<std::string>{c.said});
        else EXPECT_TRUE(shown().empty());
    }
    // Food has its own ceiling of 20000, twice that of the common rule, and like the others it
    // does not go below 0.
    set_food(25000);
    EXPECT_EQ(player->food, 20000);
    set_food(-5);
    EXPECT_EQ(player->food, 0);
}

TEST_F(timed_effects, a_rush_ends_in_paralysis_and_slowness) {
    player->lev = 1;
    // Written directly, so that the rush is running without the states its start would bring, and
    // the call below shows the end alone.
    player->tim_rush = 5;
    EXPECT_TRUE(set_rush(0));
    EXPECT_EQ(player->tim_rush, 0);
    // At level 1 the end costs 49 turns of paralysis and twice that, 98, of slowness.
    EXPECT_EQ(player->paralyzed, 49);
    EXPECT_EQ(player->slow, 98);

    // Clears the paralysis and slowness of the first half, so that the start is seen on a clean
    // record. The level is set again after the wipe.
    player_record_wipe();
    player->lev = 1;
    EXPECT_TRUE(set_rush(10));
    EXPECT_EQ(player->tim_rush, 10);
    // The start hands its own duration of 10 on to the heroism, deadly, strike and haste states.
    EXPECT_EQ(player->hero, 10);
    EXPECT_EQ(player->tim_deadly, 10);
    EXPECT_EQ(player->strike, 10);
    EXPECT_EQ(player->fast, 10) << "at level 1 the rush hastes rather than stopping time";
    EXPECT_EQ(player->fast_speed, 10);
}

TEST_F(timed_effects, a_mimic_form_starts_once_and_ends) {
    EXPECT_TRUE(set_mimic(10, 3, 7));
    EXPECT_EQ(player->mimic_form, 3);
    // The second call returns false and keeps form 3, but its other values are not ignored: the
    // level checked below has become 8.
    EXPECT_FALSE(set_mimic(9, 4, 8)) << "a running form is not replaced";
    EXPECT_EQ(player->mimic_form, 3);
    EXPECT_EQ(player->mimic_level, 8);
    // Duration 0 ends the form, whatever form number is passed along with it.
    EXPECT_TRUE(set_mimic(0, 3, 0));
    EXPECT_EQ(player->mimic_form, 0);
    // This setter leaves its work in the words for later, unlike the pending members of the
    // family. The words are not cleared in this test, so they gather the bits of all three calls.
    EXPECT_TRUE(player->update & PU_BODY);
    EXPECT_TRUE(player->redraw & PR_TITLE);
}

// A parasite that is not born dies inside the player; no monster can be placed yet, so the birth draws
// and places nothing.
TEST_F(timed_effects, a_parasite_is_born_or_dies) {
    // The second argument is the race index of the parasite, kept beside the countdown.
    EXPECT_TRUE(set_parasite(5, 3));
    EXPECT_EQ(player->parasite_r_idx, 3);
    EXPECT_EQ(shown(), std::vector<std::string>{"You feel something growing in you."});
    shown_clear();
    // The message of the end is not compared; the return value and the counter hold for a birth
    // and for a death alike.
    EXPECT_TRUE(set_parasite(0, 3));
    EXPECT_EQ(player->parasite, 0);
}

TEST_F(timed_effects, the_family_disturbs_when_the_option_asks) {
    disturb_state = TRUE;
    // Resting serves as the probe: a disturbance sets it to 0, so a value still at 10 means that
    // none happened.
    resting = 10;
    set_blind(5);
    EXPECT_EQ(resting, 0);
    resting = 10;
    // From 5 to 4 the player stays blind, so the option has nothing to act on.
    set_blind(4);
    EXPECT_EQ(resting, 10) << "nothing noticed, nothing interrupted";
    // A global outside the player record, which TearDown does not reset.
    resting = 0;
}

} // namespace
