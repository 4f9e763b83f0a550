// The strong item curses' strike chains, their summoning bursts and the weapon blessing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/random_quests.h"
#include "magic/item_curses.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_summon.h"
#include "objects/object_desc.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "player/player_type.h"
#include "support/area_world.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/object_fixture.h"
#include "support/shown_messages.h"

namespace {

struct item_curses : testing::Test {
    object_fixture world{20, 8};
    headless_session session;
    s16 saved_depth = dun_level;
    void SetUp() override {
        shown_start();
        session.backend.set_script_end(headless_script_end::fail);
        player_record_wipe();
        player->py = player->px = 5;
        Rand_quick = FALSE;
        for (int i = 0; i < 6; i++)
            player->stat_cur[i] = player->stat_max[i] = 18;
    }
    void TearDown() override {
        Rand_quick = TRUE;
        dun_level = saved_depth;
        player_record_wipe();
        shown_stop();
    }
    static int said(const std::string& text) {
        std::vector<std::string> lines = shown();
        return int(std::count(lines.begin(), lines.end(), text));
    }
    // The first seed whose draws, replayed, pass the test; the generator is left seeded with it.
    static u32 seed_where(const std::function<bool()>& draws) {
        for (u32 seed = 1; seed < 100000; seed++) {
            rand_seed_state(seed);
            rand_state_type start = rand_state_table;
            bool ok = draws();
            rand_state_table = start;
            if (ok) return seed;
        }
        ADD_FAILURE() << "no seed found";
        return 0;
    }
    // The generator after the given number of draws of m from the current state, which is kept.
    static rand_state_type after_draws(std::initializer_list<int> ms) {
        rand_state_type start = rand_state_table;
        for (int m : ms)
            rand_div_int(m);
        rand_state_type end = rand_state_table;
        rand_state_table = start;
        return end;
    }
    static bool same(const rand_state_type& a, const rand_state_type& b) {
        return a.index == b.index && std::memcmp(a.state, b.state, sizeof a.state) == 0;
    }
};

TEST_F(item_curses, a_paralysis_strike_is_the_last_of_its_curse_however_the_next_draw_falls) {
    // k 13, a strike that ends after its step (1 in 6 fails), and a next-strike draw that would strike.
    seed_where([] {
        int k = rand_div_int(27) + 1;
        rand_div_int(13);
        int go_on = rand_div_int(6), again = rand_div_int(3);
        return k == 13 && go_on != 0 && again == 0;
    });
    rand_state_type end = after_draws({27, 13, 6, 3});
    apply_ty_curse();
    EXPECT_EQ(said("You feel like a statue!"), 1);
    EXPECT_GT(player->paralyzed, 0);
    EXPECT_TRUE(same(rand_state_table, end)); // no second strike drew anything
}

TEST_F(item_curses, the_full_stat_drain_or_greater_demons_by_depth) {
    struct row {
        int depth;
        bool drained;
    };
    // Level 60 is not deep enough for greater demons: the chain goes on to drain every stat.
    const row rows[] = {{60, true}, {70, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.depth);
        for (int i = 0; i < 6; i++)
            player->stat_cur[i] = player->stat_max[i] = 18;
        dun_level = s16(r.depth);
        seed_where([] { return rand_div_int(27) + 1 == 25; });
        apply_ty_curse();
        // The demons end the chain (their summons draw too, so the draws are not counted): no stat is lost.
        for (int i = 0; i < 6; i++)
            EXPECT_EQ(player->stat_cur[i] < 18, r.drained) << "stat " << i;
    }
}

TEST_F(item_curses, the_dark_curse_strikes_as_its_draw_says) {
    struct row {
        const char* name;
        std::function<bool()> draws;
        std::function<void()> check;
    };
    object_type* weapon = &player->inventory_real[INVEN_WIELD];
    const row rows[] = {
        {"the weapon becomes useless",
         [] {
             int k = rand_div_int(30) + 1;
             return k >= 27 && k <= 29 && rand_div_int(4) != 0;
         },
         [&] {
             EXPECT_EQ(said("Your weapon now seems useless..."), 1);
             EXPECT_EQ(weapon->art_flags4, TR4_NEVER_BLOW);
         }},
        {"life drains and the black breath comes",
         [] {
             int k = rand_div_int(30) + 1;
             int breath = rand_div_int(2), go_on = rand_div_int(8), again = rand_div_int(4);
             return k >= 10 && k <= 12 && breath != 0 && go_on != 0 && again != 0;
         },
         [] {
             EXPECT_EQ(said("You feel your life draining away..."), 1);
             EXPECT_EQ(said("You feel the coldness of the black breath attacking you!"), 1);
             EXPECT_EQ(player->exp, 1200 - 1200 / 12);
             EXPECT_EQ(player->black_breath, 1);
         }},
        {"confusion",
         [] {
             int k = rand_div_int(30) + 1;
             rand_div_int(26);
             int stop = rand_div_int(2), go_on = rand_div_int(7);
             return (k == 19 || k == 20) && stop != 0 && go_on != 0;
         },
         [] {
             EXPECT_EQ(said("Wohhh! you see 10 little Morgoths dancing before you!"), 1);
             EXPECT_GT(player->confused, 0);
         }},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        player_record_wipe();
        player->exp = player->max_exp = 1200;
        object_prep(weapon, 1);
        weapon->art_flags4 = TR4_DG_CURSE | TR4_BLACK_BREATH;
        shown_clear();
        seed_where(r.draws);
        apply_dg_curse();
        r.check();
    }
}

TEST_F(item_curses, blessing_lifts_a_curse_unless_it_is_too_strong) {
    struct row {
        const char* name;
        u32 flags3;
        byte ident;
        const char* first; // what is said first, with the weapon's name after "your "
        bool blessed;
    };
    const row rows[] = {
        {"a plain curse is lifted", TR3_CURSED, IDENT_CURSED, "A malignant aura leaves your ", true},
        {"a permanent curse disrupts it", TR3_CURSED | TR3_PERMA_CURSE, IDENT_CURSED,
         "The black aura on your ", false},
        {"an uncursed weapon shines", 0, 0, "Your ", true},
        {"blessed already", TR3_BLESSED, 0, "Your ", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        player_record_wipe();
        shown_clear();
        object_type* o = &player->inventory_real[0];
        object_prep(o, 1);
        o->art_flags3 = r.flags3;
        o->ident = r.ident;
        test_keys::type_each(session.backend, "a");
        bless_chosen_weapon();
        std::vector<std::string> lines = shown();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front().rfind(r.first, 0), 0u) << lines.front();
        EXPECT_EQ((o->art_flags3 & TR3_BLESSED) != 0, r.blessed);
        EXPECT_EQ((o->ident & IDENT_CURSED) != 0, !r.blessed);
        if (r.ident && r.blessed) {
            EXPECT_EQ(o->sense, SENSE_UNCURSED);
        }
    }
    // A heavy curse disrupts the blessing about a third of the time.
    int disrupted = 0;
    for (u32 seed = 1; seed <= 60; seed++) {
        player_record_wipe();
        object_type* o = &player->inventory_real[0];
        object_prep(o, 1);
        o->art_flags3 = TR3_CURSED | TR3_HEAVY_CURSE;
        o->ident = IDENT_CURSED;
        rand_seed_state(seed);
        test_keys::type_each(session.backend, "a");
        bless_chosen_weapon();
        disrupted += (o->ident & IDENT_CURSED) != 0;
    }
    EXPECT_GT(disrupted, 0);
    EXPECT_LT(disrupted, 60);
}

TEST_F(item_curses, an_artifact_resists_the_blessing_and_loses_its_bonuses) {
    seed_where([] { return rand_div_int(3) != 0; });
    object_type* o = &player->inventory_real[0];
    object_prep(o, 1);
    o->name1 = 1;
    o->to_h = 8, o->to_d = 1, o->to_a = 0;
    test_keys::type_each(session.backend, "a");
    bless_chosen_weapon();
    EXPECT_EQ(said("The artifact resists your blessing!"), 1);
    EXPECT_EQ(said("There is a static feeling in the air..."), 1);
    EXPECT_TRUE(o->to_h == 7 || o->to_h == 6);
    EXPECT_EQ(o->to_d, 0);
    EXPECT_EQ(o->to_a, 0);
    EXPECT_FALSE(o->art_flags3 & TR3_BLESSED);
}

// Curses and bursts on a level drawn from a picture, with the sample module's races.
struct curse_level : testing::Test {
    byte kept_quick = Rand_quick;
    s16 kept_depth = dun_level;
    u32 kept_flags1 = level_flags1;
    void SetUp() override {
        shown_start();
        Rand_quick = FALSE;
    }
    void TearDown() override {
        shown_stop();
        Rand_quick = kept_quick;
        dun_level = kept_depth;
        level_flags1 = kept_flags1;
        player->inside_quest = 0;
        mon_num_filter2 = nullptr;
        for (int depth : {0, 10, 60})
            random_quests[depth].type = 0;
    }
};

std::string picture_text(const std::vector<std::string>& rows) {
    std::string out;
    for (const std::string& row : rows)
        out += row + "\n";
    return out;
}

const std::vector<std::string> burst_level = {
    "XXXXXXXXX", "X##.#..#X", "X#.....%X", "X:..@..#X", "X#.....#X", "X#.#.%.#X", "XXXXXXXXX",
};

// The quake of the digging burst comes only below the surface and away from quests; earthquake itself
// spares a quest the player is inside, so the random quest here is the burst's own check.
TEST_F(curse_level, the_digging_burst_shakes_only_below_the_surface_and_away_from_quests) {
    struct row {
        const char* what;
        s16 depth;
        byte quest_type; // a random quest of this kind at the depth (6 frees a captive)
        bool shaken;
    } rows[] = {
        {"the surface", 0, 0, false},
        {"a random quest level", 10, 6, false},
        {"below the surface", 10, 0, true},
        {"deep below", 60, 0, true},
    };
    const std::vector<std::string> shaken = {
        "XXXXXXXXX", "X##.#..#X", "X#.:::.%X", "X:..@..#X", "X#.....#X", "X#.#.%.#X", "XXXXXXXXX",
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        area_world level(burst_level);
        player->lev = 20;
        player->py = 3, player->px = 4;
        dun_level = r.depth;
        level_flags1 = DF1_PRINCIPAL;
        random_quests[r.depth].type = r.quest_type;
        // Seed 8 from index 0: its draws take the quake branch, and the quake lays rock next to the player.
        rand_state_table.index = 0;
        rand_seed_state(8);
        rand_state_type start = rand_state_table;
        ASSERT_GE(rand_div_int(player->lev + 80) + 1, 70);
        ASSERT_GT(rand_div_int(100) + 1, 30);
        rand_state_table = start;
        std::string before = level.picture();
        earth_burst();
        EXPECT_EQ(level.picture(), r.shaken ? picture_text(shaken) : before);
        random_quests[r.depth].type = 0;
    }
}

// The summon types asked for while a summon draws its race, in order.
std::vector<int> asked_types;
bool record_summon_type(int) {
    if (mon_num_filter == summon_filter) asked_types.push_back(summon_type);
    return true;
}

// At level 100 the curse's summons draw j from 5 up, past the ants (0-1) and spiders (2-3); at level 0
// they do come, so the watch sees them.
TEST_F(curse_level, the_cursed_summons_at_level_100_call_no_ants_or_spiders) {
    struct row {
        s16 depth;
        bool small_vermin;
    } rows[] = {{100, false}, {0, true}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.depth);
        std::set<int> seen;
        int calls = 0;
        for (u32 seed = 1; seed <= 8; seed++) {
            area_world level(std::vector<std::string>(9, std::string(15, '.')));
            player->py = 4, player->px = 7;
            dun_level = r.depth;
            asked_types.clear();
            rand_state_table.index = 0;
            mon_num_filter2 = record_summon_type;
            rand_seed_state(seed);
            curse_summon_monsters();
            EXPECT_EQ(mon_num_filter2, record_summon_type) << "a summon took the watch away";
            mon_num_filter2 = nullptr;
            calls += int(asked_types.size());
            seen.insert(asked_types.begin(), asked_types.end());
        }
        EXPECT_GE(calls, 8);
        EXPECT_EQ(seen.count(SUMMON_ANT) + seen.count(SUMMON_SPIDER) > 0, r.small_vermin);
        if (r.depth == 100) {
            EXPECT_TRUE(seen.count(SUMMON_HI_DEMON) + seen.count(0) > 0) << "the deep end of the table";
        }
    }
}

} // namespace
