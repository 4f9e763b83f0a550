// Runecraft on a small room with runes in the pack: the price and power with and without enough mana,
// the shape order deciding the target, SELF striking the player for one cast, memorised spells and
// their runes, carving a runestone and casting from it, forgetting, and the full list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "magic/int_sqrt.h"
#include "magic/projection.h"
#include "magic/projection_path.h"
#include "magic/runecraft.h"
#include "magic/skill_powers.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"
#include "support/skill_values.h"
#include "support/spell_level.h"

namespace {

const std::vector<std::string> room = {
    "####################", "#..................#", "#....@.............#",
    "#..................#", "#..................#", "####################",
};
// These must match the '@' in the room above: row 2, column 5, both counted from 0.
constexpr int PY = 2, PX = 5;
// Expected flags for a bolt alone; a spell of both shapes carries the union of this set and the
// ball's.
constexpr u32 BOLT_FLAGS = PROJECT_THRU | PROJECT_STOP | PROJECT_KILL;
constexpr u32 BALL_FLAGS = PROJECT_THRU | PROJECT_KILL | PROJECT_ITEM | PROJECT_GRID;

// Pack letters: a fire rune, b bolt, c ball, d self, e an empty runestone.
enum { FIRE_SLOT, BOLT_SLOT, BALL_SLOT, SELF_SLOT, STONE_SLOT };

// Each test starts from the same pack, seed and empty spell list, then drives do_cmd_runecraft
// through run(). The key scripts name runes by pack letter, so the order of the slots is part of
// every script.
struct runecraft : testing::Test {
    headless_session session;
    spell_level level{room};
    skill_values skills;
    void SetUp() override {
        shown_start();
        // A fixed seed makes the damage rolls repeat from run to run.
        rand_seed_state(3);
        delay_factor = 0;
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
        player->mhp = player->chp = 500;
        player->msane = player->csane = 100;
        player->lite = 1;
        cave_info_add(PY, PX, CAVE_GLOW | CAVE_SEEN);
        for (int s = 0; s < STAT_COUNT; s++)
            player->stat_ind[s] = 37;
        // The spell list is global, so it is emptied here and again in TearDown to keep one test's
        // spells out of the next.
        rune_spell_num = 0;
        carry(FIRE_SLOT, TV_RUNE1, GF_FIRE, 2);
        carry(BOLT_SLOT, TV_RUNE2, 1, 2);
        carry(BALL_SLOT, TV_RUNE2, 3, 1);
        carry(SELF_SLOT, TV_RUNE2, 0, 1);
        carry(STONE_SLOT, TV_RUNE2, SV_RUNESTONE, 1);
    }
    void TearDown() override {
        rune_spell_num = 0;
        shown_stop();
    }
    // Overwrites the slot completely, so a test can replace a stack from SetUp without inheriting
    // its fields. The weight of 1 feeds the mana price: a spell of one element and one shape
    // weighs 2.
    static void carry(int slot, int tval, int sval, int number) {
        object_type& o = player->inventory_real[slot];
        o = object_type{};
        o.k_idx = 1;
        o.tval = byte(tval);
        o.sval = byte(sval);
        o.number = byte(number);
        o.weight = 1;
    }
    // Mana and energy_use are set afresh before the keys are queued, so what a test reads
    // afterwards comes from this one command.
    void run(const std::string& keys, int csp = 200) {
        player->csp = s16(csp);
        energy_use = 0;
        test_keys::type_each(session.backend, keys);
        do_cmd_runecraft();
    }
    // Compares whole lines, so a message with extra text around it does not count.
    bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
};

// rune_spell_dice returns the sides and also writes them back over the power it was given, so the
// power is copied for each case. At power 10, raising to_s from 0 to 6 takes the sides from 11 to
// 33 and leaves the number of dice at 3.
TEST_F(runecraft, dice_and_square_roots) {
    struct dice_case {
        int power, to_s, number, sides;
    };
    const dice_case cases[] = {{0, 0, 2, 7}, {10, 0, 3, 11}, {97, 0, 12, 37}, {10, 6, 3, 33}};
    for (const dice_case& c : cases) {
        SCOPED_TRACE(c.power);
        player->to_s = s16(c.to_s);
        int power = c.power, number = 0;
        EXPECT_EQ(rune_spell_dice(&power, &number), c.sides);
        EXPECT_EQ(power, c.sides);
        EXPECT_EQ(number, c.number);
    }
    player->to_s = 0;
    // The two bounds pin the root rounded down: for 8 the answer must be 2, since 4 <= 8 and 9 >
    // 8.
    for (long long n = 0; n < 2000; n++) {
        const long long r = int_sqrt(n);
        if (n <= 1) {
            EXPECT_EQ(r, n);
        } else {
            EXPECT_LE(r * r, n) << n;
            EXPECT_GT((r + 1) * (r + 1), n) << n;
        }
    }
}

// In "iab{Escape}10{Return}6", a and b pick the fire and bolt runes, Escape ends the shapes, 10 is
// the mana and 6 aims east, hence PX + 1. A ball alone and a self spell take no aim key and land
// on the player's own grid. All the rows draw on the two fire runes from SetUp, so casting must
// not use runes up.
TEST_F(runecraft, shapes_decide_the_target_and_the_flags) {
    struct shape_case {
        const char* label;
        const char* keys; // element, shapes, mana, aim
        int y, x, rad;
        u32 flags;
        bool self;
    };
    const shape_case cases[] = {
        {"a bolt is aimed", "iab{Escape}10{Return}6", PY, PX + 1, 0, BOLT_FLAGS, false},
        {"a ball alone bursts on the player", "iac{Escape}10{Return}", PY, PX, 1, BALL_FLAGS, false},
        {"a ball with a bolt is aimed", "iacb{Escape}10{Return}6", PY, PX + 1, 1, BALL_FLAGS | BOLT_FLAGS,
         false},
        {"self comes last and takes the target", "iabd{Escape}10{Return}", PY, PX, 0, BOLT_FLAGS, true},
    };
    // At skill 0 there is no overhead, so 10 mana put in costs exactly 10 and leaves 190 of 200.
    skills.set(SKILL_RUNECRAFT, 0);
    for (const shape_case& c : cases) {
        SCOPED_TRACE(c.label);
        projection_recorder rec(projection_seam::spells);
        std::vector<int> self_during;
        // project_affect_self is back at 0 once the command returns, so it has to be sampled while
        // the projection is being made.
        rec.act = [&](const recorded_projection&) {
            self_during.push_back(project_affect_self);
            return true;
        };
        run(c.keys);
        // Stops the test here if nothing was cast, since the lines below index the first call.
        ASSERT_EQ(rec.calls.size(), 1u);
        const recorded_projection& r = rec.calls[0];
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.rad, c.rad);
        EXPECT_EQ(r.typ, GF_FIRE);
        EXPECT_EQ(r.flg, c.flags);
        // Power 10 rolls three dice of 11 sides, so damage lies between 3 and 33.
        EXPECT_GE(r.dam, 3);
        EXPECT_LE(r.dam, 33);
        EXPECT_EQ(self_during[0], c.self ? 1 : 0);
        EXPECT_EQ(project_affect_self, 0);
        EXPECT_EQ(energy_use, 100);
        EXPECT_EQ(player->csp, 190);
    }
}

// The fire and ball runes weigh 1 each, which gives the weight of 2 used below. With 200 mana the
// cast costs 10 + 10 and leaves 180. With 15 the overhead is taken first, 5 remains as power, and
// the damage range shrinks to that of two seven-sided dice.
TEST_F(runecraft, the_price_with_and_without_enough_mana) {
    rune_spells[0] = {.name = "Burst", .effect = GF_FIRE, .shapes = RUNE_SHAPE_BALL, .mana = 10};
    rune_spell_num = 1;
    skills.set(SKILL_RUNECRAFT, 25);
    struct price_case {
        const char* label;
        int csp, left, dam_least, dam_most;
    };
    // Overhead (25 / 5) × weight 2 = 10 on top of the 10 put in; with 15 the power drops to 15 - 10.
    const price_case cases[] = {
        {"enough mana", 200, 180, 3, 33},
        {"too little: all is spent at less power", 15, 0, 2, 14},
    };
    for (const price_case& c : cases) {
        SCOPED_TRACE(c.label);
        projection_recorder rec(projection_seam::spells);
        // No aim key follows the spell's letter, because a ball without a bolt bursts on the
        // player.
        run("a{Return}a", c.csp);
        ASSERT_EQ(rec.calls.size(), 1u);
        EXPECT_GE(rec.calls[0].dam, c.dam_least);
        EXPECT_LE(rec.calls[0].dam, c.dam_most);
        EXPECT_EQ(player->csp, c.left);
        EXPECT_EQ(energy_use, 100);
    }
}

// Memorising takes a turn and stores element, shapes, mana and name. A later cast checks the pack
// again, and a missing rune stops it before any mana or energy is spent.
TEST_F(runecraft, memorised_spells_need_their_runes) {
    skills.set(SKILL_RUNECRAFT, 0);
    run("cmab{Escape}7{Return}Spark{Return}");
    ASSERT_EQ(rune_spell_num, 1);
    EXPECT_STREQ(rune_spells[0].name, "Spark");
    EXPECT_EQ(rune_spells[0].effect, GF_FIRE);
    EXPECT_EQ(rune_spells[0].shapes, RUNE_SHAPE_BOLT);
    EXPECT_EQ(rune_spells[0].mana, 7);
    EXPECT_EQ(energy_use, 100);
    {
        // This recorder lives only in the inner block, so it is gone before the second one is set
        // on the same seam.
        projection_recorder rec(projection_seam::spells);
        run("a{Return}a6");
        EXPECT_EQ(rec.calls.size(), 1u);
        EXPECT_EQ(player->csp, 193);
    }
    player->inventory_real[BOLT_SLOT].tval = TV_RUNE2;
    player->inventory_real[BOLT_SLOT].sval = 4; // the bolt rune gone, a view rune in its place
    projection_recorder rec(projection_seam::spells);
    run("a{Return}a6");
    EXPECT_TRUE(rec.calls.empty());
    EXPECT_TRUE(said("You lack some essential rune(s) for this runespell!"));
    EXPECT_EQ(energy_use, 0);
    EXPECT_EQ(player->csp, 200);
}

// Of the two fire and two bolt runes one each must be left, and 400 energy is four turns of 100.
TEST_F(runecraft, carving_uses_one_of_each_rune_and_four_turns) {
    skills.set(SKILL_RUNECRAFT, 0);
    run("cryab{Escape}12{Return}e{Return}");
    const object_type* stone = nullptr;
    int fire = 0, bolt = 0;
    // The pack is searched by kind and not by slot, since stacks may have moved by the time the
    // command returns.
    for (int i = 0; i <= INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (!o.k_idx) continue;
        if (o.tval == TV_RUNE2 && o.sval == SV_RUNESTONE) stone = &o;
        if (o.tval == TV_RUNE1) fire += o.number;
        if (o.tval == TV_RUNE2 && o.sval == 1) bolt += o.number;
    }
    ASSERT_NE(stone, nullptr);
    // The carved stone keeps the spell in its own fields: element in pval, shapes in pval2 and
    // mana in pval3.
    EXPECT_EQ(stone->pval, GF_FIRE);
    EXPECT_EQ(stone->pval2, RUNE_SHAPE_BOLT);
    EXPECT_EQ(stone->pval3, 12);
    EXPECT_EQ(fire, 1);
    EXPECT_EQ(bolt, 1);
    EXPECT_EQ(energy_use, 400);
}

TEST_F(runecraft, a_floor_rune_is_the_one_used_up) {
    // The pack's stacks shift as one empties: the walk over them once destroyed the wrong stack or two.
    skills.set(SKILL_RUNECRAFT, 0);
    // With one fire rune and one ball rune, both stacks empty during the carving, which is what
    // makes the pack shift.
    player->inventory_real[FIRE_SLOT].number = 1;
    const s16 floor = level.drop(TV_RUNE2, PY, PX);
    o_list[floor].sval = 5; // a cloud rune, only on the floor
    o_list[floor].number = 2;
    // The dashes take the cloud rune from the floor. The stone is still under e when it is asked
    // for, so the runes must be used up only after that choice.
    run("cryac--{Escape}9{Return}e{Return}");
    int fire = 0, ball = 0;
    for (int i = 0; i <= INVEN_PACK; i++) {
        const object_type& o = player->inventory_real[i];
        if (o.k_idx && o.tval == TV_RUNE1) fire += o.number;
        if (o.k_idx && o.tval == TV_RUNE2 && o.sval == 3) ball += o.number;
    }
    EXPECT_EQ(fire, 0);
    EXPECT_EQ(ball, 0);
    // One of the two cloud runes went, and it came from the floor stack.
    EXPECT_EQ(o_list[floor].number, 1);
    EXPECT_EQ(energy_use, 400);
}

// Every entry carries its own index as its effect, which shows afterwards which one was removed.
TEST_F(runecraft, forgetting_and_the_full_list) {
    for (int i = 0; i < MAX_RUNESPELLS; i++)
        rune_spells[i] = {.name = "", .effect = s16(i), .shapes = RUNE_SHAPE_BOLT, .mana = 1};
    rune_spell_num = MAX_RUNESPELLS;
    run("cm");
    EXPECT_TRUE(said("You have already learn the maximun number of runespells!"));
    EXPECT_EQ(rune_spell_num, MAX_RUNESPELLS);
    // Lowering the count leaves entries 0 to 11 in use, so the last one has index 11.
    rune_spell_num = 12;
    run("dbB");
    EXPECT_EQ(rune_spell_num, 11);
    // Entry 10 still holds 10, so the last entry was the one forgotten; had an earlier one gone
    // and the rest closed up, this would read 11. The freed entry is cleared to 0.
    EXPECT_EQ(rune_spells[10].effect, 10);
    EXPECT_EQ(rune_spells[11].effect, 0);
    EXPECT_EQ(energy_use, 100);
}

// The odd rune replaces the pack's only bolt rune, so a bolt spell now lacks its shape. The ball
// spell is the counterpart: its fire and ball runes are untouched and it must still be castable.
TEST_F(runecraft, shape_runes_past_the_shapes_are_not_offered) {
    // A shape rune's bit past the six shapes once shifted out of range and named no shape.
    carry(BOLT_SLOT, TV_RUNE2, 40, 1);
    const object_type& odd = player->inventory_real[BOLT_SLOT];
    // With no shape chosen yet, the refusal can't come from the rune's shape having been picked
    // already.
    rune_shapes_chosen = 0;
    EXPECT_FALSE(item_tester_hook_new_rune2(&odd));
    const rune_spell_type needs_bolt = {.name = "", .effect = GF_FIRE, .shapes = RUNE_SHAPE_BOLT, .mana = 1};
    EXPECT_FALSE(rune_spell_has_runes(&needs_bolt));
    const rune_spell_type needs_ball = {.name = "", .effect = GF_FIRE, .shapes = RUNE_SHAPE_BALL, .mana = 1};
    EXPECT_TRUE(rune_spell_has_runes(&needs_ball));
}

} // namespace
