// Sides, companions and possession.
#include <gtest/gtest.h>

#include "foundation/memory.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// These tests check how a monster's status decides whom it befriends and fights, how sides change,
// how many companions are allowed, and how possession swaps a monster's body. Each test adds
// monsters through the shared world, writes their status straight into m_list and then calls the
// function under test. Results are read back from m_list, o_list, r_info and breeder_count, which
// are globals, so tests that force a value also put it back. SetUp and TearDown switch message
// recording on and off, so shown() holds what a test has caused since its start or the last
// shown_clear().
struct monster_sides : testing::Test {
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");
    int goblin = monster_fixture::race("Tunnel goblin");
    int spiders = monster_fixture::race("Grey spider swarm");
    void SetUp() override { shown_start(); }
    void TearDown() override { shown_stop(); }
};

TEST_F(monster_sides, friendliness_by_status) {
    // Indexed by status + 3, so status -3 reads entry 0 and status 5 reads entry 8. Those two ends
    // lie outside the range that takes a side and must count as neither friend nor foe.
    const int expected[] = {0, -1, -1, 0, 1, 1, 1, 1, 0}; // statuses -3 ... 5
    s16 m = world.add(rat, 3, 3);
    for (int status = -3; status <= 5; status++) {
        m_list[m].status = static_cast<s16>(status);
        EXPECT_EQ(is_friend(&m_list[m]), expected[status + 3]) << status;
    }
}

struct enemy_case {
    int s1, s2;
    // Makes the second monster a spider swarm instead of a goblin, which brings the breeder rule
    // into play.
    bool second_breeds;
    // The value forced into breeder_count. The rows at 66 and 67 pin the boundary: two enemies
    // keep the peace at 66 and fight at 67.
    int breeders;
    // Makes the first monster a spider swarm too. With both of one race they share a symbol, and
    // even an overrun level leaves them at peace.
    bool same_symbol;
    bool enemies;
};

TEST_F(monster_sides, who_fights_whom) {
    const enemy_case cases[] = {
        {MSTATUS_PET, MSTATUS_PET, false, 0, false, false},
        {MSTATUS_PET, MSTATUS_ENEMY, false, 0, false, true},
        {MSTATUS_FRIEND, MSTATUS_NEUTRAL_M, false, 0, false, true},
        {MSTATUS_NEUTRAL, MSTATUS_ENEMY, false, 0, false, false},
        {MSTATUS_ENEMY, MSTATUS_ENEMY, false, 0, false, false},
        {MSTATUS_ENEMY, MSTATUS_ENEMY, true, 66, false, false},
        {MSTATUS_ENEMY, MSTATUS_ENEMY, true, 67, false, true},
        {MSTATUS_ENEMY, MSTATUS_ENEMY, true, 67, true, false},
        {MSTATUS_NEUTRAL, MSTATUS_ENEMY, true, 67, false, false}, // nobody turns on a neutral
        {MSTATUS_PET, MSTATUS_PET, true, 67, false, true},        // overrun, even pets fight
        {MSTATUS_NEUTRAL, MSTATUS_NEUTRAL, true, 67, false, false},
    };
    for (const enemy_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.s1 << " " << c.s2 << " " << c.breeders);
        s16 a = world.add(c.same_symbol ? spiders : rat, 3, 3);
        s16 b = world.add(c.second_breeds ? spiders : goblin, 3, 4);
        m_list[a].status = static_cast<s16>(c.s1);
        m_list[b].status = static_cast<s16>(c.s2);
        // Set after both monsters have been added, so that nothing the adding does to the counter
        // can disturb the row's value.
        breeder_count = static_cast<s16>(c.breeders);
        EXPECT_EQ(is_enemy(&m_list[a], &m_list[b]), c.enemies);
        // Asked the other way round as well, because hostility has to be mutual whichever monster
        // comes first.
        EXPECT_EQ(is_enemy(&m_list[b], &m_list[a]), c.enemies);
        breeder_count = 0;
        delete_monster_idx(a);
        delete_monster_idx(b);
    }
}

TEST_F(monster_sides, changing_sides) {
    struct row {
        int from, to;
        bool result;
    };
    // The result does not say that the status changed: an enemy and a plain neutral return true
    // and stay as they are. Only the companion returns false, and it keeps its status.
    const row rows[] = {
        {MSTATUS_NEUTRAL_M, MSTATUS_NEUTRAL_P, true},  {MSTATUS_NEUTRAL_P, MSTATUS_NEUTRAL_M, true},
        {MSTATUS_FRIEND, MSTATUS_ENEMY, true},         {MSTATUS_PET, MSTATUS_ENEMY, true},
        {MSTATUS_COMPANION, MSTATUS_COMPANION, false}, {MSTATUS_ENEMY, MSTATUS_ENEMY, true},
        {MSTATUS_NEUTRAL, MSTATUS_NEUTRAL, true},
    };
    s16 m = world.add(rat, 3, 3);
    for (const row& r : rows) {
        m_list[m].status = static_cast<s16>(r.from);
        EXPECT_EQ(change_side(&m_list[m]), r.result) << r.from;
        EXPECT_EQ(m_list[m].status, r.to) << r.from;
    }
}

// With the Lore skill at nothing, one companion is still allowed.
TEST_F(monster_sides, companions_by_lore) {
    // Two rats are needed: one fills the companion's place while the other is the pet that might
    // be promoted.
    s16 a = world.add(rat, 3, 3), b = world.add(rat, 3, 4);
    EXPECT_TRUE(can_create_companion());
    m_list[a].status = MSTATUS_COMPANION;
    EXPECT_FALSE(can_create_companion());
    m_list[b].status = MSTATUS_PET;
    // With the place taken, the call stops at the refusal and never reaches the point prompt, so
    // one message is all that appears.
    make_pet_companion();
    EXPECT_EQ(shown(), std::vector<std::string>{"You cannot get anymore companion."});
    // Turning the companion back into a pet frees the place, so the next call gets past the limit
    // and on to the prompt.
    m_list[a].status = MSTATUS_PET;
    shown_clear();
    make_pet_companion(); // the point prompt is left without a point
    EXPECT_EQ(shown(), (std::vector<std::string>{"Select a point and press space.", "You must target a pet."}));
}

// Builds a single corpse in o_list, bound to no grid or monster, and returns its index. The race
// travels in pval2, which is how the tests below hand incarnate_monster good and bad races. k_idx
// must start non-zero, since the tests read 0 as a corpse that has been used up.
s16 corpse_of(int race) {
    s16 o = o_pop();
    o_list[o] = object_type{};
    o_list[o].k_idx = 1;
    o_list[o].tval = TV_CORPSE;
    o_list[o].pval2 = static_cast<s16>(race);
    o_list[o].number = 1;
    return o;
}

TEST_F(monster_sides, possession_round_trip_keeps_the_counts) {
    s16 m = world.add(spiders, 6, 6); // a breeder possesses a goblin corpse and comes back
    s16 carried = world.give(m);
    m_list[m].ml = TRUE;
    // Taken after the spider was added, so the counts include it and the round trip must come back
    // to exactly these numbers.
    int spiders_before = r_info[spiders].cur_num, goblins_before = r_info[goblin].cur_num;
    int breeders_before = breeder_count;
    s16 corpse = corpse_of(goblin);
    EXPECT_TRUE(incarnate_monster(m, corpse));
    EXPECT_EQ(m_list[m].r_idx, goblin);
    // The possessor field remembers the race of the soul, which is what the way back restores.
    // Zero means no soul is lodged in the body.
    EXPECT_EQ(m_list[m].possessor, spiders);
    EXPECT_EQ(o_list[corpse].k_idx, 0);
    // The goblin body does not breed, so the level has one breeder less until the soul returns.
    EXPECT_EQ(breeder_count, breeders_before - 1);
    EXPECT_EQ(r_info[goblin].cur_num, goblins_before + 1);
    EXPECT_EQ(shown(), std::vector<std::string>{"The Grey spider swarm incarnates into a Tunnel goblin!"});

    m_list[m].ml = TRUE; // the view update of the incarnation found it out of sight
    deincarnate_monster(m);
    EXPECT_EQ(m_list[m].r_idx, spiders);
    EXPECT_EQ(m_list[m].possessor, 0);
    EXPECT_EQ(m_list[m].fy, 6);
    // The carried object has to survive both changes of body with its index unchanged.
    EXPECT_EQ(m_list[m].hold_o_idx, carried);
    EXPECT_EQ(m_list[m].hp, m_list[m].maxhp);
    EXPECT_EQ(r_info[spiders].cur_num, spiders_before);
    EXPECT_EQ(r_info[goblin].cur_num, goblins_before);
    EXPECT_EQ(breeder_count, breeders_before);
    EXPECT_EQ(shown().back(), "The soul of the Tunnel goblin deincarnates!");
}

// The message gave the race its description's article in place of the text's own ("into Warden of the
// Cold Stair!"); the race goes into the text by its bare name.
TEST_F(monster_sides, incarnation_texts) {
    const struct {
        const char* race;
        bool seen;
        // Null stands for an unseen incarnation, which must succeed without a single message.
        const char* text;
    } cases[] = {
        {"Tunnel goblin", true, "The Grey spider swarm incarnates into a Tunnel goblin!"},
        {"Warden of the Cold Stair", true, "The Grey spider swarm incarnates into a Warden of the Cold Stair!"},
        {"Tunnel goblin", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        shown_clear();
        s16 m = world.add(spiders, 6, 6);
        m_list[m].ml = c.seen;
        ASSERT_TRUE(incarnate_monster(m, corpse_of(monster_fixture::race(c.race))));
        EXPECT_EQ(shown(), c.text ? std::vector<std::string>{c.text} : std::vector<std::string>{});
        delete_monster_idx(m);
    }
}

// A corpse of a race outside the table used to be possessed all the same.
TEST_F(monster_sides, a_corpse_without_a_race_is_refused) {
    s16 m = world.add(rat, 6, 6);
    for (int race : {0, -4, 15, 4000}) {
        s16 corpse = corpse_of(race);
        EXPECT_FALSE(incarnate_monster(m, corpse)) << race;
        EXPECT_EQ(m_list[m].r_idx, rat);
        // A refusal must leave the corpse unspent as well as the monster unchanged.
        EXPECT_NE(o_list[corpse].k_idx, 0);
    }
    EXPECT_FALSE(incarnate_monster(m, 0));
    deincarnate_monster(m); // no soul in it: nothing
    EXPECT_EQ(m_list[m].r_idx, rat);
}

// A private race of the old body no longer stands in for the new one.
TEST_F(monster_sides, possession_drops_the_old_private_race) {
    s16 m = world.add(rat, 6, 6);
    // The private race is a separate allocation hung on the monster. Left in place, it would go on
    // overriding the table entry of the new body, so the effective race must be the goblin's own
    // entry afterwards.
    m_list[m].own_race = static_cast<monster_race*>(mem_acquire(sizeof(monster_race)));
    *m_list[m].own_race = r_info[rat];
    EXPECT_TRUE(incarnate_monster(m, corpse_of(goblin)));
    EXPECT_EQ(m_list[m].own_race, nullptr);
    EXPECT_EQ(monster_effective_race(&m_list[m]), &r_info[goblin]);
}

} // namespace
