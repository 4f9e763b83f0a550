// Wolves! on a fixture level: the hut built from its map with the pack scattered on it, cleared by the
// last hostile death, reported at the giver; and the hut's faults held shut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "game/quests.h"
#include "game/wolves_quest.h"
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

// Runs the hut quest through its hooks on a small level. The fixture puts its own quest table,
// race table, names and edit folder behind the game's globals, runs the quest's init and sets the
// player inside the quest. Tests then fire the generation, death and finish hooks and read the
// quest's status, the grids and the monster list. TearDown clears the hooks and puts the globals
// back. With 258 records the last valid race index is 257, the higher of the two races the pack is
// made of.
constexpr int RACES = 258;

// A hut of floor over the whole drawing area of the scattered bands.
std::string open_hut() {
    std::string map = "F:.:1:8\n";
    // 22 rows of 32 columns, laid from row 2, column 2, reach row 23 and column 33, which stays
    // inside the 30 by 40 level that SetUp sizes.
    for (int row = 0; row < 22; row++)
        map += "D:" + std::string(32, '.') + "\n";
    return map;
}

struct wolves_quest : testing::Test {
    monster_fixture world{200};
    std::vector<monster_race> races = std::vector<monster_race>(RACES);
    std::vector<quest_type> quests{builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT};
    // Names are offsets into this buffer: offset 0 holds the terminator, so the name 1 given to
    // each race reads "Wolf".
    std::string names = std::string(1, '\0') + "Wolf";
    temp_dir edit;
    std::string edit_path = edit.path;
    // Filled while the fixture is constructed, before SetUp replaces these globals, so it holds
    // what TearDown must put back.
    struct {
        quest_type* quests;
        s16 count;
        monster_race* races;
        u16 race_count;
        char* race_names;
        char* edit;
        s16 plot;
    } kept{quest_aux, max_q_idx, r_info, max_r_idx, r_name, OSTVALE_DIR_EDIT, quest_plots[2]};

    void SetUp() override {
        quest_aux = quests.data(), max_q_idx = QUEST_BUILTIN_COUNT;
        // All races get the same values, so finding only 196 and 257 on the level shows the
        // quest's own choice and not a difference between records.
        for (monster_race& race : races) {
            race.name = 1;
            race.max_num = 100;
            race.flags8 = 0xFFFFFFFFu;
            race.rarity = 1;
        }
        r_info = races.data(), max_r_idx = RACES, r_name = names.data();
        // Must follow the switch of r_info and max_r_idx, so that the allocation is made from the
        // fixture's races.
        monster_fixture::rebuild_allocation();
        edit.write("wolves.map", open_hut());
        OSTVALE_DIR_EDIT = edit_path.data();
        cur_hgt = 30, cur_wid = 40;
        world.cave.set_flags(FEAT_FLOOR, FF1_FLOOR);
        world.cave.set_flags(FEAT_PERM_SOLID, FF1_PERMANENT);
        level_flags2 = 0;
        dun_level = 0;
        quest_plots[2] = QUEST_WOLVES;
        quests[QUEST_WOLVES].init = builtin_quest_init(QUEST_WOLVES);
        // The hooks fired by the tests answer only after this call; TearDown empties the hook
        // lists so they don't reach the next test.
        quests[QUEST_WOLVES].init(QUEST_WOLVES);
        player->inside_quest = QUEST_WOLVES;
        shown_start();
    }
    // The globals point into members of this fixture, so they must be restored before it is
    // destroyed. The allocation is rebuilt last, once r_info is the kept table again.
    void TearDown() override {
        shown_stop();
        clear_hook_lists();
        player->inside_quest = 0;
        quest_aux = kept.quests, max_q_idx = kept.count;
        r_info = kept.races, max_r_idx = kept.race_count, r_name = kept.race_names;
        OSTVALE_DIR_EDIT = kept.edit;
        quest_plots[2] = kept.plot;
        monster_fixture::rebuild_allocation();
    }
    s16 status() const { return quest_aux[QUEST_WOLVES].status; }
    static bool build() { return process_hooks(HOOK_GEN_QUEST, "(d)", 0); }
    // Returns a copy of the indices, so a test can delete monsters while it walks the result. Slot
    // 0 is passed over, and a slot whose r_idx is 0 holds no monster.
    static std::vector<s16> live_monsters() {
        std::vector<s16> live;
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx) live.push_back(s16(i));
        return live;
    }
};

TEST_F(wolves_quest, the_hut_is_built_from_its_map_with_the_pack_on_it) {
    ASSERT_TRUE(build());
    EXPECT_EQ(status(), QUEST_STATUS_TAKEN) << "entering the hut takes the quest";
    EXPECT_EQ(dun_level, quests[QUEST_WOLVES].level);
    EXPECT_EQ(cave_grid[0][0].feat, FEAT_PERM_SOLID);
    EXPECT_EQ(cave_grid[cur_hgt - 1][cur_wid - 1].feat, FEAT_PERM_SOLID);
    EXPECT_EQ(cave_grid[2][2].feat, FEAT_FLOOR) << "the map starts at row 2, column 2";
    EXPECT_TRUE(level_flags2 & DF2_NO_GENO);
    int wolves = 0, wargs = 0;
    for (s16 m : live_monsters()) {
        const monster_type& mon = m_list[m];
        EXPECT_EQ(mon.status, MSTATUS_ENEMY);
        EXPECT_TRUE(mon.r_idx == 196 || mon.r_idx == 257) << mon.r_idx;
        wolves += mon.r_idx == 196, wargs += mon.r_idx == 257;
    }
    // The pack is scattered at random, so each race is held to a range and not to an exact number.
    EXPECT_GE(wolves, 1);
    EXPECT_LE(wolves, 16);
    EXPECT_GE(wargs, 1);
    EXPECT_LE(wargs, 16);
}

TEST_F(wolves_quest, another_quest_level_is_not_the_hut) {
    player->inside_quest = 0;
    EXPECT_FALSE(build());
    EXPECT_EQ(status(), QUEST_STATUS_UNTAKEN);
    EXPECT_TRUE(live_monsters().empty());
}

TEST_F(wolves_quest, the_last_hostile_death_clears_it_and_the_giver_offers_spiders) {
    ASSERT_TRUE(build());
    const std::vector<s16> pack = live_monsters();
    ASSERT_GE(pack.size(), 2U);
    // Stops one short of the end: with five monsters, four die here and the quest must stay taken
    // after each.
    for (size_t i = 0; i + 1 < pack.size(); i++) {
        // The hook runs while the dying monster is still in the list, so the quest must not count
        // it among those left; the last death below completes the quest in that same state.
        process_hooks(HOOK_MONSTER_DEATH, "(d)", pack[i]);
        delete_monster_idx(pack[i]);
        ASSERT_EQ(status(), QUEST_STATUS_TAKEN) << "wolves are left";
    }
    process_hooks(HOOK_MONSTER_DEATH, "(d)", pack.back());
    EXPECT_EQ(status(), QUEST_STATUS_COMPLETED);
    EXPECT_EQ(shown().back(), "Lothlorien is safer now.");

    // A true result means the quest took the report as its own, and the plot slot then moves on to
    // quest 10.
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_WOLVES));
    EXPECT_EQ(quest_plots[2], 10);
    EXPECT_FALSE(process_hooks(HOOK_QUEST_FINISH, "(d)", 10)) << "another quest's report is not this one's";
}

// Holds shut: an unreadable map left the player in solid rock on a level with no way out.
TEST_F(wolves_quest, a_missing_map_ends_the_visit) {
    edit.write("wolves.map", "");
    EXPECT_FALSE(build());
    EXPECT_EQ(player->inside_quest, 0);
    EXPECT_EQ(status(), QUEST_STATUS_UNTAKEN);
    EXPECT_NE(cave_grid[5][5].feat, FEAT_PERM_SOLID);
}

// Holds shut: the scattering drew grids until enough floor was found, so a hut without floor in the
// drawing area never finished, and a module without the wolf races placed record 0 or read past the
// table.
TEST_F(wolves_quest, a_bare_hut_or_missing_races_place_nothing_and_end) {
    // The first map has a single floor grid, at row 2, column 2. The second case keeps the full
    // hut, but a limit of 100 puts races 196 and 257 out of range.
    const struct {
        const char* name;
        const char* map;
        u16 races;
    } cases[] = {
        {.name = "no floor in the drawing area", .map = "F:.:1:8\nD:.\n", .races = RACES},
        {.name = "no wolf races", .map = nullptr, .races = 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        edit.write("wolves.map", c.map ? std::string(c.map) : open_hut());
        max_r_idx = c.races;
        EXPECT_TRUE(build());
        EXPECT_TRUE(live_monsters().empty());
        // Runs only if the expectation above failed, so that one case's monsters aren't counted
        // against the next.
        for (s16 m : live_monsters())
            delete_monster_idx(m);
    }
}

} // namespace
