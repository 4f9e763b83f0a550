// The prisoner of Dol Guldur on a fixture level: the cries come first, the prison only on the next
// visit, and both guardians' deaths free Thrain.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/room_plan.h"
#include "foundation/hooks.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "game/thrain_quest.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/object_flags.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// Races 1 to 3 are Thrain and his two guardians, under their own names; dungeon type 23 reaches from
// depth 1 to 5; the edit folder holds thrain.map with Thrain's marker between his guardians.
const char* const race_names[3] = {"Thrain, the King Under the Mountain", "Dwar, Dog Lord of Waw",
                                   "Hoarmurath of Dir"};

// Members are built in order: world comes first, so kept records the globals as monster_fixture
// left them, before SetUp points them at the vectors here. TearDown puts them back while those
// vectors and world still exist.
struct thrain_quest : testing::Test {
    monster_fixture world{40};
    std::vector<monster_race> races = std::vector<monster_race>(4);
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(DUNGEON_DOL_GULDUR + 1);
    std::vector<quest_type> quests{builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT};
    std::string names;
    temp_dir edit;
    std::string edit_path = edit.path;
    struct {
        quest_type* quests;
        s16 count;
        monster_race* races;
        u16 race_count;
        char* race_names;
        char* edit;
        dungeon_info_type* dungeons;
        u16 dungeon_count;
    } kept{quest_aux, max_q_idx, r_info, max_r_idx, r_name, OSTVALE_DIR_EDIT, d_info, max_d_idx};

    void SetUp() override {
        quest_aux = quests.data(), max_q_idx = QUEST_BUILTIN_COUNT;
        r_info = races.data(), max_r_idx = 4;
        // The leading null byte makes offset 0 an empty name. Race 1 starts at offset 1, and its
        // 35 letters and closing null put race 2 at 37.
        names.assign(1, '\0');
        for (int i = 1; i < 4; i++) {
            races[size_t(i)].name = u32(names.size());
            names += race_names[i - 1];
            names += '\0';
            races[size_t(i)].max_num = 1;
            races[size_t(i)].flags8 = 0xFFFFFFFFu;
            races[size_t(i)].rarity = 1;
        }
        // Taken only after the loop, because appending can move the string's buffer.
        r_name = names.data();
        // Has to follow the switch of r_info and max_r_idx; TearDown rebuilds again once the old
        // race table is back.
        monster_fixture::rebuild_allocation();
        d_info = dungeons.data(), max_d_idx = u16(dungeons.size());
        dungeons[DUNGEON_DOL_GULDUR].mindepth = 1;
        dungeons[DUNGEON_DOL_GULDUR].maxdepth = 5;
        // Three rows of five grids, with X between D and H in the middle one. The last fields of
        // the D and H lines, 2 and 3, are the guardians' race numbers.
        edit.write("thrain.map", "F:.:1:8\nF:X:172:8\nF:D:1:8:2\nF:H:1:8:3\nD:.....\nD:.DXH.\nD:.....\n");
        OSTVALE_DIR_EDIT = edit_path.data();
        world.floor(0, 0, cur_hgt - 1, cur_wid - 1);
        world.cave.set_flags(FEAT_FLOOR, FF1_FLOOR);
        world.cave.set_flags(FEAT_MARKER, FF1_FLOOR);
        feat_wall_outer = FEAT_WALL_OUTER;
        quests[QUEST_THRAIN].init = builtin_quest_init(QUEST_THRAIN);
        // Runs once the races, dungeon depths and edit folder are in place. It leaves the prison's
        // level in data[0], which is then used as the current depth, so each test starts on that
        // level.
        quests[QUEST_THRAIN].init(QUEST_THRAIN);
        current_dungeon_idx = DUNGEON_DOL_GULDUR;
        dun_level = s16(quests[QUEST_THRAIN].data[0]);
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        // Drops the handlers the quest's init added, so they cannot answer hooks in a later test.
        clear_hook_lists();
        quest_aux = kept.quests, max_q_idx = kept.count;
        r_info = kept.races, max_r_idx = kept.race_count, r_name = kept.race_names;
        OSTVALE_DIR_EDIT = kept.edit;
        d_info = kept.dungeons, max_d_idx = kept.dungeon_count;
        monster_fixture::rebuild_allocation();
    }
    s16 status() const { return quest_aux[QUEST_THRAIN].status; }
    static int count_race(int r) {
        int n = 0;
        for (int i = 1; i < m_max; i++)
            n += m_list[i].r_idx == r;
        return n;
    }
    // Returns whether a handler built the room at block 1, 1. The answer is held in a variable so
    // that the plan is closed whether or not a room was built.
    bool build_room() {
        room_plan_begin();
        const bool built = process_hooks(HOOK_BUILD_ROOM1, "(d,d)", 1, 1);
        room_plan_end();
        return built;
    }
};

TEST_F(thrain_quest, the_prison_lies_strictly_inside_the_dungeon) {
    const s32 level = quest_aux[QUEST_THRAIN].data[0];
    // With depths 1 to 5 the first and last levels are ruled out, which leaves 2, 3 and 4.
    EXPECT_GE(level, 2);
    EXPECT_LE(level, 4);
}

TEST_F(thrain_quest, cries_first_then_the_prison_then_thrain_freed) {
    EXPECT_FALSE(build_room()) << "the first visit builds no prison";
    process_hooks(HOOK_FEELING, "(d)", 0);
    EXPECT_EQ(status(), QUEST_STATUS_TAKEN);
    EXPECT_EQ(shown().at(0), "You hear someone shouting under the torture.");

    // Stands for arriving on the level again: the status is already taken, so the same build call
    // that failed above now succeeds.
    process_hooks(HOOK_NEW_LEVEL, "(d)", 0);
    ASSERT_TRUE(build_room());
    EXPECT_EQ(count_race(1), 1);
    EXPECT_FALSE(build_room()) << "one prison a level";
    // Holds places in m_list, not race numbers, because the death hook is given the monster's
    // index. Which guardian comes first does not matter.
    std::vector<s16> guards;
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx == 2 || m_list[i].r_idx == 3) {
            EXPECT_TRUE(m_list[i].mflag & MFLAG_QUEST);
            guards.push_back(s16(i));
        }
    ASSERT_EQ(guards.size(), 2U);
    // The hook is called by hand, without a fight. One death must leave the quest open; only the
    // second finishes it and removes Thrain.
    process_hooks(HOOK_MONSTER_DEATH, "(d)", guards[0]);
    EXPECT_EQ(status(), QUEST_STATUS_TAKEN);
    process_hooks(HOOK_MONSTER_DEATH, "(d)", guards[1]);
    EXPECT_EQ(status(), QUEST_STATUS_FINISHED);
    EXPECT_EQ(count_race(1), 0) << "Thrain is gone";
}

// A module without the prison's dungeon has no prison level, even on the surface.
TEST_F(thrain_quest, a_module_without_the_dungeon_has_no_prison) {
    // SetUp has already run init with the dungeon present, so its handlers and its level in
    // data[0] are cleared before init runs again.
    clear_hook_lists();
    quest_aux[QUEST_THRAIN].data[0] = 0;
    // Valid indices end one below max_d_idx, so this puts the prison's dungeon just out of range
    // though its record is still in the vector.
    max_d_idx = DUNGEON_DOL_GULDUR;
    quest_aux[QUEST_THRAIN].init(QUEST_THRAIN);
    EXPECT_EQ(quest_aux[QUEST_THRAIN].data[0], 0);
    // Depth 0 now equals data[0], so comparing levels alone would take the surface for the
    // prison's level; the quest must stay untaken even so.
    current_dungeon_idx = 0, dun_level = 0;
    process_hooks(HOOK_FEELING, "(d)", 0);
    EXPECT_EQ(status(), QUEST_STATUS_UNTAKEN);
}

} // namespace
