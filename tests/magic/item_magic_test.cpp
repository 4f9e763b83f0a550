// Item magic: enchanting against its table, turning artifacts bad, random resistances, identifying and
// recharging with its backfires.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/hooks.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/skill_info.h"
#include "magic/item_identify.h"
#include "magic/item_magic.h"
#include "magic/item_recharge.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "player/abilities.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Runs the item magic calls on objects placed by hand and checks the fields, messages and hook
// calls they leave. A test usually fills a pack slot or drops a floor item, seeds the generator,
// types the answers to the coming prompt, makes the call and then reads the object back. Where
// chance decides, the outcome is either predicted by replaying the same draws or searched for over
// many seeds. The player record, the generator and the hook list are global, so what one test
// changes has to be put back before the next, and the recharge tests also swap in their own
// ability table.
struct item_magic : testing::Test {
    object_fixture world{20, 8};
    headless_session session;
    void SetUp() override {
        shown_start();
        session.backend.set_script_end(headless_script_end::fail);
        player_record_wipe();
        // Tests name kinds by index: 1 keeps what the fixture gave it and serves as the plain
        // weapon, 2 to 6 get their type here. The levels of 4, 5 and 6 matter to recharging, where
        // a higher level lowers the strength of a try.
        world.kinds[2].tval = TV_ARROW;
        world.kinds[3].tval = TV_SOFT_ARMOR;
        world.kinds[4].tval = TV_WAND;
        world.kinds[4].level = 20;
        world.kinds[5].tval = TV_STAFF;
        world.kinds[5].level = 10;
        world.kinds[6].tval = TV_ROD_MAIN;
        world.kinds[6].level = 30;
        take_notes = auto_notes = FALSE;
        // The replays save and restore rand_state_table alone, so the draws under test have to
        // come from that table and not from the quick generator.
        Rand_quick = FALSE;
        // Floor items for the identify and recharge prompts are dropped on this same grid.
        player->py = player->px = 5;
    }
    void TearDown() override {
        Rand_quick = TRUE;
        player_record_wipe();
        shown_stop();
    }
    // Writes straight into the slot, past the game's own pack handling, and returns a pointer to
    // the slot itself and not to a copy. The count is set after object_prep because that call
    // fills the whole record.
    object_type* carry(int slot, int k_idx, int number = 1) {
        object_type* o = &player->inventory_real[slot];
        object_prep(o, k_idx);
        o->number = byte(number);
        return o;
    }
    // Matches a whole message, so a line with more text around it does not count. Checks on only
    // the start of a message use rfind instead.
    static bool said(const std::string& text) {
        std::vector<std::string> lines = shown();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
    static std::string name_of(object_type* o, int pref, int mode) {
        char buf[OBJECT_NAME_SIZE];
        object_desc_buf(buf, o, pref, mode);
        return buf;
    }
};

// One try of enchant replayed from the generator's current state, which is put back: whether the try
// is made, then the table roll, then an artifact's extra 1 in 2.
bool replay_draws(int prob, int chance, bool artifact) {
    // With prob 100 the draw is 0 to 99 and the try is always made. With prob 300 it is 0 to 299,
    // so only one try in three goes on to the table roll.
    if (rand_div_int(prob) >= 100) return false;
    // The roll is 1 to 1000 and has to beat the chance. A chance of 998 leaves just 999 and 1000
    // to succeed, 1000 leaves nothing and 0 never fails.
    if (rand_div_int(1000) + 1 <= chance) return false;
    return !artifact || rand_div_int(100) < 50;
}

// Call it after seeding and right before enchant: putting the state back makes enchant meet the
// very draws that were just replayed. The draws must stay in the order enchant makes them, or the
// prediction parts from the result.
bool replay_rise(int prob, int chance, bool artifact) {
    rand_state_type start = rand_state_table;
    bool rose = replay_draws(prob, chance, artifact);
    rand_state_table = start;
    return rose;
}

TEST_F(item_magic, enchant_uses_the_chance_of_its_bonus_stack_and_kind) {
    struct row {
        const char* name;
        int k_idx, number, eflag, start;
        bool artifact;
        int prob, chance;
    };
    // The last two numbers feed the replay. Each piece adds 100 to prob, so three pieces give 300,
    // while arrows count a twentieth of that and twenty of them give 100. The chance is in
    // thousandths and belongs to the starting bonus; below zero it is 0.
    const row rows[] = {
        {"+14 to-hit", 1, 1, ENCHANT_TO_HIT, 14, false, 100, 998},
        {"+15 to-hit never rises", 1, 1, ENCHANT_TO_HIT, 15, false, 100, 1000},
        {"+3 to-dam", 1, 1, ENCHANT_TO_DAM, 3, false, 100, 100},
        {"a negative bonus", 1, 1, ENCHANT_TO_AC, -4, false, 100, 0},
        {"pval 6", 1, 1, ENCHANT_PVAL, 6, false, 100, 993},
        {"pval 7 never rises", 1, 1, ENCHANT_PVAL, 7, false, 100, 1000},
        {"a stack of three", 1, 3, ENCHANT_TO_HIT, 0, false, 300, 0},
        {"twenty arrows", 2, 20, ENCHANT_TO_DAM, 2, false, 100, 50},
        {"an artifact", 1, 1, ENCHANT_TO_HIT, 0, true, 100, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        int rises = 0;
        // The rarest row that can rise, +14 to-hit, succeeds 2 times in 1000. Over 3000 seeds that
        // makes about 6 rises, enough for the check that at least one was seen.
        for (u32 seed = 1; seed <= 3000; seed++) {
            object_type o;
            object_prep(&o, r.k_idx);
            o.number = byte(r.number);
            if (r.artifact) o.name1 = 1;
            s32* pval = &o.pval;
            // pval is 32 bits wide and the other bonuses 16, so they need separate pointers. For a
            // pval row this one falls through to to_a and is not used.
            s16* field = r.eflag == ENCHANT_TO_HIT ? &o.to_h : r.eflag == ENCHANT_TO_DAM ? &o.to_d : &o.to_a;
            if (r.eflag == ENCHANT_PVAL)
                *pval = r.start;
            else
                *field = s16(r.start);
            rand_seed_state(seed);
            bool expected = replay_rise(r.prob, r.chance, r.artifact);
            // One try is asked for, so the result is true exactly when the bonus went up by one.
            ASSERT_EQ(enchant(&o, 1, r.eflag), expected) << "seed " << seed;
            s32 now = r.eflag == ENCHANT_PVAL ? *pval : *field;
            ASSERT_EQ(now, r.start + (expected ? 1 : 0));
            rises += expected;
        }
        if (r.chance == 1000) {
            EXPECT_EQ(rises, 0);
        } else {
            EXPECT_GT(rises, 0);
        }
        // With no failing roll and a try every time, a plain single object rises on every try.
        if (r.chance == 0 && r.prob == 100 && !r.artifact) {
            EXPECT_EQ(rises, 3000);
        }
    }
}

// A bonus of -1 has chance 0 and a single weapon has prob 100, so the enchanting itself succeeds
// on every seed. Only the breaking of the curse is left to luck.
TEST_F(item_magic, a_rise_may_break_a_curse_that_is_not_permanent) {
    for (bool perma : {false, true}) {
        SCOPED_TRACE(perma ? "permanent" : "heavy");
        bool broken = false;
        // Stops at the first seed that breaks the curse. The permanent case must go through all
        // 199 seeds without one.
        for (u32 seed = 1; seed < 200 && !broken; seed++) {
            shown_clear();
            object_type o;
            object_prep(&o, 1);
            o.to_h = -1;
            o.ident = IDENT_CURSED;
            o.art_flags3 = TR3_CURSED | TR3_HEAVY_CURSE | (perma ? TR3_PERMA_CURSE : 0u);
            rand_seed_state(seed);
            ASSERT_TRUE(enchant(&o, 1, ENCHANT_TO_HIT));
            if (o.ident & IDENT_CURSED) continue;
            broken = true;
            EXPECT_TRUE(said("The curse is broken!"));
            EXPECT_EQ(o.sense, SENSE_UNCURSED);
            EXPECT_TRUE(o.ident & IDENT_SENSE);
            EXPECT_EQ(o.art_flags3 & (TR3_CURSED | TR3_HEAVY_CURSE), 0u);
            // The lifted curse names its sense from the eleventh, empty word.
            EXPECT_EQ(name_of(&o, 1, 3).find('{'), std::string::npos);
        }
        EXPECT_EQ(broken, !perma);
    }
}

TEST_F(item_magic, enchant_spell_asks_with_its_tester_and_glows_even_when_it_fails) {
    carry(0, 1);    // a sword
    carry(1, 3, 2); // two armour pieces
    struct row {
        const char* name;
        int hit, ac;
        const char* keys;
        bool chosen;
        int slot;
    };
    const row rows[] = {
        {"armour count: the armour", 0, 1, "b", true, 1},
        {"weapon count: the sword", 1, 0, "a", true, 0},
        {"weapon count refuses the armour", 1, 0, "b{Escape}", false, -1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        // Letters follow the pack slots: the armour in slot 1 is "b" even when the sword in slot 0
        // is not on offer. A refused letter leaves the prompt open, which is why the last row also
        // needs an Escape.
        test_keys::type_each(session.backend, r.keys);
        EXPECT_EQ(enchant_spell(r.hit, 0, r.ac, 0), r.chosen);
        if (!r.chosen) continue;
        object_type* o = &player->inventory_real[r.slot];
        // The name is read after the call, so it already carries any new bonus, and the verb
        // follows the count: one sword "glows", two armour pieces "glow".
        std::string glow = "Your " + name_of(o, 0, 0) + (o->number == 1 ? " glows" : " glow") + " brightly!";
        EXPECT_TRUE(said(glow));
    }
    // Every try failing (a +15 bonus) still glows, then tells of the failure.
    player->inventory_real[0].to_h = 15;
    shown_clear();
    test_keys::type_each(session.backend, "a");
    EXPECT_TRUE(enchant_spell(3, 0, 0, 0));
    EXPECT_TRUE(said("The enchantment failed."));
}

TEST_F(item_magic, curse_artifact_turns_bonuses_negative_and_curses_heavily) {
    for (u32 seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(seed);
        object_type o;
        object_prep(&o, 1);
        o.pval = 2, o.to_h = 5, o.to_d = 0, o.to_a = 3;
        rand_seed_state(seed);
        curse_artifact(&o);
        // A positive bonus is negated and pushed at least one further down. For pval 2 the push is
        // 1 to 4, giving -3 to -6; to-hit 5 ends at -6 or lower and armour 3 at -4 or lower.
        EXPECT_LE(o.pval, -3);
        EXPECT_GE(o.pval, -6);
        EXPECT_LE(o.to_h, -6);
        EXPECT_EQ(o.to_d, 0); // a zero bonus stays zero
        EXPECT_LE(o.to_a, -4);
        EXPECT_EQ(o.art_flags3 & (TR3_CURSED | TR3_HEAVY_CURSE), TR3_CURSED | TR3_HEAVY_CURSE);
        EXPECT_TRUE(o.ident & IDENT_CURSED);
        // Teleportation and its ban never come together.
        EXPECT_NE(o.art_flags3 & (TR3_TELEPORT | TR3_NO_TELE), TR3_TELEPORT | TR3_NO_TELE);
    }
}

TEST_F(item_magic, add_random_resistance_weighs_its_rows) {
    struct row {
        u32 flag;
        int chances; // of the 34 values of k from 5 to 38
    };
    // The chances add up to 34, one for each k from 5 to 38, so no value of k in the range is left
    // without a resistance.
    const row rows[] = {
        {TR2_RES_ACID, 3},   {TR2_RES_ELEC, 3},  {TR2_RES_FIRE, 3},  {TR2_RES_COLD, 3},
        {TR2_RES_POIS, 2},   {TR2_RES_FEAR, 2},  {TR2_RES_LITE, 1},  {TR2_RES_DARK, 1},
        {TR2_RES_BLIND, 2},  {TR2_RES_CONF, 2},  {TR2_RES_SOUND, 2}, {TR2_RES_SHARDS, 2},
        {TR2_RES_NETHER, 2}, {TR2_RES_NEXUS, 2}, {TR2_RES_CHAOS, 2}, {TR2_RES_DISEN, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.flag);
        int chances = 0;
        for (int k = 5; k <= 38; k++) {
            // A fresh object for each k, so that the single bit found can only come from this
            // call.
            object_type o{};
            add_random_resistance(&o, FALSE, k);
            EXPECT_EQ(__builtin_popcount(o.art_flags2), 1) << "k " << k;
            if (o.art_flags2 == r.flag) chances++;
        }
        EXPECT_EQ(chances, r.chances);
    }
    // Both 23 and 24 stand for blindness, the two chances its row gives.
    object_type o{};
    add_random_resistance(&o, FALSE, 23);
    add_random_resistance(&o, FALSE, 24);
    EXPECT_EQ(o.art_flags2, TR2_RES_BLIND); // already there: added again, no other flag
    // Just below the range, just above it and a negative value: none of them may set a flag.
    for (int k : {4, 39, -1}) {
        object_type none{};
        add_random_resistance(&none, FALSE, k);
        EXPECT_EQ(none.art_flags2, 0u) << k;
    }
}

// Filled by the hook function below with one "item kind" string per call. It outlives a test, so
// each user clears it before the call it checks.
std::vector<std::string> identified_hooks;
bool note_identify(const char* fmt) {
    // The arguments come off the format one after another, so the item number has to be read
    // before the string.
    s32 item = hook_arg_int(fmt);
    identified_hooks.push_back(std::to_string(item) + " " + hook_arg_str(fmt));
    return false;
}

TEST_F(item_magic, identifying_one_item_reports_where_it_is_and_raises_the_hook) {
    add_hook(HOOK_IDENTIFY, note_identify, "identify test");
    carry(0, 1);
    carry(INVEN_WIELD, 1);
    s16 floor = world.drop(3, player->py, player->px);
    o_list[floor].marked = 1;
    struct row {
        const char* name;
        const char* keys;
        int item;
        const char* place;
    };
    // "/" turns the prompt to the equipment and "-" to the floor. The item number is the slot for
    // carried things and the negated o_list index for the floor, and get_object takes the same
    // number back. Each row makes one more item known, so after three rows none is left.
    const row rows[] = {
        {"pack", "a", 0, "In your pack: "},
        {"equipment", "/a", INVEN_WIELD, ""},
        {"floor", "-a", -floor, "On the ground: "},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        shown_clear();
        identified_hooks.clear();
        test_keys::type_each(session.backend, r.keys);
        ASSERT_TRUE(ident_spell());
        object_type* o = get_object(r.item);
        EXPECT_TRUE(o->ident & IDENT_KNOWN);
        std::string name = name_of(o, 1, 3);
        std::vector<std::string> lines = shown();
        ASSERT_FALSE(lines.empty());
        // The wording for worn items depends on the slot, so that row gives no place and only the
        // name is looked for.
        EXPECT_NE(lines.back().find(r.place + name), std::string::npos) << lines.back();
        EXPECT_EQ(identified_hooks, std::vector<std::string>{std::to_string(r.item) + " normal"});
    }
    // Nothing left to identify: the prompt says so, and no item was chosen.
    shown_clear();
    EXPECT_FALSE(ident_spell());
    EXPECT_TRUE(said("You have nothing to identify."));
    del_hook(HOOK_IDENTIFY, note_identify);
}

TEST_F(item_magic, identify_fully_shows_the_object_and_marks_it_examined) {
    add_hook(HOOK_IDENTIFY, note_identify, "identify test");
    identified_hooks.clear();
    carry(0, 1);
    // "a" picks the sword and Escape leaves the screen that describes it.
    test_keys::type_each(session.backend, "a{Escape}");
    ASSERT_TRUE(identify_fully());
    EXPECT_TRUE(player->inventory_real[0].ident & IDENT_MENTAL);
    EXPECT_EQ(identified_hooks, std::vector<std::string>{"0 full"});
    del_hook(HOOK_IDENTIFY, note_identify);
}

TEST_F(item_magic, ident_all_skips_free_records_and_marks_no_empty_kind_aware) {
    add_hook(HOOK_IDENTIFY, note_identify, "identify test");
    identified_hooks.clear();
    s16 a = world.drop(1, 2, 2);
    s16 b = world.drop(3, 2, 3);
    // If the free record were not skipped, identifying it would mark kind 0 aware and add a second
    // hook call; the two checks below catch either.
    o_list[b].k_idx = 0; // freed, but still below o_max
    EXPECT_TRUE(ident_all());
    EXPECT_TRUE(o_list[a].ident & IDENT_KNOWN);
    EXPECT_EQ(world.kinds[0].aware, 0);
    EXPECT_EQ(identified_hooks, std::vector<std::string>{std::to_string(-a) + " normal"});
    del_hook(HOOK_IDENTIFY, note_identify);
}

// The old table pointer and size are saved when the fixture is built, before SetUp replaces them.
// TearDown restores them while the vector still lives, so ab_info is not left pointing at freed
// memory. The abilities start zeroed, hence not acquired.
struct recharge_world : item_magic {
    std::vector<ability_type> abilities = std::vector<ability_type>(3);
    ability_type* saved_ab = ab_info;
    u16 saved_max_ab = max_ab_idx;
    void SetUp() override {
        item_magic::SetUp();
        ab_info = abilities.data();
        max_ab_idx = 3;
    }
    void TearDown() override {
        ab_info = saved_ab;
        max_ab_idx = saved_max_ab;
        item_magic::TearDown();
    }
};

TEST_F(recharge_world, the_parts_example_wand_fails_one_time_in_its_strength) {
    // Kind level 20, pval 10, power 60: strength (60 + 100 - 20 - 80) / 15 = 4.
    int failures = 0;
    for (u32 seed = 1; seed <= 60; seed++) {
        player_record_wipe();
        object_type* w = carry(0, 4);
        w->pval = 10;
        rand_seed_state(seed);
        rand_state_type start = rand_state_table;
        // Strength 4 means a failure when a draw from 0 to 3 gives 0. The state is put back so
        // that recharge makes the same draw.
        bool fails = rand_div_int(4) == 0;
        rand_state_table = start;
        test_keys::type_each(session.backend, "a");
        // True means that an item was chosen and tried, also when the try backfires.
        ASSERT_TRUE(recharge(60));
        w = &player->inventory_real[0];
        if (fails) {
            // The single wand is consumed or drained; either way its charges are gone.
            EXPECT_TRUE(!w->k_idx || w->pval == 0) << seed;
        } else {
            EXPECT_GT(w->pval, 10) << seed;
            EXPECT_FALSE(w->ident & IDENT_KNOWN);
        }
        failures += fails;
    }
    EXPECT_GT(failures, 0);
}

TEST_F(recharge_world, backfires_by_device_and_perfect_casting) {
    struct row {
        const char* name;
        int k_idx, number;
        bool perfect;
        const char* message; // the backfire the seed gives
    };
    // A null message means that only the general checks below apply.
    const row rows[] = {
        {"wand", 4, 1, false, "Wild magic consumes your "},
        {"wand stack", 4, 3, false, "Wild magic consumes "},
        {"wand, perfect casting", 4, 1, true, nullptr},
        {"staff", 5, 1, false, "Wild magic consumes your "},
        {"rod", 6, 1, false, nullptr},
        {"rod, perfect casting", 6, 1, true, nullptr},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        abilities[AB_PERFECT_CASTING].acquired = r.perfect;
        bool backfired = false;
        // Looks for the first seed whose messages tell of a backfire; seeds without one are passed
        // over.
        for (u32 seed = 1; seed <= 200 && !backfired; seed++) {
            player_record_wipe();
            shown_clear();
            object_type* o = carry(0, r.k_idx, r.number);
            // Power 1 against these levels leaves strength 0 or less for a wand or staff: every try fails.
            o->pval = 40;
            // A rod keeps its mana in timeout and its capacity in pval2. For a wand the 40 charges
            // count 8 each, as 10 made 80 above: 1 + 100 - 20 - 320 = -239, far below zero before
            // the division by 15.
            o->pval2 = 1000;
            rand_seed_state(seed);
            test_keys::type_each(session.backend, "a");
            ASSERT_TRUE(recharge(1));
            std::string told;
            for (const std::string& l : shown())
                if (told.empty() && l.rfind("You have", 0) != 0) told = l;
            backfired = !told.empty();
            if (!backfired) continue;
            bool consumed = told.rfind("Wild magic consumes", 0) == 0;
            bool drained = told == "The recharge backfires, draining the rod further!" ||
                           told.rfind("You save your ", 0) == 0;
            EXPECT_TRUE(consumed || drained) << told;
            const object_type& left = player->inventory_real[0];
            if (r.message) {
                EXPECT_EQ(told.rfind(r.message, 0), 0u) << told;
            }
            if (drained) {
                EXPECT_EQ(r.k_idx == 6 ? left.timeout : left.pval, 0);
            }
            // A stack may keep some of its pieces, so only a single device has to be gone.
            if (consumed && r.number == 1) {
                EXPECT_EQ(left.k_idx, 0);
            }
            EXPECT_TRUE(!left.k_idx || (left.art_flags4 & TR4_RECHARGED));
        }
        EXPECT_TRUE(backfired);
    }
}

TEST_F(recharge_world, rod_mana_is_capped_in_32_bits_and_an_artifact_is_drained) {
    // A power large enough to pass the 16-bit mana stops at the capacity instead of wrapping.
    object_type* rod = carry(0, 6);
    rod->timeout = 30000;
    // The capacity lies just under 32767, the 16-bit limit, so from 30000 a gain of 2768 or more
    // would wrap if it were added before the cap.
    rod->pval2 = 32000;
    rod->art_flags4 = TR4_RECHARGE;
    test_keys::type_each(session.backend, "a");
    ASSERT_TRUE(recharge(20000));
    EXPECT_EQ(player->inventory_real[0].timeout, 32000);
    // An artifact never loses itself: it is drained with its own message.
    player_record_wipe();
    shown_clear();
    object_type* staff = carry(0, 5);
    staff->name1 = 1;
    // 50 charges weigh 400 against a power of 1, so the try fails whatever the generator gives and
    // no seed is needed.
    staff->pval = 50;
    test_keys::type_each(session.backend, "a");
    ASSERT_TRUE(recharge(1));
    EXPECT_EQ(player->inventory_real[0].pval, 0);
    EXPECT_EQ(shown().back().rfind("The recharging backfires - ", 0), 0u);
    // A staff that cannot be recharged is never offered.
    player_record_wipe();
    carry(0, 5)->art_flags4 = TR4_NO_RECHARGE;
    shown_clear();
    // No keys are typed, since with nothing to offer the prompt ends by itself.
    EXPECT_FALSE(recharge(50));
    EXPECT_TRUE(said("You have nothing to recharge."));
}

TEST_F(recharge_world, an_emptied_floor_stack_counts_as_one) {
    // A floor wand stack with number 0 is divided by one, not by zero.
    s16 w = world.drop(4, player->py, player->px);
    // The number is cleared after the drop, leaving a record that still has its kind and charges.
    o_list[w].number = 0;
    o_list[w].pval = 10;
    o_list[w].marked = 1;
    test_keys::type_each(session.backend, "-a");
    EXPECT_TRUE(recharge(60));
}

} // namespace
