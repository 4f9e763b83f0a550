// Detection on small levels: which grids, objects and monsters each spell marks within its radius, its
// message, the lore it teaches, and stair creation on the kinds of level that decide the staircase.
#include <gtest/gtest.h>

#include <string>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/tracking.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "game/player_turn.h"
#include "game/random_quests.h"
#include "magic/detection.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "support/headless_session.h"
#include "support/shown_messages.h"
#include "support/spell_level.h"

namespace {

// Distances from the player at (3, 5): the traps 4 and 2, the doors 2 (closed), 3 and 2 (secret), 4
// (open), the stairs 4 (up) and 2 (down), the treasure 3; the doors in the frame 3 and 5.
const std::vector<std::string> features_picture = {
    "#####+#####",
    "#.^..+..<.#",
    "#.s.....*.#",
    "+....@..q.#",
    "#..^...>..#",
    "#.'...s...#",
    "###########",
};

// Base for the detection tests: it records the messages shown during each test. The silencing byte
// and the repair flag are globals that detections read or set, so they are cleared afterwards to
// keep one test from changing the next.
struct detection_test : testing::Test {
    void SetUp() override { shown_start(); }
    void TearDown() override {
        hack_no_detect_message = 0;
        monsters_need_repair = FALSE;
        shown_stop();
    }
    // Ends each row with a newline so that an expected picture can be compared with the level's
    // marks as one string.
    static std::string rows(std::initializer_list<const char*> lines) {
        std::string out;
        for (const char* l : lines) out += std::string(l) + "\n";
        return out;
    }
    // Matches a whole line, not a part of one, so a longer message holding the same words does not
    // count.
    static bool said(const std::string& text) {
        for (const std::string& line : shown())
            if (line == text) return true;
        return false;
    }
};

// Each row runs one detection on a new copy of the picture and compares three results: the
// returned bool, the grids marked and the messages. Near and far rows differ in radius alone. The
// trap at (4, 3) is 2 away and the one at (1, 2) is 4 away, so radius 3 marks the first and radius
// 9 both.
TEST_F(detection_test, grid_scans_mark_what_lies_within_the_radius_and_never_the_frame) {
    struct row {
        const char* label;
        bool (*detect)(int);
        int rad;
        bool result;
        const char* message; // nullptr: nothing said
        std::string marks;
    } cases[] = {
        {"traps near", detect_traps, 3, true, "You sense the presence of traps!",
         rows({"-----------", "-----------", "-----------", "-----------", "---^-------", "-----------",
               "-----------"})},
        {"traps far", detect_traps, 9, true, "You sense the presence of traps!",
         rows({"-----------", "--^--------", "-----------", "-----------", "---^-------", "-----------",
               "-----------"})},
        {"traps at radius 0 on a bare floor", detect_traps, 0, true, nullptr,
         rows({"-----------", "-----------", "-----------", "-----------", "-----------", "-----------",
               "-----------"})},
        {"doors near: secret ones open to the eye, the frame's are never examined", detect_doors, 3, true,
         "You sense the presence of doors!",
         rows({"-----------", "-----+-----", "--s--------", "-----------", "-----------", "------s----",
               "-----------"})},
        {"doors far", detect_doors, 9, true, "You sense the presence of doors!",
         rows({"-----------", "-----+-----", "--s--------", "-----------", "-----------", "--'---s----",
               "-----------"})},
        {"doors at radius 1", detect_doors, 1, false, nullptr,
         rows({"-----------", "-----------", "-----------", "-----------", "-----------", "-----------",
               "-----------"})},
        {"stairs near", detect_stairs, 3, true, "You sense the presence of ways out of this area!",
         rows({"-----------", "-----------", "-----------", "-----------", "------->---", "-----------",
               "-----------"})},
        {"stairs far", detect_stairs, 9, true, "You sense the presence of ways out of this area!",
         rows({"-----------", "--------<--", "-----------", "-----------", "------->---", "-----------",
               "-----------"})},
        {"treasure, not the plain quartz", detect_treasure, 9, true, "You sense the presence of buried treasure!",
         rows({"-----------", "-----------", "--------*--", "-----------", "-----------", "-----------",
               "-----------"})},
        {"treasure out of reach", detect_treasure, 2, false, nullptr,
         rows({"-----------", "-----------", "-----------", "-----------", "-----------", "-----------",
               "-----------"})},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        // Built again for each row, since a detection marks grids and turns secret doors into
        // visible ones; leftovers from a wider radius would show up in the next row's marks.
        spell_level level(features_picture);
        shown_clear();
        EXPECT_EQ(c.detect(c.rad), c.result);
        EXPECT_EQ(level.marks(), c.marks);
        if (c.message) {
            // Compares the whole list, so a second message would fail the row as surely as a
            // missing one.
            EXPECT_EQ(shown(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
}

// Detection rewrites the feature itself, besides marking the grid. Both secret doors become closed
// doors and the hidden treasure at (2, 8) becomes a magma vein with visible treasure, while the
// plain quartz at (3, 8) keeps its feature.
TEST_F(detection_test, found_grids_change_to_what_they_are) {
    spell_level level(features_picture);
    detect_doors(9);
    detect_treasure(9);
    EXPECT_EQ(cave_grid[2][2].feat, FEAT_DOOR_HEAD);
    EXPECT_EQ(cave_grid[5][6].feat, FEAT_DOOR_HEAD);
    EXPECT_EQ(cave_grid[2][8].feat, FEAT_MAGMA_K);
    EXPECT_EQ(cave_grid[3][8].feat, FEAT_QUARTZ);
    // The same grid is given a sandwall with hidden treasure, to show that the visible form
    // follows the kind of vein and is not the magma one for all.
    cave_set_feat(2, 8, FEAT_SANDWALL_H);
    detect_treasure(9);
    EXPECT_EQ(cave_grid[2][8].feat, FEAT_SANDWALL_K);
}

TEST_F(detection_test, trap_detection_covers_its_area_and_asks_for_the_indicator) {
    spell_level level(features_picture);
    // Cleared first, so that the indicator bit tested below can come from nothing but the
    // detection.
    player->redraw = 0;
    EXPECT_TRUE(detect_traps(0));
    EXPECT_TRUE(player->redraw & PR_DTRAP);
    int detected = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (cave_grid[y][x].info & CAVE_DETECT) detected++;
    EXPECT_EQ(detected, 1); // radius 0: the player's own grid only
    EXPECT_TRUE(cave_grid[3][5].info & CAVE_DETECT);

    // The wider scan runs on the same level. The trap at (4, 3) is 2 away and gets revealed; the
    // one at (1, 2) is 4 away and does not. The door at (0, 5) is 3 away, within the radius, yet
    // stays outside the detected area because it belongs to the frame.
    detect_traps(3);
    EXPECT_TRUE(cave_grid[4][3].info & CAVE_TRDT);  // revealed
    EXPECT_FALSE(cave_grid[1][2].info & CAVE_TRDT); // out of reach
    EXPECT_FALSE(cave_grid[0][5].info & CAVE_DETECT);
}

// A radius a script may give (the largest int) costs no more than the level and reads nothing past it.
TEST_F(detection_test, a_huge_radius_stays_on_the_level) {
    spell_level level(features_picture);
    // Adding a radius this large to a coordinate would overflow an int, so the scan has to be cut
    // to the level. The open door at (5, 2), 4 away, must still be marked.
    EXPECT_TRUE(detect_doors(0x7fffffff));
    EXPECT_TRUE(cave_grid[5][2].info & CAVE_MARK);
    // A distance is never below 0, so a negative radius reaches no grid, not even the player's
    // own.
    EXPECT_FALSE(detect_stairs(-1));
}

const std::vector<std::string> open_picture = {
    "###############",
    "#.............#",
    "#...@.........#",
    "#.............#",
    "###############",
};

// Objects on the floor and in monsters' hands around the player at (2, 4).
struct object_layout {
    // Declared first because members are built in order: the level has to exist before the
    // constructor drops objects and places monsters on it.
    spell_level level{open_picture};
    int mould = monster_fixture::race("Blue mould");
    int rat = monster_fixture::race("Cave rat");
    s16 gold, near_potion, far_potion, mimic, mimic_held, far_mimic_held, rat_held, held_by_nobody,
        held_out_of_range;
    object_layout() {
        // The mould is made a mimic that looks like a potion. The object scan looks for monsters
        // by their symbol, and what such a mimic carries is to be found with it.
        r_info[mould].flags9 |= RF9_MIMIC;
        r_info[mould].d_char = '!';
        gold = level.drop(TV_GOLD, 2, 6);
        near_potion = level.drop(TV_POTION, 1, 3);
        far_potion = level.drop(TV_POTION, 2, 12);
        mimic = level.monster(mould, 3, 7);
        mimic_held = level.world.give(mimic);
        // A mimic out of reach, its object's own grid fields naming the player's neighbour.
        far_mimic_held = level.world.give(level.monster(mould, 3, 13));
        // The holder stands at (3, 13), 9 away, while the object claims (2, 5), 1 away. A scan
        // with radius 5 that trusted the object's own fields would mark it; one that goes by the
        // holder leaves it unmarked.
        o_list[far_mimic_held].iy = 2;
        o_list[far_mimic_held].ix = 5;
        rat_held = level.world.give(level.monster(rat, 1, 6));
        // Carried by a slot that holds no monster, and by an index past the list (a damaged savefile).
        held_by_nobody = level.drop(TV_SWORD, 2, 5);
        // Both stale objects lie at (2, 5), well within reach, so it is the holder index that must
        // keep them from being marked. The index 9999 also checks that it is not used to read
        // beyond the monster list.
        o_list[held_by_nobody].held_m_idx = 20;
        held_out_of_range = level.drop(TV_SWORD, 2, 5);
        o_list[held_out_of_range].held_m_idx = 9999;
    }
    // Gives one character for each object, x when marked, in the order the test table lists them.
    std::string marked() const {
        std::string out;
        for (s16 o : {gold, near_potion, far_potion, mimic_held, far_mimic_held, rat_held, held_by_nobody,
                      held_out_of_range})
            out += o_list[o].marked ? 'x' : '-';
        return out;
    }
};

// With radius 5, the gold is 2 away, the near potion 1 and the mimic 3, while the far potion is 8
// away. The rat is in reach at 2, but what it carries stays hidden because it is no mimic.
TEST_F(detection_test, object_scans_find_floor_objects_and_a_mimics_hoard) {
    struct row {
        const char* label;
        bool (*detect)(int);
        bool silent;
        // gold, near potion, far potion, the mimic's, the far mimic's, the rat's, the two stale holders'
        const char* marked;
        std::vector<std::string> messages;
    } cases[] = {
        {"gold", detect_objects_gold, false, "x-------", {"You sense the presence of treasure!"}},
        {"objects, then the monsters that look like one", detect_objects_normal, false, "-x-x----",
         {"You sense the presence of objects!", "You sense the presence of monsters!"}},
        // Held shut: the silencing byte silenced the monster part too.
        {"objects with the message silenced", detect_objects_normal, true, "-x-x----",
         {"You sense the presence of monsters!"}},
        {"gold silenced", detect_objects_gold, true, "x-------", {}},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        object_layout layout;
        // Set after the layout is built, so that it is in force for the detection alone, and
        // cleared at the end of the row so that the next layout starts without it.
        hack_no_detect_message = c.silent;
        shown_clear();
        EXPECT_TRUE(c.detect(5));
        EXPECT_EQ(layout.marked(), c.marked);
        EXPECT_EQ(shown(), c.messages);
        hack_no_detect_message = 0;
    }
}

// Each row alters one property of an object 2 grids from the player, inside the radius of 3, and
// asks whether that property alone makes it magic. Hit and damage count by their sum: -2 and 3
// give 1, which is magic, while -3 and 3 give 0, which is not.
TEST_F(detection_test, magic_objects_by_their_marks) {
    struct row {
        const char* label;
        int tval;
        int kind;
        // A plain function pointer, which lambdas without captures convert to; null leaves the
        // object as dropped.
        void (*change)(object_type&);
        bool magic;
    } cases[] = {
        {"a plain sword", TV_SWORD, 1, nullptr, false},
        {"a potion", TV_POTION, 1, nullptr, true},
        {"a wand", TV_WAND, 1, nullptr, true},
        {"a random artifact", TV_RANDART, 1, nullptr, true},
        {"a kind of artifact", TV_SWORD, 2, nullptr, true},
        {"a fixed artifact", TV_SWORD, 1, [](object_type& o) { o.name1 = 1; }, true},
        {"an ego", TV_SWORD, 1, [](object_type& o) { o.name2 = 1; }, true},
        {"a second ego", TV_SWORD, 1, [](object_type& o) { o.name2b = 1; }, true},
        {"a named artifact", TV_SWORD, 1, [](object_type& o) { o.art_name = 1; }, true},
        {"armour bonus", TV_SWORD, 1, [](object_type& o) { o.to_a = 1; }, true},
        {"hit and damage above 0", TV_SWORD, 1, [](object_type& o) { o.to_h = -2, o.to_d = 3; }, true},
        {"hit and damage at 0", TV_SWORD, 1, [](object_type& o) { o.to_h = -3, o.to_d = 3; }, false},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        spell_level level(open_picture);
        // Kind 2 is made an artifact kind here, so the row that uses it differs from the plain
        // sword by the kind index alone.
        level.world.kinds[2].flags3 = TR3_NORM_ART;
        s16 o = level.drop(c.tval, 2, 6);
        o_list[o].k_idx = static_cast<s16>(c.kind);
        if (c.change) c.change(o_list[o]);
        hack_no_detect_message = 1; // ignored by this detection
        shown_clear();
        EXPECT_EQ(detect_objects_magic(3), c.magic);
        EXPECT_EQ(o_list[o].marked != 0, c.magic);
        EXPECT_EQ(said("You sense the presence of magic objects!"), c.magic);
    }
}

// Adds three races to the base fixture, with the player at (2, 4) on the open level. The cinder
// imp serves as the invisible demon, the tunnel goblin as the orc and the cave rat as the ordinary
// monster.
struct monster_detection : detection_test {
    headless_session session;
    spell_level level{open_picture};
    int imp = monster_fixture::race("Cinder imp");
    int rat = monster_fixture::race("Cave rat");
    int goblin = monster_fixture::race("Tunnel goblin");
    void SetUp() override {
        detection_test::SetUp();
        monsters_need_repair = FALSE;
        tracked_race = 0;
        // Forgets what the player has learnt of these races, so that a lore flag found set later
        // was taught by the detection under test.
        for (int r : {imp, rat, goblin}) r_info[r].r_flags2 = r_info[r].r_flags3 = 0;
    }
    void TearDown() override {
        tracked_race = 0;
        detection_test::TearDown();
    }
    // A detected monster must be visible and carry both flags. They are dropped one at a time in
    // the following turns, so having both means that the detection has just happened.
    static bool shown_on_map(s16 m) {
        return m_list[m].ml && (m_list[m].mflag & MFLAG_MARK) && (m_list[m].mflag & MFLAG_SHOW);
    }
    // One player turn spent resting, with the sweeps that follow every action.
    static void rest_a_turn() {
        // Puts the player in a state where process_player takes a turn: a game in progress, a
        // living player and 100 energy. The resting counter makes that turn a rest, so no command
        // key has to be supplied.
        game_in_progress = TRUE;
        player_dead = FALSE;
        player->pspeed = 110;
        player->mhp = player->chp = 10;
        resting = 5;
        player->energy = 100;
        process_player();
        // The counter and the progress flag are put back so that code run after this turn does not
        // find the player still resting or a game still running.
        resting = 0;
        game_in_progress = FALSE;
    }
};

// The imp is 3 away and the rat 2, both within the radius of 5, so what decides is the kind of
// detection and whether the player sees the invisible. The rat is missing from the last two rows
// because it is neither invisible nor unnatural.
TEST_F(monster_detection, invisible_monsters_need_the_sight_or_their_own_detection) {
    struct row {
        const char* label;
        bool see_inv;
        bool (*detect)(int);
        bool imp_found, rat_found;
        const char* message;
    } cases[] = {
        {"plain sight misses the invisible", false, detect_monsters_normal, false, true,
         "You sense the presence of monsters!"},
        {"seeing invisible finds both", true, detect_monsters_normal, true, true,
         "You sense the presence of monsters!"},
        {"the invisible alone", false, detect_monsters_invis, true, false,
         "You sense the presence of invisible creatures!"},
        {"the unnatural", false, detect_monsters_nonliving, true, false,
         "You sense the presence of unnatural beings!"},
    };
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        // The level is shared by the rows, so the monsters of the previous row are removed before
        // new ones are placed.
        clear_m_list();
        s16 m_imp = level.monster(imp, 2, 7), m_rat = level.monster(rat, 1, 2);
        // Placing a monster may already make it visible; clearing this lets the detection alone
        // account for it being shown.
        m_list[m_imp].ml = m_list[m_rat].ml = 0;
        player->see_inv = c.see_inv;
        shown_clear();
        EXPECT_TRUE(c.detect(5));
        EXPECT_EQ(shown_on_map(m_imp), c.imp_found);
        EXPECT_EQ(shown_on_map(m_rat), c.rat_found);
        EXPECT_EQ(shown(), std::vector<std::string>{c.message});
        EXPECT_TRUE(monsters_need_repair);
    }
    // The player record outlives the test, so the sight given to the last rows is taken away.
    player->see_inv = 0;
}

TEST_F(monster_detection, only_monsters_within_the_radius) {
    // The near rat is exactly 2 away, which shows that the radius includes its edge; the other is
    // 8 away.
    s16 near_rat = level.monster(rat, 1, 2), far_rat = level.monster(rat, 2, 12);
    EXPECT_TRUE(detect_monsters_string("r", 2));
    EXPECT_TRUE(shown_on_map(near_rat));
    EXPECT_FALSE(shown_on_map(far_rat));
    // A radius of 20 covers the whole level, so these two fail because no monster matches the
    // symbols and not because of distance.
    EXPECT_FALSE(detect_monsters_string("Z", 20));
    EXPECT_FALSE(detect_monsters_string("", 20));
}

// Held shut: the lore went into the ego's scratch record, lost at the next monster's name.
TEST_F(monster_detection, the_lore_goes_to_the_race_record_also_for_an_ego) {
    s16 chief = level.world.add(goblin, 2, 6, monster_fixture::ego("Chieftain"));
    // This monster is added through the world, so its distance is filled in by hand: from (2, 4)
    // to (2, 6) is 2.
    m_list[chief].cdis = 2;
    level.monster(imp, 2, 7);
    // The goblin is made the tracked race and the window flags are cleared, so PW_MONSTER below
    // shows that new lore about the tracked race asks for its display to be drawn again.
    tracked_race = static_cast<s16>(goblin);
    player->window = 0;
    EXPECT_TRUE(detect_monsters_evil(5));
    EXPECT_TRUE(r_info[goblin].r_flags3 & RF3_EVIL);
    EXPECT_TRUE(player->window & PW_MONSTER);
    EXPECT_TRUE(detect_monsters_invis(5));
    EXPECT_TRUE(r_info[imp].r_flags2 & RF2_INVISIBLE);
}

// The imp and the goblin stay in place through the loop, so each row has to pick out its own by
// the flag. The undead row finds neither and must stay silent.
TEST_F(monster_detection, kinds_by_their_third_flag_word) {
    struct row {
        const char* label;
        u32 flag;
        bool found;
        const char* message;
    } cases[] = {
        {"demons", RF3_DEMON, true, "You sense the presence of demons!"},
        {"orcs are weird monsters", RF3_ORC, true, "You sense the presence of weird monsters!"},
        {"no undead here", RF3_UNDEAD, false, nullptr},
    };
    level.monster(imp, 2, 7);
    level.monster(goblin, 1, 2);
    for (const row& c : cases) {
        SCOPED_TRACE(c.label);
        shown_clear();
        EXPECT_EQ(detect_monsters_xxx(c.flag, 5), c.found);
        if (c.message) {
            // Stops the test here when nothing was said, because calling front on an empty vector
            // is undefined.
            ASSERT_FALSE(shown().empty());
            EXPECT_EQ(shown().front(), c.message);
            // The lore must go to the race that matched: the imp for the demon flag, the goblin
            // for the orc flag.
            EXPECT_TRUE(r_info[c.flag == RF3_DEMON ? imp : goblin].r_flags3 & c.flag);
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
    // Sets the race's real flags, not the learnt ones in r_flags3. A good monster is needed, so
    // the rat is made one before it is placed.
    r_info[rat].flags3 |= RF3_GOOD;
    level.monster(rat, 3, 3);
    shown_clear();
    EXPECT_TRUE(detect_monsters_good(5));
    EXPECT_EQ(shown().front(), "You sense the presence of good!");
}

// Follows one detected imp through two turns. The first drops MFLAG_SHOW and leaves the imp
// visible; the second drops MFLAG_MARK, and with nothing left to hold it in view the invisible imp
// disappears.
TEST_F(monster_detection, shown_monsters_are_forgotten_after_the_players_next_turns) {
    s16 m = level.monster(imp, 2, 7);
    m_list[m].ml = 0;
    detect_monsters_invis(5);
    ASSERT_TRUE(shown_on_map(m));
    rest_a_turn();
    EXPECT_TRUE(m_list[m].ml);
    EXPECT_FALSE(m_list[m].mflag & MFLAG_SHOW);
    EXPECT_TRUE(m_list[m].mflag & MFLAG_MARK);
    rest_a_turn();
    EXPECT_FALSE(m_list[m].ml); // invisible again
    EXPECT_FALSE(m_list[m].mflag & MFLAG_MARK);
}

TEST_F(monster_detection, detect_all_runs_every_main_detection) {
    // Gold and a rat, each 2 away, are out of reach at radius 0 and within reach at radius 5. The
    // open level has no traps, doors or stairs, so exactly two messages are expected, treasure
    // before monsters.
    level.drop(TV_GOLD, 2, 6);
    level.monster(rat, 1, 2);
    EXPECT_TRUE(detect_all(0)); // the traps always count
    shown_clear();
    EXPECT_TRUE(detect_all(5));
    EXPECT_EQ(shown(), (std::vector<std::string>{"You sense the presence of treasure!",
                                                  "You sense the presence of monsters!"}));
}

struct stair_case {
    const char* label;
    int depth;
    bool principal_quest, inside_quest, arena;
    u32 flags1, flags2;
    int feat; // what the player's grid becomes (FEAT_FLOOR: nothing)
    bool objects_kept;
    const char* message;
};

// Covers levels where the staircase is forced or refused. The surface can lead only down; a random
// quest's level and the bottom lead only up. Where creation is refused, the expected floor means
// that the grid was left alone.
TEST_F(detection_test, stair_creation_by_the_kind_of_level) {
    const stair_case cases[] = {
        {"the surface", 0, false, false, false, 0, 0, FEAT_MORE, false, nullptr},
        {"a random quest's level", 5, true, false, false, DF1_PRINCIPAL, 0, FEAT_LESS, false, nullptr},
        {"the bottom", 127, false, false, false, 0, 0, FEAT_LESS, false, nullptr},
        {"inside a quest", 5, false, true, false, 0, 0, FEAT_FLOOR, false, "There is no effect!"},
        {"the arena", 5, false, false, true, 0, 0, FEAT_FLOOR, false, "There is no effect!"},
        {"a flat level", 5, false, false, false, DF1_FLAT, 0, FEAT_FLOOR, true,
         "No stair creation in non dungeons..."},
        {"a special level", 5, false, false, false, 0, DF2_SPECIAL, FEAT_FLOOR, true,
         "No stair creation on special levels..."},
    };
    for (const stair_case& c : cases) {
        SCOPED_TRACE(c.label);
        spell_level level(open_picture);
        s16 o = level.drop(TV_POTION, 2, 4);
        // Depth and level flags are set after the level is built, so that building it cannot
        // overwrite them.
        dun_level = static_cast<s16>(c.depth);
        level_flags1 = c.flags1;
        level_flags2 = c.flags2;
        // Random quests are looked up by depth, so entry 5 matches the rows that play at depth 5.
        random_quests[5].type = c.principal_quest ? 3 : 0;
        player->inside_quest = c.inside_quest ? 1 : 0;
        player->inside_arena = c.arena ? 1 : 0;
        shown_clear();
        stair_creation();
        EXPECT_EQ(cave_grid[2][4].feat, c.feat);
        // A deleted object has kind 0. The quest and arena rows lose the potion although no
        // staircase appears, while the flat and special levels refuse before anything on the grid
        // is destroyed.
        EXPECT_EQ(o_list[o].k_idx != 0, c.objects_kept);
        if (c.message) {
            EXPECT_EQ(shown(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(shown().empty());
        }
        // These globals outlive the row; a leftover quest type or arena flag would change the
        // outcome of the next one.
        random_quests[5].type = 0;
        player->inside_quest = player->inside_arena = 0;
        dun_level = 0;
        level_flags1 = level_flags2 = 0;
    }
}

// The player stands on permanent rock, so creation must leave the feature as it is and give its
// message instead of placing a staircase.
TEST_F(detection_test, stair_creation_refused_on_a_grid_that_may_not_change) {
    spell_level level(open_picture);
    cave_set_feat(2, 4, FEAT_PERM_SOLID);
    stair_creation();
    EXPECT_EQ(cave_grid[2][4].feat, FEAT_PERM_SOLID);
    EXPECT_EQ(shown(), std::vector<std::string>{"The object resists the spell."});
}

// Depth 10 is neither the surface nor the bottom, so the direction is drawn at random. Twenty
// fixed seeds are tried and both directions have to turn up among them, without tying the test to
// what one seed gives.
TEST_F(detection_test, stair_creation_in_the_dungeon_goes_either_way) {
    bool up = false, down = false;
    for (unsigned seed = 1; seed <= 20; seed++) {
        // A new level for each seed, so that the staircase from the previous one is not counted
        // again.
        spell_level level(open_picture);
        dun_level = 10;
        // Seeded after the level is built, so that random numbers drawn during the building do not
        // shift the result.
        rand_seed_state(seed);
        stair_creation();
        up |= cave_grid[2][4].feat == FEAT_LESS;
        down |= cave_grid[2][4].feat == FEAT_MORE;
    }
    dun_level = 0;
    EXPECT_TRUE(up);
    EXPECT_TRUE(down);
}

} // namespace
