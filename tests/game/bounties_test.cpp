// The bounty office on the sample module's races: the draws and their limits, selling corpses for a
// bounty again and again, the hunting quest's counts and its turn-in, and a module with no race to
// post a bounty on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/random.h"
#include "foundation/term.h"
#include "game/bounties.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "objects/object_flags.h"
#include "objects/pack.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

struct bounties : ::testing::Test {
    monster_fixture world;
    headless_session session;
    std::vector<monster_race> saved_races;

    void SetUp() override {
        shown_start();
        saved_races.assign(r_info, r_info + max_r_idx);
        player->lev = 10;
        player->au = 100;
        bounty_count = 0;
        rand_seed_state(5);
    }
    void TearDown() override {
        std::copy(saved_races.begin(), saved_races.end(), r_info);
        monster_fixture::rebuild_allocation();
        for (bounty_type& b : bounty_list)
            b = bounty_type{};
        shown_stop();
    }
    void keys(const std::string& k) {
        session.backend.clear_script();
        test_keys::type_each(session.backend, k);
    }
    bool said(const std::string& text) {
        for (const std::string& l : shown())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    // One corpse (or part) of the race in pack slot 0.
    void carry_corpse(int r_idx, int sval) {
        object_type& o = player->inventory_real[0];
        o = object_type{};
        o.k_idx = 1;
        o.tval = TV_CORPSE;
        o.sval = byte(sval);
        o.pval2 = s16(r_idx);
        o.number = 1;
        pack_item_count = 1;
    }
    int carried() const { return player->inventory_real[0].k_idx ? player->inventory_real[0].number : 0; }
};

// Every slot drawn names a race that may carry a bounty, with a value of 1..32767; races worth more
// experience than 16 bits hold are posted at 32767, not wrapped to a trifle.
TEST_F(bounties, the_draws_keep_to_bounty_races_and_sound_values) {
    select_bounties();
    int posted = 0;
    for (int i = 0; i < MAX_BOUNTIES; i++) {
        SCOPED_TRACE(i);
        if (!bounty_list[i].r_idx) continue;
        posted++;
        EXPECT_TRUE(is_bounty_race(bounty_list[i].r_idx));
        if (i) {
            EXPECT_GE(bounty_list[i].value, 1);
        }
    }
    EXPECT_GT(posted, 0);
    for (int r = 1; r < max_r_idx; r++)
        r_info[r].mexp = 2000000;
    select_bounties();
    for (int i = 1; i < MAX_BOUNTIES; i++) {
        if (bounty_list[i].r_idx) {
            EXPECT_EQ(bounty_list[i].value, BOUNTY_VALUE_MAX) << i;
        }
    }
}

// A bounty pays its value for a corpse and the race's level more for a head or skull, as often as a
// corpse is brought; the reward at the top value does not wrap below 0.
TEST_F(bounties, a_bounty_pays_again_and_again) {
    const int rat = monster_fixture::race("Cave rat");
    r_info[rat].level = 9;
    bounty_list[3] = {.r_idx = s16(rat), .value = BOUNTY_VALUE_MAX};
    struct row {
        const char* name;
        int sval;
        s32 paid;
    } rows[] = {
        {"a corpse", SV_CORPSE_CORPSE, BOUNTY_VALUE_MAX},
        {"a head", SV_CORPSE_HEAD, BOUNTY_VALUE_MAX + 9},
        {"a skull", SV_CORPSE_SKULL, BOUNTY_VALUE_MAX + 9},
        {"a corpse again", SV_CORPSE_CORPSE, BOUNTY_VALUE_MAX},
    };
    u32 sold = 0;
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        carry_corpse(rat, r.sval);
        player->au = 100;
        keys("a");
        sell_bounty_corpse();
        EXPECT_EQ(player->au, 100 + r.paid);
        EXPECT_EQ(bounty_count, ++sold);
        EXPECT_EQ(carried(), 0);
        EXPECT_EQ(bounty_list[3].r_idx, rat);
    }
    // A corpse of a race without a bounty is not offered, and nothing is paid or taken.
    carry_corpse(monster_fixture::race("Tunnel goblin"), SV_CORPSE_CORPSE);
    keys("a");
    sell_bounty_corpse();
    EXPECT_TRUE(said("You have no corpses you can sell."));
    EXPECT_EQ(carried(), 1);
    EXPECT_EQ(bounty_count, sold);
}

// The hunt's count: at least 1 for a plain race (a normal draw at least 2, halved), twice as many for
// a race in groups, three times for breeders, and a water race may want none.
TEST_F(bounties, the_hunting_count_by_the_race) {
    const int rat = monster_fixture::race("Cave rat");
    for (int r = 1; r < max_r_idx; r++)
        if (r != rat) r_info[r].flags9 &= ~(RF9_DROP_CORPSE | RF9_DROP_SKELETON);
    r_info[rat].flags9 |= RF9_DROP_CORPSE;
    r_info[rat].level = 1;
    monster_fixture::rebuild_allocation();
    struct row {
        const char* name;
        u32 flags1, flags4, flags7;
        int least, multiple;
        bool none_seen;
    } rows[] = {
        {"a plain race", 0, 0, 0, 1, 1, false},
        {"a race in groups", RF1_FRIENDS, 0, 0, 2, 2, false},
        {"a breeder", 0, RF4_MULTIPLY, 0, 3, 3, false},
        {"a water race", 0, 0, RF7_AQUATIC, 0, 1, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        r_info[rat].flags1 = (saved_races[size_t(rat)].flags1 & ~(RF1_FRIENDS | RF1_FRIEND)) | r.flags1;
        r_info[rat].flags4 = r.flags4;
        r_info[rat].flags7 = r.flags7;
        bool none = false;
        for (u32 seed = 1; seed <= 60; seed++) {
            rand_seed_state(seed);
            select_hunting_quest();
            ASSERT_EQ(bounty_list[0].r_idx, rat);
            EXPECT_GE(bounty_list[0].value, r.least);
            EXPECT_EQ(bounty_list[0].value % r.multiple, 0);
            none |= bounty_list[0].value == 0;
        }
        EXPECT_EQ(none, r.none_seen);
    }
}

// Turning in: the count falls by one corpse; at 0 (or below, for a hunt that wanted none) the race is
// known in full and a new hunt is drawn. No gold is paid for a hunt.
TEST_F(bounties, the_hunt_completes_and_teaches_the_race) {
    const int rat = monster_fixture::race("Cave rat");
    r_info[rat].r_wake = 0;
    r_info[rat].r_flags1 = 0;
    bounty_list[0] = {.r_idx = s16(rat), .value = 2};
    carry_corpse(rat, SV_CORPSE_CORPSE);
    keys("a");
    turn_in_hunting_corpse();
    EXPECT_TRUE(said("Well done, only 1 more to go."));
    EXPECT_EQ(bounty_list[0].value, 1);
    EXPECT_EQ(r_info[rat].r_wake, 0);
    carry_corpse(rat, SV_CORPSE_CORPSE);
    keys("a");
    turn_in_hunting_corpse();
    EXPECT_TRUE(said("You have completed your quest!"));
    EXPECT_EQ(r_info[rat].r_wake, 255);
    EXPECT_EQ(r_info[rat].r_ignore, 255);
    EXPECT_EQ(r_info[rat].r_flags1, r_info[rat].flags1);
    EXPECT_EQ(r_info[rat].r_flags9, r_info[rat].flags9);
    EXPECT_EQ(r_info[rat].r_cast_spell, 255);
    EXPECT_EQ(r_info[rat].r_blows[0], r_info[rat].blow[0].method ? 255 : 0);
    EXPECT_EQ(player->au, 100);
    EXPECT_EQ(bounty_count, 0u);
    EXPECT_EQ(carried(), 0);
    EXPECT_NE(bounty_list[0].r_idx, 0); // a new hunt
    EXPECT_TRUE(is_bounty_race(bounty_list[0].r_idx));
}

// A module whose races leave no corpses draws empty slots: none is listed and no corpse matches one,
// not even a corpse of race 0.
TEST_F(bounties, no_bounty_races_leave_every_slot_empty) {
    for (int r = 1; r < max_r_idx; r++)
        r_info[r].flags9 &= ~(RF9_DROP_CORPSE | RF9_DROP_SKELETON);
    monster_fixture::rebuild_allocation();
    select_bounties();
    for (const bounty_type& b : bounty_list)
        EXPECT_EQ(b.r_idx, 0);
    Term_clear();
    list_bounties();
    EXPECT_EQ(term_text(session.term()).find("gp)"), std::string::npos);
    carry_corpse(0, SV_CORPSE_CORPSE);
    EXPECT_FALSE(is_bounty_corpse(&player->inventory_real[0]));
    EXPECT_FALSE(is_hunting_corpse(&player->inventory_real[0]));
}

// The list was drawn under the store screen's column headings, which stayed on row 5.
TEST_F(bounties, the_list_clears_the_store_headings) {
    Term_clear();
    Term_putstr(3, 5, -1, TERM_WHITE, "Item Description");
    select_bounties();
    list_bounties();
    EXPECT_EQ(term_text(session.term()).find("Item Description"), std::string::npos);
}

} // namespace
