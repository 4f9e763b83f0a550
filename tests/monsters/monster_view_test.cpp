// Monster visibility: each sense on a small fixture, what the race's lore learns, the changes that
// redraw and disturb, and the sanity blast.
#include <gtest/gtest.h>

#include "cave/cave_grid.h"
#include "cave/tracking.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "game/level_running.h"
#include "game/player_turn.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "interface/map_panel.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_view.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Checks how update_monster_view decides that a monster is seen. The tests put a monster in row
// 10, east of the player at (10, 10), set the grid's view bits and the player's senses, update,
// and read the result back from the monster's ml, mflag and cdis and from its race's lore. The
// horror tests at the end build on the same fixture and read the messages shown when a horror
// comes into view. Coming into view is a change of ml from unset to set, so tests that need it
// again clear ml or the grid's bits between updates.
struct monster_views : testing::Test {
    monster_fixture world;
    void SetUp() override {
        player->py = 10;
        player->px = 10;
        // Wide enough for every column used below, up to 40, so the panel hides a monster only in
        // the test that narrows it.
        panel_row_min = 0;
        panel_row_max = 65;
        panel_col_min = 0;
        panel_col_max = 197;
        shown_start();
    }
    void TearDown() override {
        // These globals outlive the fixture; a wizard or a running level left set would change
        // what later tests see.
        wizard = FALSE;
        level_running = false;
        shown_stop();
    }
    // A monster of the race 3 grids east of the player (cdis 3), the grid's view bits as given.
    s16 monster_at(const char* race, u16 grid_info, int x = 13) {
        s16 m = world.add(monster_fixture::race(race), 10, x);
        cave_set_info_shown(10, x, grid_info);
        return m;
    }
};

// set is a plain function pointer, so its lambdas capture nothing and must name races and the
// monster by fixed index, such as m_list[1].
struct sense_case {
    const char* what;
    const char* race;
    u16 grid;
    void (*set)();
    bool seen, direct;
    // Expected only if the monster is also seen: the plain invisible row lists RF2_INVISIBLE, yet
    // its lore must stay 0.
    u32 learned; // r_flags2 bits the race's lore gains
};

TEST_F(monster_views, each_sense) {
    // Sight needs both bits; the rows that give just one of them expect an unseen monster.
    const u16 lit = CAVE_VIEW | CAVE_SEEN;
    const sense_case cases[] = {
        {"lit and in view", "Cave rat", lit, [] {}, true, true, 0},
        {"in view but dark", "Cave rat", CAVE_VIEW, [] {}, false, false, 0},
        {"lit but out of view", "Cave rat", CAVE_SEEN, [] {}, false, false, 0},
        {"blind", "Cave rat", lit, [] { player->blind = 5; }, false, false, 0},
        {"infravision reaches", "Cave rat", CAVE_VIEW, [] { player->see_infra = 3; }, true, true, 0},
        {"infravision short", "Cave rat", CAVE_VIEW, [] { player->see_infra = 2; }, false, false, 0},
        {"cold blood", "Blue mould", CAVE_VIEW,
         [] {
             // Far more than the distance of 3, so cold blood alone can explain the failure.
             player->see_infra = 9;
             r_info[3].flags2 |= RF2_COLD_BLOOD;
         },
         false, false, RF2_COLD_BLOOD},
        {"invisible", "Cinder imp", lit, [] {}, false, false, RF2_INVISIBLE},
        {"invisible, seen by see_inv", "Cinder imp", lit, [] { player->see_inv = TRUE; }, true, true, 0},
        {"orc telepathy on an orc", "Tunnel goblin", 0, [] { player->telepathy = ESP_ORC; }, true, false, 0},
        {"orc telepathy on a rat", "Cave rat", 0, [] { player->telepathy = ESP_ORC; }, false, false, 0},
        {"spider telepathy", "Grey spider swarm", 0,
         [] {
             player->telepathy = ESP_SPIDER;
             // A weird mind is sensed by telepathy about one time in ten, which would leave this
             // row to chance.
             r_info[4].flags2 &= ~RF2_WEIRD_MIND;
         },
         true, false, 0},
        {"unique telepathy", "Warden of the Cold Stair", 0, [] { player->telepathy = ESP_UNIQUE; }, true,
         false, RF2_SMART},
        {"empty mind", "Blue mould", 0, [] { player->telepathy = ESP_ALL; }, false, false, RF2_EMPTY_MIND},
        {"marked", "Cave rat", 0, [] { m_list[1].mflag |= MFLAG_MARK; }, true, false, 0},
        {"wizard", "Cave rat", 0, [] { wizard = TRUE; }, true, false, 0},
    };
    for (const sense_case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case makes the monster number 1 again, as the marked row's lambda
        // relies on.
        monster_fixture fresh;
        player->py = player->px = 10;
        s16 m = monster_at(c.race, c.grid);
        ASSERT_EQ(m, 1);
        c.set();
        update_monster_view(m, true);
        EXPECT_EQ(m_list[m].cdis, 3);
        EXPECT_EQ(m_list[m].ml != 0, c.seen);
        // MFLAG_VIEW tells eyesight and infravision from the other ways to be seen: the telepathy,
        // mark and wizard rows expect ml without it.
        EXPECT_EQ((m_list[m].mflag & MFLAG_VIEW) != 0, c.direct);
        // Taught only by a monster that ends up seen.
        EXPECT_EQ(r_info[m_list[m].r_idx].r_flags2, c.seen ? c.learned : 0u);
        wizard = FALSE;
    }
}

// What a near monster teaches is written only once it is seen; what an ego monster teaches goes to its
// race, not to the ego's scratch record.
TEST_F(monster_views, lore_goes_to_the_race_record) {
    int goblin = monster_fixture::race("Tunnel goblin");
    r_info[goblin].flags2 |= RF2_SMART;
    // Added without view bits, so telepathy has to be what reveals it.
    s16 m = world.add(goblin, 10, 14, monster_fixture::ego("Chieftain"));
    player->telepathy = ESP_EVIL;
    update_monster_view(m, true);
    ASSERT_TRUE(m_list[m].ml);
    EXPECT_EQ(r_info[goblin].r_flags2, RF2_SMART);
    EXPECT_EQ(r_info[goblin].r_sights, 1);
    // The highest value of a signed 16-bit counter; one more sighting must leave it there instead
    // of wrapping to a negative count.
    r_info[goblin].r_sights = 32767;
    // Makes the next update a new sighting; with ml still set, the counter would not be put to the
    // test.
    m_list[m].ml = FALSE;
    update_monster_view(m, false);
    EXPECT_EQ(r_info[goblin].r_sights, 32767);
}

TEST_F(monster_views, outside_the_panel_nothing_is_seen) {
    s16 m = monster_at("Cave rat", CAVE_VIEW | CAVE_SEEN);
    player->telepathy = ESP_ALL;
    // The monster stands in column 13, one past the new edge, so neither light nor full telepathy
    // may show it.
    panel_col_max = 12;
    update_monster_view(m, true);
    EXPECT_FALSE(m_list[m].ml);
}

TEST_F(monster_views, a_far_monster) {
    // Column 40 is 30 grids from the player, too far for the lit grid or telepathy to matter.
    s16 m = monster_at("Cave rat", CAVE_VIEW | CAVE_SEEN, 40);
    player->telepathy = ESP_ALL;
    m_list[m].mflag |= MFLAG_VIEW; // stale
    update_monster_view(m, true);
    EXPECT_EQ(m_list[m].cdis, 30);
    EXPECT_FALSE(m_list[m].ml);
    EXPECT_TRUE(m_list[m].mflag & MFLAG_VIEW); // unchanged until it comes near

    m_list[m].ml = TRUE; // seen before it went away
    // This time ml goes from set to unset, and that change clears the stale MFLAG_VIEW as well,
    // although the monster is as far away as before.
    update_monster_view(m, false);
    EXPECT_FALSE(m_list[m].ml);
    EXPECT_FALSE(m_list[m].mflag & MFLAG_VIEW);
    m_list[m].ml = TRUE;
    // The mark keeps a monster seen at a distance where the other senses fail.
    m_list[m].mflag |= MFLAG_MARK;
    update_monster_view(m, false);
    EXPECT_TRUE(m_list[m].ml);
}

TEST_F(monster_views, coming_into_view_and_leaving_it) {
    s16 m = monster_at("Cave rat", CAVE_VIEW | CAVE_SEEN);
    // Must come before the update: PR_HEALTH is expected because this monster is the one whose
    // health is tracked.
    track_monster_health(m);
    player->redraw = player->window = 0;
    disturb_move = TRUE;
    disturb_near = TRUE;
    // Resting serves as the probe for a disturbance, which sets it to 0; a value still at 5 means
    // that nothing disturbed the player.
    resting = 5;
    update_monster_view(m, true);
    EXPECT_TRUE(m_list[m].ml);
    EXPECT_TRUE(player->redraw & PR_HEALTH);
    EXPECT_TRUE(player->window & PW_M_LIST);
    EXPECT_EQ(resting, 0);

    // A pet coming into view disturbs only with disturb_pets.
    cave_set_info_shown(10, 13, 0);
    // Takes the monster out of view first, so that the next update is a fresh appearance, now as a
    // pet.
    update_monster_view(m, false);
    EXPECT_FALSE(m_list[m].ml);
    m_list[m].status = MSTATUS_PET;
    cave_set_info_shown(10, 13, CAVE_VIEW | CAVE_SEEN);
    resting = 5;
    update_monster_view(m, false);
    EXPECT_TRUE(m_list[m].ml);
    EXPECT_EQ(resting, 5);
    // The disturb options are globals and are put back by hand, since TearDown does not touch
    // them.
    disturb_move = disturb_near = FALSE;
    resting = 0;
}

TEST_F(monster_views, a_weird_mind_flickers) {
    s16 m = monster_at("Grey spider swarm", 0);
    player->telepathy = ESP_ALL;
    // A fixed seed makes the 1000 rolls, and so the measured share, the same on each run.
    rand_seed_state(99);
    int sensed = 0;
    for (int i = 0; i < 1000; i++) {
        update_monster_view(m, true);
        sensed += m_list[m].ml;
    }
    // Accepts 70 to 130 sightings in 1000 around the expected 100.
    EXPECT_NEAR(sensed / 1000.0, 0.10, 0.03);
    EXPECT_TRUE(r_info[m_list[m].r_idx].r_flags2 & RF2_WEIRD_MIND);
}

TEST_F(monster_views, all_monsters_at_once) {
    s16 a = monster_at("Cave rat", CAVE_VIEW | CAVE_SEEN, 12);
    s16 b = monster_at("Cave rat", CAVE_VIEW | CAVE_SEEN, 14);
    update_all_monster_views(true);
    EXPECT_TRUE(m_list[a].ml && m_list[b].ml);
}

struct horror : monster_views {
    s16 m = 0;
    void SetUp() override {
        monster_views::SetUp();
        // The flag belongs to the race and is set before any update can bring the monster into
        // view.
        r_info[monster_fixture::race("Warden of the Cold Stair")].flags2 |= RF2_ELDRITCH_HORROR;
        m = monster_at("Warden of the Cold Stair", CAVE_VIEW | CAVE_SEEN);
        level_running = true;
    }
};

TEST_F(horror, without_a_saving_throw_the_player_only_sees_it) {
    // With no skill no roll succeeds: the player neither escapes the sight nor passes a stage, so
    // one message appears and confusion stays 0.
    player->skill_sav = 0;
    rand_seed_state(1);
    update_monster_view(m, true);
    ASSERT_EQ(shown().size(), 1u);
    // rfind with position 0 tests for a prefix; the adjective after it varies, so the two ends of
    // the message are checked apart.
    EXPECT_EQ(shown()[0].rfind("You behold the ", 0), 0u);
    EXPECT_NE(shown()[0].find("visage of Warden of the Cold Stair!"), std::string::npos);
    EXPECT_EQ(player->confused, 0);
    EXPECT_EQ(player->update & PU_BONUS, 0u); // asked for and done at once
    EXPECT_TRUE(r_info[m_list[m].r_idx].r_flags2 & RF2_ELDRITCH_HORROR);
}

TEST_F(horror, a_saving_stage_confuses) {
    // A good save either escapes or ends in the first stage: the player ends unhurt or confused.
    player->skill_sav = 30; // power 50: escapes 29 times in 50, and so passes each stage
    int confused = 0;
    for (u32 seed = 1; seed <= 200; seed++) {
        rand_seed_state(seed);
        player->confused = 0;
        // The blast comes with the change to seen, so each round has to start unseen.
        m_list[m].ml = FALSE;
        update_monster_view(m, false);
        confused += player->confused > 0;
        EXPECT_TRUE(player->confused == 0 || (player->confused >= 4 && player->confused <= 7));
    }
    // The range check above also accepts 0 each time, so this proves that some seed did confuse.
    EXPECT_GT(confused, 0);
}

TEST_F(horror, only_on_a_running_level) {
    level_running = false;
    // On a running level this skill lets the message through, so silence here is due to
    // level_running.
    player->skill_sav = 0;
    update_monster_view(m, true);
    EXPECT_TRUE(shown().empty());
}

TEST_F(horror, a_hallucinating_player_sees_it_as_silly) {
    player->skill_sav = 0;
    player->image = 20;
    rand_seed_state(3);
    update_monster_view(m, true);
    ASSERT_GE(shown().size(), 1u);
    EXPECT_EQ(shown()[0].rfind("You behold the ", 0), 0u);
    static const char* const sane[] = {"abominable", "hideous", "terrible", "unspeakable", "dreadful"};
    for (const char* w : sane)
        EXPECT_EQ(shown()[0].find(w), std::string::npos);
}

TEST_F(horror, a_pet_horror_blasts_one_time_in_eight) {
    player->skill_sav = 0;
    m_list[m].status = MSTATUS_PET;
    // Skill 0 gives one message per blast, and shown() is not cleared between rounds, so its size
    // counts blasts: 200 to 300 of 2000 pass, around 250.
    rand_seed_state(8);
    for (int i = 0; i < 2000; i++) {
        m_list[m].ml = FALSE;
        update_monster_view(m, false);
    }
    EXPECT_NEAR(shown().size() / 2000.0, 1.0 / 8, 0.025);
}

} // namespace
