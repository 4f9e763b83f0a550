// The player-side effects: healing, glyphs, growth around the player, stat drains, lifting curses,
// alchemy and the lost experience restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cave/features.h"
#include "cave/grid_tests.h"
#include "foundation/command_reader.h"
#include "foundation/random.h"
#include "gamedata/options.h"
#include "magic/alchemy.h"
#include "magic/player_effects.h"
#include "magic/player_grid_effects.h"
#include "magic/remove_curse.h"
#include "magic/stat_changes.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/glyph_world.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "foundation/repeat_buffer.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/input_state.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

// Runs the player's own effects from a fixed seed on small built worlds and compares the player
// record, the grid, the items and the messages with tables of expected results. The world lasts
// for a whole test, so each loop puts back the state that its previous row changed before it calls
// the effect. Alchemy has a fixture of its own, because it asks questions and needs scripted keys
// to answer them.
struct side_effects : testing::Test {
    glyph_world world{{
        "###########",
        "#.........#",
        "#.........#",
        "#....@....#",
        "#.........#",
        "#.........#",
        "###########",
    }};
    void SetUp() override {
        shown_start();
        rand_seed_state(5);
    }
    void TearDown() override { shown_stop(); }
    static bool said(const std::string& text) {
        // Kept in a local so that both iterators come from the same vector. Unlike a search for a
        // part of the text, only a whole line matches.
        std::vector<std::string> lines = shown();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }
};

TEST_F(side_effects, healing_says_what_was_asked_for_and_never_wraps) {
    struct row {
        int chp, mhp, num;
        bool healed;
        int chp_after;
        const char* message;
    };
    // The message follows the amount asked for, not the amount gained: asking for 1000 with only
    // 10 points missing still says "very good". The amounts 4, 14 and 34 each give a different
    // wording, and 10 + 34 is cut to the maximum of 40.
    const row rows[] = {
        {40, 40, 10, false, 40, nullptr},
        {30, 40, 4, true, 34, "You feel a little better."},
        {10, 40, 14, true, 24, "You feel better."},
        {10, 40, 34, true, 40, "You feel much better."},
        {30, 40, 1000, true, 40, "You feel very good."},
        // A heal past the 16-bit range fills the pool instead of wrapping it to a negative count.
        {30000, 32000, 40000, true, 32000, "You feel very good."},
        {-20, 32000, 32767, true, 32000, "You feel very good."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.num);
        shown_clear();
        player->chp = s16(r.chp);
        player->mhp = s16(r.mhp);
        // A leftover fraction is planted so that its clearing can be seen when the pool fills up.
        player->chp_frac = 77;
        EXPECT_EQ(hp_player(r.num), r.healed);
        EXPECT_EQ(player->chp, r.chp_after);
        if (r.chp_after == r.mhp && r.healed) {
            EXPECT_EQ(player->chp_frac, 0);
        }
        if (r.message) {
            EXPECT_TRUE(said(r.message));
        } else {
            // A player at full health gets no message at all, in step with the false result.
            EXPECT_TRUE(shown().empty());
        }
    }
}

TEST_F(side_effects, glyphs_only_on_a_plain_floor) {
    struct row {
        const char* name;
        // Changes the player's grid just before the spell; lambdas without captures convert to
        // this plain function pointer.
        void (*ground)();
        bool laid;
    };
    const row rows[] = {
        {"plain floor", [] {}, true},
        {"an object", [] { cave_grid[player->py][player->px].o_idx = 1; }, false},
        {"a monster trap", [] { cave_grid[player->py][player->px].feat = FEAT_MON_TRAP; }, false},
        {"a permanent floor", [] { cave_grid[player->py][player->px].feat = FEAT_SHOP; }, false},
    };
    // The trap is flagged as floor and not as permanent, so its refusal has to come from the
    // feature itself; the shop is refused although it is floor, because it is permanent.
    world.set_flags(FEAT_MON_TRAP, FF1_FLOOR);
    world.set_flags(FEAT_SHOP, FF1_FLOOR | FF1_PERMANENT);
    world.set_flags(FEAT_GLYPH, FF1_FLOOR);
    world.set_flags(FEAT_MINOR_GLYPH, FF1_FLOOR);
    for (const row& r : rows) {
        for (bool rune : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (rune ? " rune" : " glyph"));
            shown_clear();
            cave_type& c = cave_grid[player->py][player->px];
            // The pass before may have laid a glyph or left an object here, and either would spoil
            // the next case.
            c.feat = FEAT_FLOOR;
            c.o_idx = 0;
            r.ground();
            // Read after the row has changed the grid, so a refused spell is compared with the
            // trap or shop and not with the bare floor.
            int before = c.feat;
            rune ? explosive_rune() : warding_glyph();
            EXPECT_EQ(c.feat, r.laid ? (rune ? FEAT_MINOR_GLYPH : FEAT_GLYPH) : before);
            // The refusal message must appear when nothing was laid and must be absent when
            // something was.
            EXPECT_EQ(said("The object resists the spell."), !r.laid);
        }
    }
}

TEST_F(side_effects, growth_stays_within_its_radius) {
    world.set_flags(FEAT_TREES, FF1_FLOOR);
    for (int rad : {0, 1, 2}) {
        SCOPED_TRACE(rad);
        // Growth from the previous radius would count as too far or as new, so the inside is laid
        // bare again; the outer wall stays.
        for (int y = 1; y < cur_hgt - 1; y++)
            for (int x = 1; x < cur_wid - 1; x++)
                cave_grid[y][x].feat = FEAT_FLOOR;
        grow_things(FEAT_TREES, rad);
        int grown = 0;
        for (int y = 0; y < cur_hgt; y++)
            for (int x = 0; x < cur_wid; x++) {
                if (cave_grid[y][x].feat != FEAT_TREES) continue;
                grown++;
                // Measured with the game's own distance function, so the reach is the one the game
                // uses and not a square.
                EXPECT_LE(distance(player->py, player->px, y, x), rad);
            }
        EXPECT_GT(grown, 0);
        // Radius 0: every try lands on the player's own grid.
        if (rad == 0) {
            EXPECT_EQ(cave_grid[player->py][player->px].feat, FEAT_TREES);
        }
    }
    // Trees need ground that supports growth under the player.
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++)
            cave_grid[y][x].feat = FEAT_FLOOR;
    // grow_things has just planted on this same floor; grow_trees looks at the ground under the
    // player first and refuses, so the whole map must stay without trees.
    grow_trees(3);
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            EXPECT_NE(cave_grid[y][x].feat, FEAT_TREES);
}

TEST_F(side_effects, a_sustained_stat_is_noticed_but_kept) {
    struct row {
        int stat;
        bool sustained;
        int after;
        const char* message;
    };
    const row rows[] = {
        {A_STR, true, 15, "You feel weak for a moment, but the feeling passes."},
        {A_STR, false, 14, "You feel very weak."},
        {A_CHR, true, 15, "You feel ugly for a moment, but the feeling passes."},
        {A_DEX, false, 14, "You feel very clumsy."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.message);
        shown_clear();
        // Only the strength and charisma rows rely on these two flags; the dexterity row is an
        // unsustained one.
        player->sustain_str = player->sustain_chr = r.sustained;
        player->stat_cur[r.stat] = player->stat_max[r.stat] = 15;
        // True even for a sustained stat, since the player notices the attempt; the value and the
        // message tell the two outcomes apart.
        EXPECT_TRUE(do_dec_stat(r.stat, 2));
        EXPECT_EQ(player->stat_cur[r.stat], r.after);
        EXPECT_TRUE(said(r.message));
    }
    // A script's stat number outside the six changes nothing.
    EXPECT_FALSE(do_dec_stat(6, 2));
    EXPECT_FALSE(do_res_stat(-1, true));
    // Restoring says what came back.
    shown_clear();
    player->stat_cur[A_DEX] = 10;
    player->stat_max[A_DEX] = 15;
    // A full restore goes straight from 10 to the maximum of 15.
    EXPECT_TRUE(do_res_stat(A_DEX, true));
    EXPECT_EQ(player->stat_cur[A_DEX], 15);
    EXPECT_TRUE(said("You feel less clumsy."));
}

TEST_F(side_effects, curses_lift_by_their_weight) {
    struct row {
        const char* name;
        u32 curse;
        bool all;
        bool lifted;
    };
    // The flags add up in weight: a heavy curse yields only to the full removal, and a permanent
    // one does not yield even to that.
    const row rows[] = {
        {"plain curse", TR3_CURSED, false, true},
        {"heavy curse, plain removal", TR3_CURSED | TR3_HEAVY_CURSE, false, false},
        {"heavy curse, full removal", TR3_CURSED | TR3_HEAVY_CURSE, true, true},
        {"permanent curse", TR3_CURSED | TR3_HEAVY_CURSE | TR3_PERMA_CURSE, true, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // Leaves the wielded item as the only one, so the result of the call speaks for this curse
        // alone.
        player_record_wipe();
        object_type* o = &player->inventory_real[INVEN_WIELD];
        o->k_idx = 1;
        o->number = 1;
        o->art_flags3 = r.curse;
        // The curse must be known as well as present: the removal looks at this bit, and the last
        // part of the test leaves it out.
        o->ident = IDENT_CURSED;
        EXPECT_EQ(r.all ? remove_all_curse() : remove_curse(), r.lifted);
        EXPECT_EQ(!(o->ident & IDENT_CURSED), r.lifted);
        // The checks below describe an item whose curse is gone, so rows that keep the curse stop
        // here.
        if (!r.lifted) continue;
        EXPECT_EQ(o->art_flags3 & (TR3_CURSED | TR3_HEAVY_CURSE), 0u);
        // The sense word of a lifted curse is the last of the table's eleven: the name reads past nothing.
        EXPECT_EQ(o->sense, SENSE_UNCURSED);
        EXPECT_TRUE(o->ident & IDENT_SENSE);
        char name[OBJECT_NAME_SIZE];
        object_desc_buf(name, o, 0, 3);
        EXPECT_EQ(std::string(name).find("whoops"), std::string::npos);
    }
    // A curse only sensed, not known, is left alone.
    player_record_wipe();
    object_type* o = &player->inventory_real[3];
    o->k_idx = 1;
    o->art_flags3 = TR3_CURSED;
    // The item has the curse flag but not IDENT_CURSED, so nothing is lifted and the flag stays as
    // it was.
    EXPECT_FALSE(remove_curse());
    EXPECT_EQ(o->art_flags3, TR3_CURSED);
}

struct alchemy_case {
    const char* name;
    s16 count;        // the command's count
    const char* keys; // answers to the prompts
    // Gold gained from an empty purse; 0 also stands for a call that must report false.
    int gold;
    int left;
};

struct alchemy_test : testing::Test {
    object_fixture world{20, 6};
    headless_session session;
    void SetUp() override {
        shown_start();
        // A prompt beyond the scripted keys fails the test, so a question too many is noticed.
        session.backend.set_script_end(headless_script_end::fail);
        for (int y = 1; y < 10; y++)
            for (int x = 1; x < 10; x++)
                cave_grid[y][x].feat = FEAT_FLOOR;
        player->py = player->px = 5;
        // A third of 100 in whole numbers is 33, the price of each item in the cases below.
        world.kinds[1].cost = 100;
    }
    void TearDown() override {
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        // The count is global and would otherwise answer the quantity prompt of a later test.
        command_count = 0;
        shown_stop();
    }
};

TEST_F(alchemy_test, a_third_of_the_value_for_each_item_turned) {
    // In the keys, "a" picks the item, the digit and return give the quantity, and "y" or "n"
    // answers the question. The third is rounded down for each item before multiplying, so three
    // items bring 3 × 33 = 99 and not 100.
    const alchemy_case cases[] = {
        {"one of five", 0, "a1\ry", 33, 4},
        {"three of five", 0, "a3\ry", 99, 2},
        {"a count answers the quantity and skips the question", 3, "a", 99, 2},
        {"said no", 0, "a1\rn", 0, 5},
    };
    for (const alchemy_case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row left some of its items behind, so the pack is emptied before five new
        // ones are made.
        for (auto& o : player->inventory_real)
            object_wipe(&o);
        object_type* o = &player->inventory_real[0];
        object_prep(o, 1);
        // Aware and known, so the item is valued by its kind's cost and not as something
        // unidentified.
        object_aware(o);
        object_known(o);
        o->number = 5;
        player->au = 0;
        // Drops the answers remembered for repeating a command, which could otherwise stand in for
        // this row's keys.
        repeat_reset();
        shown_clear();
        // Set before the call: a count of 3 is taken as the quantity, so that row types only the
        // item letter.
        command_count = c.count;
        test_keys::type_each(session.backend, c.keys);
        EXPECT_EQ(alchemy(), c.gold > 0);
        EXPECT_EQ(player->au, c.gold);
        EXPECT_EQ(player->inventory_real[0].number, c.left);
        if (c.gold) {
            // The item's name stands in the middle of the message, so only the beginning and this
            // ending are compared. The length test comes before the subtraction, which would wrap
            // around on a line shorter than the ending.
            std::string tail = " to " + std::to_string(c.gold) + " coins worth of gold.";
            bool told = false;
            for (const std::string& l : shown())
                told |= l.rfind("You turn ", 0) == 0 && l.size() > tail.size() &&
                        l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
            EXPECT_TRUE(told);
        }
    }
}

} // namespace
