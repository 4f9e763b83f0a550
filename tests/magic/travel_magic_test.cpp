// Travel magic: passing through walls, sanity restored, the overview-map switch and a changed world,
// lifting the dark curse and opening void gate pairs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "gamedata/skill_info.h"
#include "magic/dg_curse_lift.h"
#include "magic/passwall.h"
#include "magic/sanity.h"
#include "magic/void_gate_create.h"
#include "magic/wild_mode.h"
#include "objects/object_flags.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "support/area_world.h"
#include "support/headless_session.h"
#include "support/input_state.h"
#include "support/key_script.h"
#include "support/player_world.h"
#include "support/shown_messages.h"

namespace {

// The spells here act on the global player, level flags and messages, so the fixture starts
// recording and a fixed random series, and afterwards clears the modes that a test may have
// switched on. The quest number is not among them: ready_player clears it, as does the one test
// that sets it. Levels are built inside the tests, since nearly every case needs a map of its own.
struct travel_magic : testing::Test {
    void SetUp() override {
        shown_start();
        rand_seed_state(1);
        level_flags2 = 0;
        player_dead = FALSE;
    }
    void TearDown() override {
        shown_stop();
        level_flags2 = 0;
        player->wild_mode = 0;
        player->word_recall = 0;
        player->leaving = 0;
        player->immovable = 0;
        player_dead = FALSE;
    }
    // Sets hit points to 1000, so that damage can be read as 1000 less what is left, and clears
    // the quest and overview map, both of which make passwall refuse.
    static void ready_player() {
        player->mhp = player->chp = 1000;
        player->inside_quest = 0;
        player->wild_mode = 0;
    }
};

// The walk goes east from the player at (1, 1); 'r' is a monster, passed over.
TEST_F(travel_magic, passing_through_walls) {
    struct row {
        const char* what;
        std::vector<std::string> level;
        bool safe;
        bool moves;
        int x;           // where the player ends
        int least, most; // damage
    } rows[] = {
        {"through rock to the floor beyond", {"XXXXXXXXX", "X@###..#X", "XXXXXXXXX"}, false, true, 5, 0, 0},
        {"past a monster standing in the way", {"XXXXXXXXX", "X@#r#..#X", "XXXXXXXXX"}, false, true, 5, 0, 0},
        {"into the border", {"XXXXXXXX", "X@#####X", "XXXXXXXX"}, false, true, 6, 10, 80},
        {"into the border, safely", {"XXXXXXXX", "X@#####X", "XXXXXXXX"}, true, true, 6, 0, 0},
        // No frame at all: the walk stops at the level's last column instead of stepping off it.
        {"to the end of an unframed level", {"......", ".@####", "......"}, true, true, 5, 0, 0},
        {"nothing but monsters before the border", {"XXXXX", "X@rrX", "XXXXX"}, false, false, 1, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        area_world level(r.level);
        ready_player();
        // Direction 6 walks east along row 1. In the first map rock fills columns 2 to 4, so the
        // player comes out on column 5. In the border maps there is rock up to column 6 and the
        // frame at 7, so the walk ends inside the rock at 6.
        EXPECT_EQ(passwall(6, r.safe), r.moves);
        EXPECT_EQ(player->py, 1);
        EXPECT_EQ(player->px, r.x);
        // Where the walk ends in rock, that grid must have become floor, or the player would be
        // left standing in a wall.
        EXPECT_EQ(cave_grid[1][player->px].feat, FEAT_FLOOR);
        EXPECT_GE(1000 - player->chp, r.least);
        EXPECT_LE(1000 - player->chp, r.most);
        // The message must come first, and exactly in the row that hurts; the safe walk to the
        // same grid gives neither message nor damage.
        bool emerged = !shown().empty() && shown()[0] == "You emerge in the wall!";
        EXPECT_EQ(emerged, r.most > 0);
        shown_clear();
    }
}

// A direction outside the keypad would index past the step tables.
TEST_F(travel_magic, passing_through_walls_is_refused) {
    // The way east is open to the spell, with rock and then floor, so a refusal in direction 6 can
    // come only from the row's own condition.
    area_world level({"XXXXXXX", "X@##..X", "XXXXXXX"});
    struct row {
        const char* what;
        int dir;
        s8 wild;
        s16 quest;
        u32 flags2;
    } rows[] = {
        {"the centre", 5, 0, 0, 0},
        {"below the keypad", 0, 0, 0, 0},
        {"above the keypad", 10, 0, 0, 0},
        {"negative", -3, 0, 0, 0},
        {"the overview map", 6, 1, 0, 0},
        {"a quest", 6, 0, 1, 0},
        {"a level without teleport", 6, 0, 0, DF2_NO_TELEPORT},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        ready_player();
        player->wild_mode = r.wild;
        player->inside_quest = r.quest;
        level_flags2 = r.flags2;
        EXPECT_FALSE(passwall(r.dir, false));
        EXPECT_EQ(player->px, 1);
    }
    // TearDown leaves the quest number alone, so it is cleared here.
    player->inside_quest = 0;
}

TEST_F(travel_magic, sanity_comes_back_up_to_its_maximum) {
    struct row {
        int from, val, to;
        bool result;
        const char* message;
    } rows[] = {
        {50, 4, 54, true, "You feel a little better."},
        {50, 14, 64, true, "You feel better."},
        {50, 34, 84, true, "You feel much better."},
        {50, 35, 85, true, "You feel very good."},
        {90, 20, 100, true, "You feel much better."},
        {100, 20, 100, false, nullptr},
        // Summed in 16 bits, a large amount would wrap below the maximum.
        {50, 70000, 100, true, "You feel very good."},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.val);
        player->msane = 100;
        player->csane = static_cast<s16>(r.from);
        // A marker for the fraction, which must survive a partial heal.
        player->csane_frac = 77;
        shown_clear();
        EXPECT_EQ(heal_insanity(r.val), r.result);
        EXPECT_EQ(player->csane, r.to);
        // The fraction is cleared only when a heal reaches the maximum, as 90 plus 20 does. A
        // player already at 100 gets false, no message and an untouched 77.
        EXPECT_EQ(player->csane_frac, r.to == 100 && r.result ? 0 : 77);
        if (r.message) {
            ASSERT_EQ(shown().size(), 1u);
            EXPECT_EQ(shown()[0], r.message);
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
}

TEST_F(travel_magic, the_overview_map_switch) {
    // A pending recall stops the switch onto the map but not the way back, while being immovable
    // brings a warning and nothing else.
    struct row {
        const char* what;
        s8 wild;
        s16 recall;
        byte immovable;
        s8 wild_after;
        bool leaves;
        std::vector<std::string> said;
    } rows[] = {
        {"onto the map", 0, 0, 0, 1, true, {}},
        {"back from the map", 1, 0, 0, 0, true, {}},
        {"a recall pending keeps the local map", 0, 15, 0, 0, false, {"You will soon be recalled."}},
        {"a recall pending still leaves the map", 1, 15, 0, 0, true, {}},
        {"an immovable player is warned", 0, 0, 1, 1, true, {"Hum, blinking there will take time."}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        shown_clear();
        player->wild_mode = r.wild;
        player->word_recall = r.recall;
        player->immovable = r.immovable;
        // Cleared for each row, so that a set flag can only come from this call.
        player->leaving = 0;
        change_wild_mode();
        EXPECT_EQ(player->wild_mode, r.wild_after);
        EXPECT_EQ(player->leaving != 0, r.leaves);
        EXPECT_EQ(shown(), r.said);
    }
    shown_clear();
    player->wild_mode = 0;
    player->leaving = 0;
    // Leaves the level as the map switch does, but wild_mode must stay 0.
    alter_reality();
    EXPECT_EQ(shown(), std::vector<std::string>{"The world changes!"});
    EXPECT_EQ(player->leaving, 1);
    EXPECT_EQ(player->wild_mode, 0);
}

TEST_F(travel_magic, the_dark_curse_withers_from_the_worn_objects_only) {
    player_world_start();
    // The worn object mixes two curse flags with a useful one, to show that lifting the curse
    // removes the first two and keeps TR3_SEE_INVIS.
    object_type* cursed = world_wear(INVEN_BODY, 36, 1, 100);
    cursed->art_flags3 = TR3_CURSED | TR3_HEAVY_CURSE | TR3_SEE_INVIS;
    cursed->art_flags4 = TR4_DG_CURSE;
    object_type* plain = world_wear(INVEN_HEAD, 32, 1, 20);
    // An ordinary curse without TR4_DG_CURSE must stay, even on a worn object.
    plain->art_flags3 = TR3_CURSED;
    // Slot 0 is in the pack, not worn, so this object keeps its dark curse.
    object_type* carried = world_wear(0, 36, 1, 100);
    carried->art_flags4 = TR4_DG_CURSE;
    lift_dg_curses();
    EXPECT_EQ(cursed->art_flags3, TR3_SEE_INVIS);
    EXPECT_EQ(cursed->art_flags4, 0u);
    EXPECT_EQ(plain->art_flags3, TR3_CURSED);
    EXPECT_EQ(carried->art_flags4, TR4_DG_CURSE);
    EXPECT_EQ(shown(), std::vector<std::string>{"The Morgothian Curse withers away."});
    player_world_stop();
}

// A pair of gates, each leading to the other's grid; a permanent grid takes no gate.
TEST_F(travel_magic, a_void_gate_pair) {
    area_world level({"XXXXXXXXXX", "X@.......X", "X........X", "XXXXXXXXXX"});
    ready_player();
    create_between_gate(10, 2, 7);
    EXPECT_EQ(cave_grid[1][1].feat, FEAT_BETWEEN);
    // A gate stores its destination in one number, row times 256 plus column: (2, 7) gives 519,
    // and the way back to (1, 1) gives 257.
    EXPECT_EQ(cave_grid[1][1].special, 2 * 256 + 7);
    EXPECT_EQ(cave_grid[2][7].feat, FEAT_BETWEEN);
    EXPECT_EQ(cave_grid[2][7].special, 1 * 256 + 1);

    create_between_gate(10, 0, 5); // the frame is permanent: only the player's end opens
    EXPECT_EQ(cave_grid[0][5].feat, FEAT_PERM_SOLID);

    // A script's destination off the level opens nothing.
    cave_set_feat(1, 1, FEAT_FLOOR);
    create_between_gate(10, 40, 300);
    EXPECT_EQ(cave_grid[1][1].feat, FEAT_FLOOR);

    level_flags2 = DF2_NO_TELEPORT;
    shown_clear();
    create_between_gate(10, 2, 3);
    EXPECT_EQ(shown(), std::vector<std::string>{"Not on special levels!"});
    EXPECT_EQ(cave_grid[2][3].feat, FEAT_FLOOR);
}

// A conveyance skill of 1 always fails the exit roll (rand_div_int(0) is 0): the far gate lands on a random
// free grid within 10 of the player. When the only such grid is the player's own, it lands nowhere and no
// gate opens: a gate leading onto itself is no way out.
TEST_F(travel_magic, a_failed_void_gate_exit) {
    headless_session session;
    input_state_reset();
    shown_start();
    auto_more = TRUE;
    // The skill table is replaced by a local one, just long enough for SKILL_CONVEYANCE to be a
    // valid index. The old pointer and count are kept, as the local table ends with this test.
    std::vector<skill_type> skills(SKILL_CONVEYANCE + 1);
    skills[SKILL_CONVEYANCE].value = SKILL_STEP;
    skill_type* kept_skills = s_info;
    u16 kept_count = max_s_idx;
    s_info = skills.data();
    max_s_idx = static_cast<u16>(skills.size());
    struct row {
        const char* what;
        std::vector<std::string> level;
        bool opens;
    } rows[] = {
        {"room nearby", {"XXXXXXXXXX", "X@.......X", "X........X", "XXXXXXXXXX"}, true},
        {"no free grid but the player's", {"XXXXX", "X@##X", "XXXXX"}, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        area_world level(r.level);
        ready_player();
        player->energy = 500;
        shown_clear();
        // The destination 0, 0 makes the call ask for the exit, so the answering keys must be
        // queued beforehand.
        test_keys::type_each(session.backend, "6 ");
        create_between_gate(10, 0, 0);
        // Both costs, 59 and then 100 more, are taken whether or not a gate opens, which leaves
        // 341 in either row.
        EXPECT_EQ(player->energy, 500 - 59 - 100);
        bool failed = false;
        for (const std::string& s : shown())
            failed |= s == "You fail to exit the void correctly!";
        EXPECT_TRUE(failed);
        EXPECT_EQ(cave_grid[1][1].feat == FEAT_BETWEEN, r.opens);
        // Without a gate under the player there is no destination to follow.
        if (!r.opens) continue;
        // Undoes the packing: 519 would give row 2 from the high part and column 7 from the low
        // eight bits.
        int y = cave_grid[1][1].special >> 8, x = cave_grid[1][1].special & 0xFF;
        EXPECT_EQ(cave_grid[y][x].feat, FEAT_BETWEEN);
        EXPECT_EQ(cave_grid[y][x].special, 1 * 256 + 1);
    }
    // The global pointer must leave the local table before that table is destroyed.
    s_info = kept_skills;
    max_s_idx = kept_count;
    auto_more = FALSE;
    input_state_reset();
}

} // namespace
