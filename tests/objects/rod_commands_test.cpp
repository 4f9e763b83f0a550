// Zapping rods and attaching tips: mana, directions, the body's flags and each tip's effect.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/repeat_buffer.h"
#include "game/game_state.h"
#include "magic/effect_types.h"
#include "objects/commands.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/rod_svals.h"
#include "player/player_type.h"
#include "support/device_world.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"

namespace {

// Drives the rod command with typed keys and checks what it leaves behind: the body's mana, the
// energy spent, the recorded projections, the player's state and the messages. The fixture pairs a
// device world, which supplies the pack and takes the keys, with a recorder for projections. Tests
// that fire a rod go through zap, which repeats the command until the device roll succeeds; those
// about loose tips queue their own keys and call the command once. A body's mana is read from its
// timeout and its attached tip from its pval. Keys name pack slots by letter, so a fixed "a" needs
// the rod in the first slot.
struct rod_test : testing::Test {
    device_world world;
    projection_recorder recorder{projection_seam::spells};
    void SetUp() override {
        energy_use = 0;
        player->skill_dev = 200; // the roll fails two times in 195
        player->lev = 50;        // no level to gain: the world has no experience table
    }
    // Zaps until the roll lets the rod work, keys typed again each time. An effect's recalculation of
    // the character may have reset the device skill.
    void zap(const char* keys) {
        // The first try without the failure message ends the loop, so a refusal for lack of mana
        // counts as finished too. Neither energy_use nor the recorder is reset between tries, so a
        // caller that expects exactly one projection relies on a failed roll recording none.
        for (int tries = 0; tries < 10; tries++) {
            player->skill_dev = 200;
            shown_clear();
            repeat_reset(); // each call is a new command, without the last one's answers
            command_dir = 0;
            world.keys(keys);
            do_cmd_zap_rod();
            if (!world.said("You failed to use the rod properly.")) return;
        }
        // FAIL returns from zap alone; the calling test still goes on to its own checks.
        FAIL() << "the rod never worked";
    }
};

TEST_F(rod_test, a_fire_bolt_rod_spends_its_tips_mana_on_a_bolt_in_the_chosen_direction) {
    int item = world.carry_rod(SV_ROD_FIRE_BOLT);
    zap("a6");
    const object_type& body = world.slot(item);
    // The body starts with 50 mana and the tip costs 10, which leaves 40.
    EXPECT_EQ(body.timeout, 40);
    EXPECT_EQ(energy_use, 100);
    // This has to be an ASSERT: the lines below index calls[0], which does not exist if nothing
    // was recorded.
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].typ, GF_FIRE);
    EXPECT_GE(recorder.calls[0].dam, 8);
    EXPECT_LE(recorder.calls[0].dam, 64);
    EXPECT_EQ(recorder.calls[0].x, player->px + 1) << "east";
}

TEST_F(rod_test, a_body_of_an_unknown_kind_asks_for_a_direction_even_for_a_tip_that_needs_none) {
    player->chp = 1;
    world.carry_rod(SV_ROD_HEALING, false);
    zap("a6");

    // Health went from 1 to the maximum, so the direction key was taken by the prompt and did not
    // stop the healing.
    EXPECT_EQ(player->chp, player->mhp);
    EXPECT_TRUE(world.kind(DK_BODY_UNKNOWN).aware) << "the healing was noticed";
    // A known body with the same tip asks nothing: a question would find no key and fail the test.
    player->chp = 1;
    // No direction key is queued here. That works only because the first zap made the body's kind
    // aware, so the two zaps cannot change places.
    zap("a");
    EXPECT_EQ(player->chp, player->mhp);
}

TEST_F(rod_test, the_bodys_flags_halve_the_cost_and_the_time) {
    struct row {
        u32 flags4;
        s16 mana_left;
        s32 energy;
    };
    // Curing normally takes 10 of the 50 mana. Cheapness makes that 5, leaving 45 at full energy;
    // fast casting leaves the mana cost at 10 but halves the energy from 100 to 50.
    const row rows[] = {
        {.flags4 = 0, .mana_left = 40, .energy = 100},
        {.flags4 = TR4_CHEAPNESS, .mana_left = 45, .energy = 100},
        {.flags4 = TR4_FAST_CAST, .mana_left = 40, .energy = 50},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "flags4 " << r.flags4);
        // The flags belong to the kind, not to the carried object. Plain assignment replaces the
        // former row's flag, so the two halvings are never tested together.
        world.kind(DK_BODY).flags4 = r.flags4;
        int item = world.carry_rod(SV_ROD_CURING);
        zap("a");
        EXPECT_EQ(world.slot(item).timeout, r.mana_left);
        EXPECT_EQ(energy_use, r.energy);
        // Both the slot and the count are cleared so that the next row's rod is again the one
        // chosen by "a".
        object_wipe(&world.slot(item));
        pack_item_count = 0;
    }
}

TEST_F(rod_test, a_body_short_of_mana_spends_the_turn_and_keeps_its_mana) {
    int item = world.carry_rod(SV_ROD_CURING);
    // Curing costs 10, so 5 is too little. The refusal still uses a full turn, unlike the refusals
    // for loose tips further down, which cost no energy.
    world.slot(item).timeout = 5;
    zap("a");
    EXPECT_TRUE(world.said("The rod does not have enough mana yet."));
    EXPECT_EQ(world.slot(item).timeout, 5);
    EXPECT_EQ(energy_use, 100);
}

TEST_F(rod_test, a_cancelled_identify_gives_the_mana_back) {
    int item = world.carry_rod(SV_ROD_IDENTIFY);
    int unknown = world.carry(DK_STAFF);
    // Clearing ident leaves the staff with something to identify, so the tip gets as far as asking
    // for an item, and Escape answers that question.
    world.slot(unknown).ident = 0;
    zap("a{Escape}");
    // The mana is back at its starting 50, but the turn stays spent.
    EXPECT_EQ(world.slot(item).timeout, 50);
    EXPECT_EQ(energy_use, 100);
}

TEST_F(rod_test, each_tip_does_its_own_thing) {
    struct row {
        int sval;
        const char* keys;
        std::function<void()> before;
        std::function<bool()> done;
    };
    // Demands exactly one projection of this type and radius, so calls left by an earlier row
    // would make it false; the loop clears the recorder for that reason.
    const auto recorded = [this](int typ, int rad) {
        return recorder.calls.size() == 1 && recorder.calls[0].typ == typ && recorder.calls[0].rad == rad;
    };
    // Speed has two rows because its effect depends on the haste already running: from 0 it gives
    // 16 to 45 turns, while from 20 it adds just 5, making 25. The projecting tips also type 6 for
    // a direction, and the fire ball is told from a bolt by its radius of 2.
    const row rows[] = {
        {SV_ROD_CURING, "a", [] { player->blind = player->cut = 10; },
         [] { return player->blind == 0 && player->cut == 0; }},
        {SV_ROD_HEALING, "a", [] { player->chp = 1, player->stun = 5; },
         [] { return player->chp == 100 && player->stun == 0; }},
        {SV_ROD_SPEED, "a", [] {}, [] { return player->fast >= 16 && player->fast <= 45; }},
        {SV_ROD_SPEED, "a", [] { player->fast = 20; }, [] { return player->fast == 25; }},
        {SV_ROD_FIRE_BALL, "a6", [] {}, [&] { return recorded(GF_FIRE, 2) && recorder.calls[0].dam == 72; }},
        {SV_ROD_TELEPORT_AWAY, "a6", [] {}, [&] { return recorded(GF_AWAY_ALL, 0); }},
        {SV_ROD_ILLUMINATION, "a", [] {}, [&] { return world.said("You are surrounded by a white light."); }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "tip " << r.sval);
        recorder.calls.clear();
        // This reset must come before the row's own setup, which would otherwise be wiped, as with
        // the haste of 20 in the second speed row.
        player->fast = player->blind = player->cut = player->stun = 0;
        player->chp = 100;
        r.before();
        int item = world.carry_rod(r.sval);
        zap(r.keys);
        EXPECT_TRUE(r.done());
        object_wipe(&world.slot(item));
        pack_item_count = 0;
    }
}

// Leaves 0 as the first hook result and returns true; with that answer the test below expects the
// zap to keep its cost of 10 mana.
bool zap_seen(const char*) {
    hook_results[0].set_int(0);
    return true;
}

TEST_F(rod_test, a_tip_without_a_built_in_effect_goes_to_the_scripts) {
    add_hook(HOOK_ZAP, zap_seen, "test_zap");
    int item = world.carry_rod(12);
    zap("a6");
    EXPECT_EQ(world.slot(item).timeout, 40);
    // Removal needs the same function pointer that was added. The check above is an EXPECT, so
    // this line is reached even when it fails.
    del_hook(HOOK_ZAP, zap_seen);
}

// Regression: a body whose tip sval has no kind read the empty kind 0 for its level and cost; it now
// zaps nothing and keeps its mana.
TEST_F(rod_test, a_tip_the_module_has_no_kind_for_zaps_nothing) {
    int item = world.carry_rod(45);
    zap("a6");
    EXPECT_EQ(world.slot(item).timeout, 50);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(rod_test, zapping_a_tip_attaches_it_to_an_empty_body_without_spending_time) {
    int body = world.carry(DK_BODY);
    // pval2 is the limit a tip's cost is held against: 50 is enough for the fire bolt tip, but not
    // for the deep tip in the next test.
    world.slot(body).pval2 = 50;
    int tip = world.carry(DK_TIP_FIRE_BOLT, 2);
    // Builds the two answers from the slot numbers, tip first and body second; slots 1 and 0 would
    // give "ba".
    world.keys(std::string(1, static_cast<char>('a' + tip)).append(1, static_cast<char>('a' + body)).c_str());
    do_cmd_zap_rod();
    EXPECT_EQ(world.slot(body).pval, SV_ROD_FIRE_BOLT);
    // Two tips were carried so that one remains after attaching and the slot can still be read.
    EXPECT_EQ(world.slot(tip).number, 1);
    EXPECT_EQ(energy_use, 0);
}

TEST_F(rod_test, attaching_refuses_a_tip_too_costly_for_the_body) {
    int body = world.carry(DK_BODY);
    world.slot(body).pval2 = 50;
    int tip = world.carry(DK_TIP_DEEP);
    world.keys(std::string(1, static_cast<char>('a' + tip)).append(1, static_cast<char>('a' + body)).c_str());
    do_cmd_zap_rod();
    EXPECT_TRUE(world.said("This rod doesn't have enough mana for the rod tip."));
    EXPECT_EQ(energy_use, 0);
}

// Regression: attaching read the kind of the tip's sval unchecked; a tip whose sval no kind has stays
// where it is and the body stays empty.
TEST_F(rod_test, a_tip_the_module_has_no_kind_for_is_not_attached) {
    int body = world.carry(DK_BODY);
    world.slot(body).pval2 = 50;
    int tip = world.carry(DK_TIP_FIRE_BOLT);
    // Only this object's sval is changed, so it still reads as a tip in the pack while its sval
    // matches no kind.
    world.slot(tip).sval = 45;
    world.keys(std::string(1, static_cast<char>('a' + tip)).append(1, static_cast<char>('a' + body)).c_str());
    do_cmd_zap_rod();
    EXPECT_EQ(world.slot(body).pval, 0);
    EXPECT_EQ(world.slot(tip).number, 1);
}

TEST_F(rod_test, a_tip_on_the_floor_is_not_zapped) {
    world.drop_here(DK_TIP_FIRE_BOLT);
    // The "-" key picks from the floor instead of the pack; the refusal comes before any body is
    // asked for.
    world.keys("-");
    do_cmd_zap_rod();
    EXPECT_TRUE(world.said("You can't zap a rod tip that's on the floor."));
    EXPECT_EQ(energy_use, 0);
}

} // namespace
