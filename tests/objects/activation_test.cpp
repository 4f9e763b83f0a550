// Activations: every built-in description as one golden list, the activate command's frame (wearing,
// recharging, hooks, script activations, eggs, rune items, the instrument) and representative rows.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/command_reader.h"
#include "foundation/hooks.h"
#include "foundation/repeat_buffer.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "interface/map_panel.h"
#include "magic/effect_types.h"
#include "objects/activations.h"
#include "objects/commands.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/pack.h"
#include "objects/random_artifacts.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/device_world.h"
#include "support/golden_picture.h"
#include "support/projection_recorder.h"
#include "support/shown_messages.h"

namespace {

// Runs object activations both as descriptions, through activation_aux, and as the player's
// command, through do_cmd_activate with typed keys. A typical test sets an activation number on a
// kind, wears the object, calls activate and then checks three things: the projections held by
// recorder, the messages known to world, and the recharge left in the object's timeout. Rune
// items, eggs, instruments, random artifacts and script activations take their effect from other
// fields or from Lua, and have tests of their own.
struct activation_test : testing::Test {
    device_world world;
    projection_recorder recorder{projection_seam::spells};
    void SetUp() override {
        energy_use = 0;
        world.skills[SKILL_DEVICE].value = 20 * SKILL_STEP;
        // The lower bounds come first, since update_panel_bounds derives the others from the
        // panel's position.
        panel_row_min = panel_col_min = 0;
        update_panel_bounds();
    }
    // A ring worn in the first equipment slot (label a) that activates with n.
    object_type& ring(int n) {
        // The number belongs to the kind, so it changes every ring of that kind, not just the one
        // put on.
        world.kind(DK_RING).activate = static_cast<s16>(n);
        // The reference is to the equipment slot itself, so a test sees what the command writes
        // there, and finds the slot empty once the ring is destroyed.
        return world.wear(INVEN_WIELD, DK_RING);
    }
    // Activates until the failure roll lets it through, keys typed again each time.
    void activate(const char* keys) {
        // A device can fail at random whatever the skill; ten tries make a run of nothing but
        // failures very unlikely.
        for (int tries = 0; tries < 10; tries++) {
            player->skill_dev = 200;
            // Clearing on each try means that later checks see the messages of the last try alone.
            shown_clear();
            repeat_reset(); // each call is a new command, without the last one's answers
            // A direction kept from an earlier command could otherwise answer the prompt in place
            // of the typed key.
            command_dir = 0;
            world.keys(keys);
            do_cmd_activate();
            // Anything but a failed roll ends the loop, so refusals such as an object still
            // charging return here as well.
            if (!world.said("You failed to activate it properly.")) return;
        }
        // FAIL leaves this helper and not the test, whose own checks still run afterwards.
        FAIL() << "the activation never worked";
    }
};

TEST_F(activation_test, every_built_in_activation_describes_itself) {
    object_type o;
    object_prep(&o, DK_RING);
    std::string list;
    for (int n = 1; n <= 201; n++) {
        world.kind(DK_RING).activate = static_cast<s16>(n);
        // May be null for a number without a text; the list then shows a placeholder, so the gap
        // is recorded as well.
        const char* text = activation_aux(&o, false, 0);
        list += std::to_string(n) + ": " + (text ? text : "(no text)") + "\n";
    }
    check_golden_in("objects", "activation_texts", list);
    EXPECT_TRUE(world.said("Unknown activation effect: 79."));
    EXPECT_TRUE(world.said("Ahah, you wish."));
    world.kind(DK_RING).activate = 0;
    EXPECT_STREQ(activation_aux(&o, false, 0), "Unknown!");
}

TEST_F(activation_test, an_aimed_activation_recharges_only_when_a_direction_was_chosen) {
    object_type& o = ring(2);
    // The first key picks the worn ring and the second, 6, is the direction.
    activate("a6");
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].typ, GF_MISSILE);
    EXPECT_EQ(o.timeout, 2);
    EXPECT_TRUE(world.said("It glows extremely brightly..."));
    o.timeout = 0;
    // Escape at the direction prompt leaves the ring ready, but the turn is still spent.
    activate("a{Escape}");
    EXPECT_EQ(o.timeout, 0);
    EXPECT_EQ(energy_use, 100);
    activate("a");
    // A timeout above 0 means still charging: the command answers with a message in place of the
    // effect.
    o.timeout = 5;
    activate("a");
    EXPECT_TRUE(world.said("It whines, glows and fades..."));
}

TEST_F(activation_test, representative_rows_do_what_they_say) {
    // before sets up the player once the ring is on, done looks for the effect, and least and most
    // bound the recharge, both included. Equal bounds stand for a fixed recharge, and row 141
    // expects none at all.
    struct row {
        int n;
        const char* keys;
        std::function<void()> before;
        std::function<bool()> done;
        s16 least, most; // the recharge
    };
    const row rows[] = {
        {.n = 23,
         .keys = "a",
         .before = [] {},
         .done = [&] { return world.said("It floods the area with goodness..."); },
         .least = 300,
         .most = 599},
        {.n = 39,
         .keys = "a",
         .before = [] { player->chp = 1, player->blind = 10; },
         .done = [] { return player->chp == player->mhp && player->blind == 0; },
         .least = 200,
         .most = 299},
        {.n = 61,
         .keys = "a",
         .before = [] {},
         .done = [&] { return world.said("You summon the Legion of the Dawn."); },
         .least = 501,
         .most = 1000},
        {.n = 141,
         .keys = "a",
         .before = [] { player->paralyzed = 0; },
         .done = [] { return player->paralyzed >= 21 && player->paralyzed <= 30; },
         .least = 0,
         .most = 0},
        {.n = 48, .keys = "a", .before = [] {}, .done = [] { return true; }, .least = 60, .most = 60},
        {.n = 170,
         .keys = "a",
         .before = [] {},
         .done = [&] { return recorder.calls.size() == 1 && recorder.calls[0].rad == 7; },
         .least = 100,
         .most = 100},
        {.n = 189,
         .keys = "a6",
         .before = [] {},
         .done = [&] { return recorder.calls.size() == 1 && recorder.calls[0].dam == 250; },
         .least = 60,
         .most = 119},
    };
    player->lev = 10;
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "activation " << r.n);
        // Some rows ask for exactly one projection, so those of the row before must be gone.
        recorder.calls.clear();
        object_type& o = ring(r.n);
        r.before();
        activate(r.keys);
        EXPECT_TRUE(r.done());
        EXPECT_GE(o.timeout, r.least);
        EXPECT_LE(o.timeout, r.most);
    }
}

TEST_F(activation_test, the_ring_of_power_offers_its_choice_until_one_is_taken) {
    object_type& o = ring(42);
    // The x is no valid answer and the prompt stays open; c is then taken, and 6 aims.
    activate("axc6");
    ASSERT_EQ(recorder.calls.size(), 1u);
    int typ = recorder.calls[0].typ;
    // The effect is drawn at random from two, so either is accepted, while the damage of 600 is
    // the same for both.
    EXPECT_TRUE(typ == GF_CHARM || typ == GF_METEOR);
    EXPECT_EQ(recorder.calls[0].dam, 600);
    EXPECT_GE(o.timeout, 300);
    EXPECT_LE(o.timeout, 599);
    o.timeout = 0;
    // Leaving the prompt without a choice costs no recharge.
    activate("a{Escape}");
    EXPECT_EQ(o.timeout, 0);
}

TEST_F(activation_test, light_absorption_darkens_the_lit_grids_into_a_bolt) {
    ring(169);
    player->lev = 3;
    // One grid beyond the lit square, to show where the absorption stops: at level 3 distance 6 is
    // within reach and 7 is not.
    cave_info_add(1, 10, CAVE_GLOW);
    activate("a6");
    EXPECT_FALSE(cave_grid[player->py][player->px + 1].info & CAVE_GLOW);
    EXPECT_FALSE(cave_grid[1][9].info & CAVE_GLOW) << "at distance 6";
    EXPECT_TRUE(cave_grid[1][10].info & CAVE_GLOW) << "at distance 7";
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].typ, GF_LITE);
    // The 9 × 9 lit square lies within reach; each grid adds 1d3.
    EXPECT_GE(recorder.calls[0].dam, 81);
    // 81 grids at the highest roll of 3 give 243, as the lowest roll of 1 gives 81.
    EXPECT_LE(recorder.calls[0].dam, 243);
}

TEST_F(activation_test, the_dimension_door_links_the_players_grid_and_its_destination) {
    ring(124);
    activate("a66{Space}");
    const cave_type& here = cave_grid[player->py][player->px];
    EXPECT_EQ(here.feat, FEAT_BETWEEN);
    // A gate keeps its destination as row * 256 + column: row 5, column 7 is stored as 1287, and
    // 1287 / 256 = 5 with remainder 7.
    int ty = here.special / 256, tx = here.special % 256;
    EXPECT_EQ(cave_grid[ty][tx].feat, FEAT_BETWEEN);
    // The far gate must lead back, so the same formula is applied to the player's grid.
    EXPECT_EQ(cave_grid[ty][tx].special, player->py * 256 + player->px);
}

TEST_F(activation_test, ring_destruction_takes_the_ring_and_never_from_the_first_pack_slot) {
    world.kind(DK_AMULET).activate = 178;
    int first = world.carry(DK_AMULET);
    // The refusal concerns slot 0, so the amulet has to be there for the test to mean anything.
    ASSERT_EQ(first, 0);
    activate("a"); // nothing worn activates: the prompt opens on the pack
    EXPECT_TRUE(world.said("You can't activate this when it's there!"));
    EXPECT_EQ(world.slot(0).k_idx, DK_AMULET);
    ring(178);
    // The y confirms the destruction.
    activate("ay");
    EXPECT_TRUE(world.said("The ring explodes into a space distortion."));
    EXPECT_EQ(world.slot(INVEN_WIELD).k_idx, 0);
}

// Regression: after the ring destroyed itself, the random artifact's recharge was written into the slot,
// which by then held the next object of the pack.
TEST_F(activation_test, a_destroyed_object_leaves_its_slots_next_occupant_alone) {
    world.kind(DK_RANDART).activate = 178;
    // Lets the artifact activate from the pack, where its removal makes the objects behind it move
    // up.
    world.kind(DK_RANDART).flags5 = TR5_ACTIVATE_NO_WIELD;
    // The pack is filled by hand to fix its order: the object to be destroyed goes in slot 1 with
    // another right behind it.
    const int kinds[] = {DK_AMULET, DK_RANDART, DK_RANDART};
    for (int i = 0; i < 3; i++) {
        object_prep(&world.slot(i), kinds[i]);
        object_known(&world.slot(i));
    }
    world.slot(1).pval2 = RANDART_ACTIVATIONS; // no row: the kind's activation
    world.slot(2).pval2 = 2;                   // a row that recharges in 100 turns
    // Also marks the third object, so that it can be recognised after it has moved to slot 1.
    world.slot(2).sval = 1;
    // Writing to the slots directly does not count the objects, so the count is set to match.
    pack_item_count = 3;
    activate("by");
    EXPECT_TRUE(world.said("The ring explodes into a space distortion."));
    EXPECT_EQ(world.slot(1).sval, 1) << "the next one moved up";
    // Its own row would have charged it, so 0 shows that the destroyed object's recharge was
    // dropped.
    EXPECT_EQ(world.slot(1).timeout, 0);
}

TEST_F(activation_test, only_worn_objects_activate_unless_their_flags_say_otherwise) {
    world.kind(DK_RING).activate = 81;
    int ring_slot = world.carry(DK_RING);
    world.keys(std::string(1, static_cast<char>('a' + ring_slot)).c_str());
    // Called directly because the refusal comes before any failure roll, so there is nothing to
    // repeat.
    do_cmd_activate();
    EXPECT_TRUE(world.said("You must wear it to activate it."));
    EXPECT_EQ(energy_use, 0);
    int amulet_slot = world.carry(DK_AMULET);
    player->chp = 1;
    // The amulet works from the pack, unlike the ring, and raises the hit points from 1 to 31.
    activate(std::string(1, static_cast<char>('a' + amulet_slot)).c_str());
    EXPECT_EQ(player->chp, 31);
}

// Returning true tells the command that the hook has dealt with the activation.
bool activation_taken(const char*) {
    return true;
}

TEST_F(activation_test, a_script_hook_can_take_the_activation_over) {
    object_type& o = ring(2);
    add_hook(HOOK_ACTIVATE, activation_taken, "test_activate");
    activate("a");
    // Removed before the checks, so that a failed one cannot leave the hook in place for other
    // tests.
    del_hook(HOOK_ACTIVATE, activation_taken);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_EQ(o.timeout, 0);
    // The turn is spent even though the built-in bolt and its recharge were both skipped.
    EXPECT_EQ(energy_use, 100);
}

TEST_F(activation_test, a_script_activation_runs_in_the_module_and_its_recharge_is_held_to_the_timeout) {
    world.module(R"(
function get_activation_desc(n) return "a song of " .. n end
function activate_activation(n, item) sung = n * 100 + item end
function get_activation_timeout(n) return 100000 end
)");
    // A negative number selects a script activation, and Lua receives it without the sign, here as
    // 7.
    object_type& o = ring(-7);
    EXPECT_STREQ(activation_aux(&o, false, INVEN_WIELD), "a song of 7");
    activate("a");
    // 7 * 100 plus the slot shows that both the number and the item reached the script.
    EXPECT_EQ(exec_lua("return sung"), 700 + INVEN_WIELD);
    // The recharge is stored in 16 signed bits, where 100000 would wrap to -31072; it is held to
    // the maximum instead.
    EXPECT_EQ(o.timeout, 32767);
    // The interpreter outlives the test, so the global is removed.
    exec_lua("sung = nil");
}

TEST_F(activation_test, a_random_artifact_recharges_by_its_row) {
    object_type& o = world.wear(INVEN_WIELD, DK_RANDART);
    o.pval2 = 2; // destruction
    activate("a");
    // pval2 picks the row, and the object gets a tenth of that row's recharge.
    EXPECT_EQ(o.timeout, static_cast<s16>(randart_activation_recharge(2) / 10));
}

// Regression: a random artifact's row and record were read unchecked from its pval2 and sval; outside
// their tables the object has no activation and rolls against level 0.
TEST_F(activation_test, a_random_artifact_outside_its_tables_has_no_activation) {
    object_type& o = world.wear(INVEN_WIELD, DK_RANDART);
    // One past the last row. The choice then falls to the kind's activation, and this kind has
    // none set.
    o.pval2 = RANDART_ACTIVATIONS;
    o.sval = 200;
    EXPECT_STREQ(activation_aux(&o, false, INVEN_WIELD), "Unknown!");
    activate("a");
    EXPECT_TRUE(world.said("Oops.  That object cannot be activated."));
    EXPECT_EQ(o.timeout, 0);
}

TEST_F(activation_test, an_egg_is_stopped_and_resumed) {
    object_type& egg = world.wear(INVEN_WIELD, DK_EGG);
    activate("a");
    EXPECT_TRUE(world.said("You stop the development of the egg."));
    // -1 marks an egg whose development is stopped; activating it again sets the timeout back to
    // 0.
    EXPECT_EQ(egg.timeout, -1);
    activate("a");
    EXPECT_TRUE(world.said("You resume the development of the egg."));
    EXPECT_EQ(egg.timeout, 0);
}

TEST_F(activation_test, the_loud_instrument_aggravates_and_others_do_nothing) {
    object_type& horn = world.wear(INVEN_WIELD, DK_HORN);
    activate("a");
    EXPECT_TRUE(world.said("Your instrument emits a loud sound!"));
    EXPECT_EQ(horn.timeout, 100);
    object_type& flute = world.wear(INVEN_WIELD + 1, DK_FLUTE);
    // b is the label of the second equipment slot; the flute there is accepted without complaint
    // but has no effect to recharge from.
    activate("b");
    EXPECT_EQ(flute.timeout, 0);
    EXPECT_FALSE(world.said("Oops.  That object cannot be activated."));
}

TEST_F(activation_test, a_two_spell_rune_item_casts_whichever_spell_is_ready) {
    object_type& o = world.wear(INVEN_WIELD, DK_RING);
    // With no activation on the kind, what happens must come from the rune fields.
    world.kind(DK_RING).activate = 0;
    o.name2 = 4;
    // Holds two effects in one number, the first spell's in the low 16 bits and the second's in
    // the high 16.
    o.pval = (GF_COLD << 16) | GF_FIRE;
    // One byte of mana for each spell, the first in the low one: 6 * 256 + 4 = 1540.
    o.pval2 = (6 << 8) | 4; // mana 4 and 6
    o.pval3 = (3 << 16) | 1;
    activate("a1");
    // The first spell's recharge is five times its mana, 4 * 5 = 20. The second's, 6 * 5 = 30, is
    // kept apart in xtra2, so either spell can be ready while the other charges.
    EXPECT_EQ(o.timeout, 20);
    activate("a1");
    EXPECT_TRUE(world.said("The first spell is still charging "));
    activate("a2");
    EXPECT_EQ(o.xtra2, 30);
    // Both are charging now, so no choice is offered and no second key is needed.
    activate("a");
    EXPECT_TRUE(world.said("It whines, glows and fades..."));
}

// Regression: the rune's shape bit was 1 << (pval3's half), undefined past 31; such a rune casts
// nothing and the spell still recharges.
TEST_F(activation_test, a_rune_out_of_range_casts_nothing) {
    object_type& o = world.wear(INVEN_WIELD, DK_RING);
    world.kind(DK_RING).activate = 0;
    o.name2 = 4;
    o.pval2 = 4;
    // The low half is the shape, here 40, which is past the last bit of a 32-bit mask.
    o.pval3 = 40;
    // Reports true although nothing is cast, and the 4 mana still lead to a recharge of 20.
    EXPECT_TRUE(cast_rune_item_spell(&o, 1));
    EXPECT_EQ(o.timeout, 20);
}

TEST_F(activation_test, an_object_without_an_activation_says_so) {
    ring(0);
    activate("a");
    EXPECT_TRUE(world.said("Oops.  That object cannot be activated."));
}

} // namespace
