// Object magic: the bonus roll, the forced power, fixed artifacts, egos and their powers, category magic.
#include <gtest/gtest.h>

#include <vector>

#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_magic_category.h"
#include "objects/object_make.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

enum { K_SWORD = 1, K_MAIL, K_RING, K_ROD, K_STAFF, K_TRAPKIT, K_HELM, K_COUNT };

struct object_magic_test : testing::Test {
    object_fixture world{20, K_COUNT, 3};
    std::vector<ego_item_type> egos = std::vector<ego_item_type>(4);
    std::vector<char> ego_names = std::vector<char>(16, 'e');
    ego_item_type* saved_e = e_info;
    u16 saved_max_e = max_e_idx;

    void SetUp() override {
        shown_start();
        rand_seed_state(77);
        Rand_quick = FALSE;
        byte kinds[K_COUNT][2] = {{0, 0},
                                  {TV_SWORD, 17},
                                  {TV_HARD_ARMOR, 4},
                                  {TV_RING, 31},
                                  {TV_ROD_MAIN, 10},
                                  {TV_MSTAFF, SV_MSTAFF},
                                  {TV_TRAPKIT, SV_TRAPKIT_POTION},
                                  {TV_HELM, SV_DRAGON_HELM}};
        for (int k = 1; k < K_COUNT; k++)
            world.kinds[k].tval = kinds[k][0], world.kinds[k].sval = kinds[k][1];
        world.kinds[K_SWORD].dd = 2, world.kinds[K_SWORD].ds = 5;
        // Ego 1: a costly suffix for swords with a bonus; ego 2: a costly prefix; ego 3: a cheap (bad) one.
        for (int e = 1; e <= 3; e++) {
            egos[e].name = 1;
            for (int r = 0; r < EGO_KIND_RANGES; r++)
                egos[e].tval[r] = 255;
            egos[e].tval[0] = TV_SWORD, egos[e].min_sval[0] = 0, egos[e].max_sval[0] = 255;
            egos[e].rarity = 100, egos[e].mrarity = 1;
        }
        egos[1].cost = 100, egos[1].max_to_h = 5;
        egos[2].cost = 100, egos[2].before = TRUE;
        egos[3].cost = 0;
        e_info = egos.data(), max_e_idx = 4;
        forced_magic_power = 0;
        level_rating = 0;
        special_feeling_flag = false;
        dun_level = 10;
        clear_hook_lists();
    }
    void TearDown() override {
        e_info = saved_e, max_e_idx = saved_max_e;
        Rand_quick = TRUE;
        dun_level = 0;
        forced_magic_power = 0;
        clear_hook_lists();
        shown_stop();
    }
    object_type make(int k) {
        object_type o;
        object_prep(&o, k);
        return o;
    }
};

TEST_F(object_magic_test, the_bonus_roll_stays_in_range_and_caps_its_level) {
    int zeros = 0;
    for (int i = 0; i < 2000; i++) {
        s16 v = m_bonus(10, 0);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 10);
        zeros += v == 0;
    }
    EXPECT_GE(zeros, 1000);
    rand_state_type start = rand_state_table;
    std::vector<s16> capped, high;
    for (int i = 0; i < 200; i++)
        capped.push_back(m_bonus(10, 127));
    rand_state_table = start;
    for (int i = 0; i < 200; i++)
        high.push_back(m_bonus(10, 200));
    EXPECT_EQ(capped, high);
    for (s16 v : high)
        EXPECT_LE(v, 10);
}

// Every grid's mana is drawn from a plan made once for the level: the bonuses must be those m_bonus
// always gave for these seeds, maxima and levels, negative ones included.
TEST_F(object_magic_test, the_bonus_roll_keeps_its_values_drawn_from_a_plan) {
    const struct {
        int max, level;
        u64 hash;
    } cases[] = {
        {255, 5, 11276609175113527267ull},
        {255, 40, 2074871605492091848ull},
        {255, 127, 14710322966026215839ull},
        {10, 0, 3652472026608337715ull},
        {3, 60, 4642746944792426242ull},
        {5, -30, 12340583803784744180ull},
        {-8, 20, 13786404403785163891ull},
        {40000, 90, 9313825401287945683ull},
    };
    const u32 value = Rand_value;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.max << ", level " << c.level);
        Rand_quick = TRUE;
        Rand_value = 2718;
        u64 plain = 1469598103934665603ull;
        for (int i = 0; i < 500; i++)
            plain = (plain ^ u16(m_bonus(c.max, c.level))) * 1099511628211ull;
        Rand_value = 2718;
        const m_bonus_plan plan = m_bonus_prepare(c.max, c.level);
        u64 planned = 1469598103934665603ull;
        for (int i = 0; i < 500; i++)
            planned = (planned ^ u16(m_bonus_draw(plan))) * 1099511628211ull;
        EXPECT_EQ(planned, plain);
        EXPECT_EQ(plain, c.hash);
    }
    Rand_value = value;
}

TEST_F(object_magic_test, a_forced_plain_power_makes_a_plain_object_and_is_used_up) {
    for (int i = 0; i < 50; i++) {
        forced_magic_power = -99;
        object_type o = make(K_SWORD);
        apply_magic(&o, 30, true, true, true);
        EXPECT_EQ(o.name2, 0);
        EXPECT_EQ(o.to_h, 0);
        EXPECT_EQ(o.to_d, 0);
        EXPECT_EQ(forced_magic_power, 0);
    }
}

TEST_F(object_magic_test, fixed_artifacts_only_when_allowed_and_with_their_values) {
    artifact_type& a = world.artifacts[1];
    a.name = 1, a.tval = TV_SWORD, a.sval = 17, a.rarity = 1, a.level = 1;
    a.to_h = 9, a.to_d = 11, a.dd = 3, a.ds = 6, a.weight = 150, a.cost = 60000;
    for (int i = 0; i < 100; i++) {
        object_type o = make(K_SWORD);
        apply_magic(&o, 50, false, true, true);
        ASSERT_EQ(o.name1, 0);
    }
    // Some of those great swords became random artifacts, which rate the level too.
    level_rating = 0;
    object_type o = make(K_SWORD);
    apply_magic(&o, 50, true, true, true);
    ASSERT_EQ(o.name1, 1);
    EXPECT_EQ(o.to_h, 9);
    EXPECT_EQ(o.dd, 3);
    EXPECT_EQ(o.weight, 150);
    EXPECT_EQ(a.cur_num, 1);
    EXPECT_EQ(level_rating, 20);
    EXPECT_TRUE(special_feeling_flag);
    // Made once: the next great sword cannot be it.
    object_type again = make(K_SWORD);
    apply_magic(&again, 50, true, true, true);
    EXPECT_EQ(again.name1, 0);
}

TEST_F(object_magic_test, egos_for_good_and_bad_objects) {
    int good = 0, bad = 0;
    for (int i = 0; i < 200; i++) {
        object_type o = make(K_SWORD);
        apply_magic(&o, 40, false, true, true);
        if (o.name2) {
            good++;
            EXPECT_NE(o.name2, 3);
            if (o.name2 == 1) {
                EXPECT_GE(o.to_h, 1);
            }
            // A second ego is never on the same side of the name.
            if (o.name2b) {
                EXPECT_NE(bool(egos[o.name2].before), bool(egos[o.name2b].before));
            }
        }
        object_type w = make(K_SWORD);
        forced_magic_power = -2;
        apply_magic(&w, 40, false, false, false);
        if (w.name2) {
            bad++;
            EXPECT_EQ(w.name2, 3);
        }
    }
    EXPECT_GT(good, 150);
    EXPECT_GT(bad, 150);
}

// Doubling and growing dice stop at what a byte holds.
TEST_F(object_magic_test, dice_growth_saturates) {
    for (int i = 0; i < 200; i++) {
        object_type o = make(K_SWORD);
        o.dd = 200, o.ds = 254;
        bool limit = false;
        apply_ego_powers(&o, 1u << 8, &limit); // SLAY_WEAP
        EXPECT_GE(o.dd, 200);
        EXPECT_LE(o.dd, 255);
        apply_ego_powers(&o, (1u << 9) | (1u << 10), &limit); // DAM_DIE, DAM_SIZE
        EXPECT_LE(o.ds, 255);
    }
    object_type o = make(K_SWORD);
    bool limit = false;
    apply_ego_powers(&o, 1u << 31, &limit);
    EXPECT_TRUE(limit);
}

TEST_F(object_magic_test, category_rules) {
    // A rod with capacity holds twice its sval.
    world.kinds[K_ROD].flags4 = TR4_CAPACITY;
    object_type rod = make(K_ROD);
    apply_magic(&rod, 10, false, false, false);
    EXPECT_EQ(rod.pval2, 20);
    EXPECT_EQ(rod.timeout, 20);

    // Armour at power 0 keeps its kind's bonus, and a dragon helm still gets its resistances (and rating).
    world.kinds[K_HELM].to_a = 4;
    forced_magic_power = -99;
    object_type helm = make(K_HELM);
    apply_magic(&helm, 10, false, false, false);
    EXPECT_EQ(helm.to_a, 4);
    EXPECT_EQ(level_rating, 5);

    // A good ring of speed raises the rating by 25; a bad one from the same draws is the negative.
    for (int i = 0; i < 50; i++) {
        level_rating = 0;
        rand_state_type start = rand_state_table;
        object_type ring = make(K_RING);
        apply_magic_jewel(&ring, 20, 1);
        EXPECT_GE(ring.pval, 1);
        EXPECT_EQ(level_rating, 25);
        rand_state_table = start;
        object_type bad = make(K_RING);
        apply_magic_jewel(&bad, 20, -1);
        EXPECT_EQ(bad.pval, -ring.pval);
        EXPECT_TRUE(bad.ident & IDENT_CURSED);
        EXPECT_EQ(level_rating, 25);
    }

    // A bad weapon is cursed exactly when its bonuses sum below 0.
    for (int i = 0; i < 50; i++) {
        object_type sword = make(K_SWORD);
        apply_magic_weapon(&sword, 20, -1);
        EXPECT_EQ(bool(sword.ident & IDENT_CURSED), sword.to_h + sword.to_d < 0);
    }

    // Potion trap kits carry no to-hit or to-damage.
    world.kinds[K_TRAPKIT].to_h = 3, world.kinds[K_TRAPKIT].to_d = 3;
    object_type kit = make(K_TRAPKIT);
    apply_magic(&kit, 10, false, false, false);
    EXPECT_EQ(kit.to_h, 0);
    EXPECT_EQ(kit.to_d, 0);
}

bool staff_taken(const char*) {
    return true;
}

TEST_F(object_magic_test, magic_staves_hold_spells_or_runes) {
    object_type plain = make(K_STAFF);
    apply_magic_weapon(&plain, 10, 1);
    EXPECT_TRUE(plain.art_flags5 & TR5_SPELL_CONTAIN);
    // With the rune ego and no rune kind in the module, the draw ends and the staff has no runes.
    object_type runed = make(K_STAFF);
    runed.name2 = 4;
    apply_magic_weapon(&runed, 10, 1);
    EXPECT_EQ(runed.pval, 0);
    EXPECT_FALSE(runed.art_flags5 & TR5_SPELL_CONTAIN);
    // A script that takes over leaves the staff without either.
    add_hook(HOOK_APPLY_MAGIC, staff_taken, "takes staves");
    object_type taken = make(K_STAFF);
    apply_magic_weapon(&taken, 10, 1);
    EXPECT_FALSE(taken.art_flags5 & TR5_SPELL_CONTAIN);
}

} // namespace
