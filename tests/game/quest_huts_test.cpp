// The giver quests fought in a town building, as a table: each builder lays its map in solid rock with
// its own monsters, the last hostile death clears it, and the report moves the giver's line on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "game/nirnaeth_quest.h"
#include "game/spider_quest.h"
#include "gamedata/startup_tables.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "game/quests.h"
#include "gamedata/file_paths.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// The race table must reach past the highest race index the huts name, which is 996 in the
// evil.map row.
constexpr int RACES = 1000;

// Builds the map text given to every hut: one F line for the '.' symbol, then 22 rows of 32 dots,
// or 704 grids. Laid from row 2, column 2, it ends at row 23, column 33, inside the 30 by 40 level
// that SetUp sets.
std::string open_hut() {
    std::string map = "F:.:1:8\n";
    for (int row = 0; row < 22; row++)
        map += "D:" + std::string(32, '.') + "\n";
    return map;
}

// One hut's expected course. The line field is an index into quest_plots, races is the full set
// its builder may place, cleared is the last message shown when the last monster dies, and next is
// the quest number its plot line holds at the end, 0 for none.
struct hut_case {
    int quest;
    const char* map;
    int line;
    std::set<int> races;
    const char* cleared;
    s16 cleared_status;
    s16 next;
};

// The first three huts stop at COMPLETED and need a report before their line moves on. The last
// goes straight to FINISHED, so its line must already hold 0 with no report made.
const hut_case huts[] = {
    {.quest = 22, .map = "wolves.map", .line = 2, .races = {196, 257}, .cleared = "Lothlorien is safer now.",
     .cleared_status = QUEST_STATUS_COMPLETED, .next = 10},
    {.quest = 23,
     .map = "dragons.map",
     .line = 4,
     .races = {601, 617, 644, 624, 602, 645, 618, 675, 163, 164, 167, 166, 218, 219, 165, 204,
               459, 460, 563, 546, 462, 559, 461, 556, 560, 549, 589, 592, 562, 590, 561, 593},
     .cleared = "Gondolin is safer now.",
     .cleared_status = QUEST_STATUS_COMPLETED,
     .next = 13},
    {.quest = 24,
     .map = "haunted.map",
     .line = 5,
     .races = {477, 65, 100, 124, 125, 133, 231, 273, 327, 365, 416, 418, 507, 508, 533, 534, 553, 554, 555,
               577, 607, 622, 665},
     .cleared = "Minas Anor is safer now.",
     .cleared_status = QUEST_STATUS_COMPLETED,
     .next = 16},
    {.quest = 25, .map = "evil.map", .line = 6, .races = {996}, .cleared = "Khazad-Dum is safer now.",
     .cleared_status = QUEST_STATUS_FINISHED, .next = 0},
};

// Lends the game private quest and race tables through its global pointers and takes them back in
// TearDown. Tests may therefore change statuses and races freely, since each test gets a new
// fixture with fresh copies.
struct quest_huts : testing::Test {
    monster_fixture world{200};
    std::vector<monster_race> races = std::vector<monster_race>(RACES);
    std::vector<quest_type> quests{builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT};
    // A race's name is an offset into this block. Offset 0 is the leading zero byte, and offset 1,
    // which SetUp gives every race, is the start of "Haunt".
    std::string names = std::string(1, '\0') + "Haunt";
    temp_dir edit;
    std::string edit_path = edit.path;
    // Filled while the fixture is constructed, before SetUp redirects the globals. Most entries
    // are just the old pointers and counts, but quest_plots is an array written in place, so its
    // values have to be copied.
    struct {
        quest_type* quests;
        s16 count;
        monster_race* races;
        u16 race_count;
        char* race_names;
        char* edit;
        std::vector<s16> plots;
    } kept{quest_aux, max_q_idx, r_info, max_r_idx, r_name, OSTVALE_DIR_EDIT,
           std::vector<s16>(quest_plots, quest_plots + QUEST_PLOT_LINES)};

    void SetUp() override {
        quest_aux = quests.data(), max_q_idx = QUEST_BUILTIN_COUNT;
        for (monster_race& race : races) {
            race.name = 1;
            race.max_num = 100;
            race.flags8 = 0xFFFFFFFFu;
            race.rarity = 1;
        }
        // The race globals must point at the new table before the allocation is rebuilt. TearDown
        // keeps the same order, restoring the old table first and rebuilding after it.
        r_info = races.data(), max_r_idx = RACES, r_name = names.data();
        monster_fixture::rebuild_allocation();
        // The global points into edit_path's own buffer, so that string must not be reassigned or
        // resized while a test runs.
        OSTVALE_DIR_EDIT = edit_path.data();
        cur_hgt = 30, cur_wid = 40;
        world.cave.set_flags(FEAT_FLOOR, FF1_FLOOR);
        world.cave.set_flags(FEAT_PERM_SOLID, FF1_PERMANENT);
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        clear_hook_lists();
        player->inside_quest = 0;
        quest_aux = kept.quests, max_q_idx = kept.count;
        r_info = kept.races, max_r_idx = kept.race_count, r_name = kept.race_names;
        OSTVALE_DIR_EDIT = kept.edit;
        std::copy(kept.plots.begin(), kept.plots.end(), quest_plots);
        monster_fixture::rebuild_allocation();
    }
    // Puts the game in the state it has as the player steps into a hut. Old callbacks and monsters
    // go first, so that one hut's cannot act in the next. Then the quest is made untaken, put on
    // its plot line, and its init is run to register its callbacks. Only the quest and line fields
    // of the case are read.
    void enter(const hut_case& hut) {
        clear_hook_lists();
        // Slot 0 is skipped, and a slot whose r_idx is 0 holds no monster.
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx) delete_monster_idx(i);
        level_flags2 = 0, dun_level = 0;
        quests[size_t(hut.quest)].status = QUEST_STATUS_UNTAKEN;
        quest_plots[hut.line] = s16(hut.quest);
        quests[size_t(hut.quest)].init = builtin_quest_init(hut.quest);
        quests[size_t(hut.quest)].init(hut.quest);
        player->inside_quest = s16(hut.quest);
    }
    // Returns list indexes in ascending order as a snapshot, so a test can delete monsters while
    // walking the result.
    static std::vector<s16> live_monsters() {
        std::vector<s16> live;
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx) live.push_back(s16(i));
        return live;
    }
};

TEST_F(quest_huts, each_builder_lays_its_map_with_its_own_monsters) {
    for (const hut_case& hut : huts) {
        SCOPED_TRACE(hut.map);
        edit.write(hut.map, open_hut());
        enter(hut);
        ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
        EXPECT_EQ(quests[size_t(hut.quest)].status, QUEST_STATUS_TAKEN);
        // Since enter sets the depth to 0, a match here shows that the builder itself moved the
        // player to the quest's level.
        EXPECT_EQ(dun_level, quests[size_t(hut.quest)].level);
        EXPECT_EQ(cave_grid[0][0].feat, FEAT_PERM_SOLID);
        EXPECT_NE(cave_grid[2][2].feat, FEAT_PERM_SOLID) << "the map starts at row 2, column 2";
        EXPECT_TRUE(level_flags2 & DF2_NO_GENO);
        const std::vector<s16> live = live_monsters();
        // Without this check a builder that placed nothing would pass, as the loop below would
        // have no monster to examine.
        EXPECT_FALSE(live.empty());
        for (s16 m : live) {
            EXPECT_EQ(hut.races.count(m_list[m].r_idx), 1U) << m_list[m].r_idx;
            EXPECT_EQ(m_list[m].status, MSTATUS_ENEMY);
        }
    }
}

TEST_F(quest_huts, the_last_hostile_death_clears_each_and_the_report_moves_the_line_on) {
    for (const hut_case& hut : huts) {
        SCOPED_TRACE(hut.map);
        edit.write(hut.map, open_hut());
        enter(hut);
        ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
        const std::vector<s16> live = live_monsters();
        ASSERT_FALSE(live.empty());
        // Stops one short of the end, so with three monsters it kills entries 0 and 1 and leaves
        // entry 2. The quest must still be open at that point, which shows that it is the last
        // death that clears it.
        for (size_t i = 0; i + 1 < live.size(); i++) {
            // The death is announced while the monster's record still exists, because callbacks
            // are given only its index. Deleting it afterwards takes it out of the list before the
            // next death is announced.
            process_hooks(HOOK_MONSTER_DEATH, "(d)", live[i]);
            delete_monster_idx(live[i]);
        }
        EXPECT_EQ(quests[size_t(hut.quest)].status, QUEST_STATUS_TAKEN);
        process_hooks(HOOK_MONSTER_DEATH, "(d)", live.back());
        EXPECT_EQ(quests[size_t(hut.quest)].status, hut.cleared_status);
        EXPECT_EQ(shown().back(), hut.cleared);
        EXPECT_FALSE(process_hooks(HOOK_GEN_QUEST, "(d)", 0)) << "a cleared hut is not built again";
        // Only a completed quest has a report to make. For quest 25 this step is skipped and the
        // line is checked as the death left it.
        if (hut.cleared_status == QUEST_STATUS_COMPLETED) {
            EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", hut.quest));
        }
        EXPECT_EQ(quest_plots[hut.line], hut.next);
    }
}

// Holds shut: an unreadable map left the player in solid rock with no way out.
TEST_F(quest_huts, a_missing_map_ends_the_visit_of_each) {
    for (const hut_case& hut : huts) {
        SCOPED_TRACE(hut.map);
        edit.write(hut.map, "");
        enter(hut);
        EXPECT_FALSE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
        // As enter put the hut's number here, a 0 shows that the failed builder ended the visit.
        // The status below must not have moved to TAKEN either.
        EXPECT_EQ(player->inside_quest, 0);
        EXPECT_EQ(quests[size_t(hut.quest)].status, QUEST_STATUS_UNTAKEN);
    }
}

// Holds shut: the mountains and the dragons were drawn until enough floor was found, which never ends
// on a building with too little floor in the drawing area.
TEST_F(quest_huts, the_dragons_building_raises_its_mountains_and_ends_on_a_bare_map) {
    // Picks the dragons by position, so a reordering of the table has to be followed here.
    const hut_case& dragons = huts[1];
    edit.write(dragons.map, open_hut());
    enter(dragons);
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    int mountains = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            mountains += cave_grid[y][x].feat == FEAT_MOUNTAIN;
    EXPECT_EQ(mountains, 35);

    // The second map has a single floor grid. The builder still succeeds, but with no dragons.
    // Calling enter first removes those of the full map, so the empty list speaks for this build
    // alone.
    edit.write(dragons.map, "F:.:1:8\nD:.\n");
    enter(dragons);
    EXPECT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_TRUE(live_monsters().empty());
}

// Spiders of Mirkwood: the map brings its own spiders; driving them off is cleared as the buildings are,
// Yavanna's follower is told she smiles, and the report moves line 2 on to Poisoned Water.
TEST_F(quest_huts, the_spiders_forest_is_cleared_and_reported) {
    // The three 's' grids, two in the first row and one in the second, are the three monsters
    // expected below.
    edit.write("spiders.map", "F:.:1:8\nF:s:1:8:5\nD:.s.s.\nD:..s..\n");
    const hut_case spiders{.quest = QUEST_SPIDERS, .map = "spiders.map", .line = 2, .races = {5},
                           .cleared = "The forest is now safer, thanks to you.",
                           .cleared_status = QUEST_STATUS_COMPLETED, .next = 11};
    enter(spiders);
    EXPECT_FALSE(process_hooks(HOOK_GEN_QUEST, "(d)", 0)) << "an untaken quest builds no forest";
    // Unlike the huts, whose builder marks the quest taken, this one must be taken beforehand.
    // Init is run again once the status has changed.
    quests[QUEST_SPIDERS].status = QUEST_STATUS_TAKEN;
    quests[QUEST_SPIDERS].init(QUEST_SPIDERS);
    player->pgod = GOD_YAVANNA;
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_EQ(dun_level, quests[QUEST_SPIDERS].level);
    const std::vector<s16> live = live_monsters();
    ASSERT_EQ(live.size(), 3U);
    // All three are made hostile by hand, so that the quest has to stay open until the third
    // death.
    for (s16 m : live)
        m_list[m].status = MSTATUS_ENEMY;
    for (size_t i = 0; i + 1 < live.size(); i++) {
        process_hooks(HOOK_MONSTER_DEATH, "(d)", live[i]);
        delete_monster_idx(live[i]);
    }
    EXPECT_EQ(quests[QUEST_SPIDERS].status, QUEST_STATUS_TAKEN);
    process_hooks(HOOK_MONSTER_DEATH, "(d)", live.back());
    EXPECT_EQ(quests[QUEST_SPIDERS].status, QUEST_STATUS_COMPLETED);
    // Guards the index two from the end. The order matters too: the clearing message comes first
    // and the goddess's after it.
    ASSERT_GE(shown().size(), 2U);
    EXPECT_EQ(shown()[shown().size() - 2], spiders.cleared);
    EXPECT_EQ(shown().back(), "You feel the gentle touch of Yavanna, she is smiling at you.");
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_SPIDERS));
    EXPECT_EQ(quest_plots[2], spiders.next);
    // TearDown does not reset the player's god, so the test does.
    player->pgod = 0;
}

// Nirnaeth Arnoediad: the up staircase always completes it; the gold needs two thirds of the trolls
// counted at the start dead, in whole numbers (2 x 3 / 3 = 2 kills). The second case holds shut a
// report that asked the hook walk to restart, which made the next visit count one death twice.
TEST_F(quest_huts, the_way_out_completes_nirnaeth_and_the_kills_decide_the_gold) {
    const struct {
        int kills;
        s32 gold;
    } cases[] = {{.kills = 2, .gold = 200000}, {.kills = 1, .gold = 0}};
    edit.write("nirnaeth.map", "F:.:1:8\nF:t:1:8:5\nD:.t.t.t.\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kills);
        enter(hut_case{.quest = QUEST_NIRNAETH, .map = "nirnaeth.map", .line = 4, .races = {5},
                       .cleared = "You found a way out!", .cleared_status = QUEST_STATUS_COMPLETED, .next = 0});
        quests[QUEST_NIRNAETH].status = QUEST_STATUS_TAKEN;
        quests[QUEST_NIRNAETH].init(QUEST_NIRNAETH);
        ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
        EXPECT_EQ(quests[QUEST_NIRNAETH].data[0], 3);
        const std::vector<s16> army = live_monsters();
        for (int i = 0; i < c.kills; i++) {
            process_hooks(HOOK_MONSTER_DEATH, "(d)", army[size_t(i)]);
            delete_monster_idx(army[size_t(i)]);
        }
        // The first staircase is placed at 3,3, beside the player at 2,2, and must not count. The
        // second goes under the player's feet. The hook returns false both times, so only the
        // quest's status tells the two apart.
        player->py = 2, player->px = 2;
        cave_set_feat(3, 3, FEAT_LESS);
        EXPECT_FALSE(process_hooks(HOOK_STAIR, "(s)", "up"));
        EXPECT_EQ(quests[QUEST_NIRNAETH].status, QUEST_STATUS_TAKEN) << "only the staircase is the way out";
        cave_set_feat(2, 2, FEAT_LESS);
        EXPECT_FALSE(process_hooks(HOOK_STAIR, "(s)", "up"));
        EXPECT_EQ(quests[QUEST_NIRNAETH].status, QUEST_STATUS_COMPLETED);
        // Emptying the purse before the report makes the amount afterwards the reward alone.
        player->au = 0;
        // In the case with one kill, a death counted twice would give 2, enough to earn the gold.
        EXPECT_EQ(quests[QUEST_NIRNAETH].data[1], c.kills);
        EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_NIRNAETH));
        EXPECT_EQ(player->au, c.gold);
        EXPECT_EQ(quest_plots[4], 0);
    }
}

} // namespace
