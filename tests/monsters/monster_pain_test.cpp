// Pain messages by damage and race family, monster learning of the player's defences, putting the
// player on a grid and dropping carried objects.
#include <gtest/gtest.h>

#include "foundation/random.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_pain.h"
#include "monsters/monster_turn.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// smart_learn and monster_vs_monster are globals that outlive a test, so TearDown puts both back
// whatever the test did with them.
struct monster_pain : testing::Test {
    monster_fixture world;
    int rat = monster_fixture::race("Cave rat");
    void SetUp() override { shown_start(); }
    void TearDown() override {
        smart_learn = FALSE;
        monster_vs_monster = false;
        shown_stop();
    }
    // Gives the message for a blow of dam that left hp, so the monster had hp + dam before it. The
    // rat is deleted again at the end, which frees grid (4, 4) for the next call. An empty string
    // means that nothing was printed.
    std::string pain(char symbol, s32 hp, int dam) {
        r_info[rat].d_char = symbol;
        s16 m = world.add(rat, 4, 4);
        m_list[m].ml = TRUE;
        m_list[m].hp = hp;
        // Drops whatever adding the monster may have printed, so that entry 0 is the pain message.
        shown_clear();
        print_pain_message(m, dam);
        delete_monster_idx(m);
        return shown().empty() ? "" : shown()[0];
    }
};

TEST_F(monster_pain, messages_by_share_left_and_family) {
    // Rows p = 96, 80, 60, 40, 25, 15, 5 (hp p, damage 100 - p); columns "jmvQ", "CZ", "FIKMRSXabclqrst",
    // other.
    const int shares[] = {96, 80, 60, 40, 25, 15, 5};
    // One symbol from each listed set, with 'd' standing for the rest since none of the sets holds
    // it. The order matches the rows of texts.
    const char symbols[] = {'m', 'Z', 'r', 'd'};
    const char* const texts[4][7] = {
        {"barely notices.", "flinches.", "squelches.", "quivers in pain.", "writhes about.",
         "writhes in agony.", "jerks limply."},
        {"shrugs off the attack.", "snarls with pain.", "yelps in pain.", "howls in pain.", "howls in agony.",
         "writhes in agony.", "yelps feebly."},
        {"ignores the attack.", "grunts with pain.", "squeals in pain.", "shrieks in pain.",
         "shrieks in agony.", "writhes in agony.", "cries out feebly."},
        {"shrugs off the attack.", "grunts with pain.", "cries out in pain.", "screams in pain.",
         "screams in agony.", "writhes in agony.", "cries out feebly."},
    };
    for (int f = 0; f < 4; f++)
        for (int row = 0; row < 7; row++) {
            SCOPED_TRACE(testing::Message() << symbols[f] << " " << shares[row]);
            // hp and damage add up to 100 here, so the hit points left are also the percentage: 60
            // left after 40 damage is the 60% column.
            EXPECT_EQ(pain(symbols[f], shares[row], 100 - shares[row]),
                      std::string("The Cave rat ") + texts[f][row]);
        }
}

// The share is 100 * hp / (hp + dam). Damage 0 has a message of its own, and a share of 0 or below
// takes the last one. For the huge monster 100 * 30000000 is 3000000000, more than a signed 32-bit
// number holds.
TEST_F(monster_pain, edges_of_the_share) {
    EXPECT_EQ(pain('r', 5, 0), "The Cave rat is unharmed.");
    EXPECT_EQ(pain('r', 0, 7), "The Cave rat cries out feebly.");     // a kill shot
    EXPECT_EQ(pain('r', 999, 1), "The Cave rat ignores the attack."); // 1 point of 1000
    EXPECT_EQ(pain('r', 95, 5), "The Cave rat grunts with pain.");    // exactly 95 is not above it
    // Left below 0 by a blow that took it from 0 (hp + dam is 0): this used to divide by zero.
    EXPECT_EQ(pain('r', -7, 7), "The Cave rat cries out feebly.");
    // A huge monster: 100 * hp no longer overflows.
    EXPECT_EQ(pain('r', 30000000, 1000), "The Cave rat ignores the attack.");
}

// With disturb_other off, the blow leaves PW_MESSAGE in the player's pending window work; with it
// on, the text is printed and the flag stays unset. The window word is zeroed before each call so
// that the flag can come from that call alone.
TEST_F(monster_pain, between_monsters_the_message_obeys_disturb_other) {
    monster_vs_monster = true;
    disturb_other = FALSE;
    player->window = 0;
    pain('r', 50, 50);
    EXPECT_TRUE(player->window & PW_MESSAGE);
    disturb_other = TRUE;
    player->window = 0;
    EXPECT_EQ(pain('r', 60, 40), "The Cave rat squeals in pain.");
    EXPECT_FALSE(player->window & PW_MESSAGE);
    // TearDown does not reset this option, so the test does it here.
    disturb_other = FALSE;
}

// set prepares the player, kind is what the monster is told about, and bits is the whole smart
// word expected afterwards.
struct learn_case {
    int kind;
    void (*set)();
    u32 bits;
};

TEST_F(monster_pain, what_a_smart_monster_learns) {
    const learn_case cases[] = {
        {1, [] { player->resist_acid = 1, player->oppose_acid = 5, player->immune_acid = 1; },
         1u << 0 | 1u << 16 | 1u << 24},
        {3, [] { player->oppose_fire = 2; }, 1u << 18},
        {5, [] { player->resist_pois = 1, player->oppose_pois = 1; }, 1u << 4 | 1u << 20},
        {6, [] { player->resist_neth = 1; }, 1u << 5},
        {16, [] { player->resist_shard = 1; }, 1u << 15},
        {30, [] { player->free_act = 1; }, 1u << 30},
        {31, [] { player->msp = 0; }, 1u << 31},
        {31, [] { player->msp = 10; }, 0},
        {32, [] { player->reflect = 1; }, 1u << 29},
        {20, [] { player->resist_fear = 1; }, 0}, // no such kind
        {7, [] {}, 0},                            // nothing to learn
    };
    int sage = monster_fixture::race("Warden of the Cold Stair"); // SMART
    smart_learn = TRUE;
    for (const learn_case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Without the wipe the defences of earlier rows would stay, and a row that expects 0 could
        // fail because of them.
        player_record_wipe();
        c.set();
        s16 m = world.add(sage, 4, 4);
        monster_learn_resist(m, c.kind);
        // Compares the whole word, so a stray bit fails too. The first row gives 1 + 65536 +
        // 16777216 for resistance, opposition and immunity to acid.
        EXPECT_EQ(m_list[m].smart, c.bits);
        delete_monster_idx(m);
    }
}

// With the option on, the smart race learns at once, the stupid one does not, and an ordinary one
// learns about half the time.
TEST_F(monster_pain, who_learns) {
    player->resist_acid = 1;
    s16 smart = world.add(monster_fixture::race("Warden of the Cold Stair"), 4, 4);
    s16 stupid = world.add(monster_fixture::race("Blue mould"), 4, 5);
    s16 plain = world.add(rat, 4, 6);
    monster_learn_resist(smart, 1);
    EXPECT_EQ(m_list[smart].smart, 0u); // the option is off
    smart_learn = TRUE;
    monster_learn_resist(smart, 1);
    monster_learn_resist(stupid, 1);
    EXPECT_EQ(m_list[smart].smart, 1u);
    EXPECT_EQ(m_list[stupid].smart, 0u);
    rand_seed_state(50);
    int learned = 0;
    for (int i = 0; i < 2000; i++) {
        // Forgets the last lesson, or one success would be counted again in the later rounds.
        m_list[plain].smart = 0;
        monster_learn_resist(plain, 1);
        learned += m_list[plain].smart != 0;
    }
    // The standard deviation for 2000 even chances is about 0.011, so 0.04 leaves more than three
    // of them on either side.
    EXPECT_NEAR(learned / 2000.0, 0.5, 0.04);
}

// An occupied grid and a row outside the level are refused. Arguments go row first, so (4, 5) ends
// as py 4 and px 5.
TEST_F(monster_pain, putting_the_player_on_a_grid) {
    world.add(rat, 4, 4);
    EXPECT_FALSE(put_player_at(4, 4));
    EXPECT_TRUE(put_player_at(4, 5));
    EXPECT_EQ(player->py, 4);
    EXPECT_EQ(player->px, 5);
    EXPECT_FALSE(put_player_at(-1, 5));
}

TEST_F(monster_pain, dropping_what_a_monster_carries) {
    s16 m = world.add(rat, 4, 4);
    s16 a = world.give(m), b = world.give(m);
    // Counted after both gifts, so the drop has to free exactly these two records.
    int before = o_cnt;
    drop_monster_objects(&m_list[m]);
    EXPECT_EQ(m_list[m].hold_o_idx, 0);
    EXPECT_EQ(o_list[a].k_idx, 0);
    EXPECT_EQ(o_list[b].k_idx, 0);
    EXPECT_EQ(o_cnt, before - 2); // the floor cannot hold objects yet: the copies are not placed
}

} // namespace
