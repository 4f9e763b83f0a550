// The quests of plot line 1 on a test module: the thieves' prison, the Trolls Glade, the Wight Grave
// and the Dark Horseman in Bree, each from its taking to the report at the giver.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "game/nazgul_quest.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "game/quests.h"
#include "game/thieves_quest.h"
#include "game/troll_quest.h"
#include "game/wight_quest.h"
#include "gamedata/file_paths.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/skill_info.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "objects/pack.h"
#include "objects/object_type.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "script/script_ui_helpers.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"
#include "support/temp_dir.h"

namespace {

// The test module's races, by index from 1.
const char* const race_names[] = {"Tom the Stone Troll", "Forest troll",
                                  "Stone troll",         "The Wight-King of the Barrow-downs",
                                  "Uvatha the Horseman", "Cutpurse"};
// Each constant is its name's place in race_names plus one, because install_races leaves race 0
// without a name. The literal race numbers in the maps rely on this order: the 6 in thieves_map is
// THIEF and the 2 in trolls_map is FOREST_TROLL, so a reordering here has to be carried into the
// map strings.
constexpr int TOM = 1, FOREST_TROLL = 2, STONE_TROLL = 3, WIGHT_KING = 4, UVATHA = 5, THIEF = 6;
// The six named races plus the unused entry 0. It sizes the race tables, bounds the naming loop
// and becomes max_r_idx, so a new race needs this raised together with race_names.
constexpr int RACE_COUNT = 7;

// The test module's kinds: Tom's broad sword, the Wight-King's robe, Athelas, and a plain dagger.
constexpr int KIND_BROAD_SWORD = 1, KIND_ROBE = 2, KIND_ATHELAS = 3, KIND_DAGGER = 4;
// The artifact tables are sized two past this number, giving 75 entries, so index 73 is valid by
// default. Lowering max_a_idx to 73 then makes it the first index out of range.
constexpr int ART_TOMS_SWORD = 73;

// The prison: floor from row 2 to 25 and column 2 to 27, one thief inside.
std::string thieves_map() {
    // The second symbol, T, stands for the same floor as the dot but with race 6 on it.
    std::string map = "F:.:1:8\nF:T:1:8:6\n";
    // Makes 24 rows of 26 grids. The map's first grid lands at (2, 2), so the T in row 5, fifth
    // column, puts the thief at (7, 6).
    for (int row = 0; row < 24; row++)
        map += "D:" + std::string(row == 5 ? "....T" : ".....") + std::string(21, '.') + "\n";
    return map;
}

// The glade: Tom's marker at (3, 3), a forest troll at (3, 6), hidden ambush places at (4, 3) and (4, 5).
const char* const trolls_map = "F:.:1:8\nF:X:172:8\nF:a:1:1032\nF:t:1:8:2\n"
                               "D:......\nD:.X..t.\nD:.a.a..\nD:......\n";
// Three rows of four grids starting at (2, 2), so the X falls on (3, 3) and the last grid is (4,
// 5).
const char* const wights_map = "F:.:1:8\nF:X:172:8\nD:....\nD:.X..\nD:....\n";

// Stands a small module in for the game's global tables. The vectors here own the data, SetUp
// points the globals at them, and TearDown points the globals back before the vectors are
// destroyed. A test enters a quest through enter, which runs the quest's init, and then drives the
// registered callbacks through process_hooks, just as a level build, a turn's end or a death
// would.
struct line_one : testing::Test {
    monster_fixture world{60};
    std::vector<monster_race> races = std::vector<monster_race>(RACE_COUNT);
    std::vector<byte> race_allowed = std::vector<byte>(RACE_COUNT);
    std::vector<object_kind> kinds = std::vector<object_kind>(5);
    std::vector<artifact_type> artifacts = std::vector<artifact_type>(ART_TOMS_SWORD + 2);
    std::vector<byte> artifact_allowed = std::vector<byte>(ART_TOMS_SWORD + 2);
    std::vector<skill_type> skills = std::vector<skill_type>(SKILL_COMBAT + 1);
    // A private copy of the built-in records, so a test may change status, data and init without
    // touching the originals.
    std::vector<quest_type> quests{builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT};
    std::string names;
    temp_dir edit;
    // A mutable copy of the directory's path. OSTVALE_DIR_EDIT is a plain char pointer into this
    // string, so the string has to stay unchanged and alive until TearDown restores the old
    // pointer.
    std::string edit_path = edit.path;
    // The globals as they stood before SetUp, read by the member initialiser while the fixture is
    // being constructed. The plot lines are copied by value because tests write into quest_plots
    // itself, where keeping a pointer would save nothing.
    struct {
        quest_type* quests;
        s16 count;
        monster_race* races;
        u16 race_count;
        char* race_names;
        byte* race_allowed;
        byte* artifact_allowed;
        skill_type* skills;
        u16 skill_count;
        char* edit;
        std::vector<s16> plots;
    } kept{quest_aux,
           max_q_idx,
           r_info,
           max_r_idx,
           r_name,
           m_allow_special,
           a_allow_special,
           s_info,
           max_s_idx,
           OSTVALE_DIR_EDIT,
           std::vector<s16>(quest_plots, quest_plots + QUEST_PLOT_LINES)};

    void SetUp() override {
        quest_aux = quests.data(), max_q_idx = QUEST_BUILTIN_COUNT;
        // Gives each copied record its init function, which enter and the registration test call
        // directly through the record.
        for (int q = 0; q < QUEST_BUILTIN_COUNT; q++)
            quests[size_t(q)].init = builtin_quest_init(q);
        // Races go in before objects because install_objects ends by rebuilding the allocation
        // tables, which has to see both sets.
        install_races();
        install_objects();
        s_info = skills.data(), max_s_idx = u16(skills.size());
        edit.write("thieves.map", thieves_map());
        edit.write("trolls.map", trolls_map);
        edit.write("wights.map", wights_map);
        OSTVALE_DIR_EDIT = edit_path.data();
        // Large enough for the prison's fixed grids, which reach row 23 and column 24, and for its
        // map, which ends at row 25 and column 27. The small-prison test lowers these two to push
        // the fixed grids outside.
        cur_hgt = 30, cur_wid = 40;
        for (int feat : {FEAT_FLOOR, FEAT_MARKER, FEAT_GRASS, FEAT_OPEN, FEAT_LESS})
            world.cave.set_flags(feat, FF1_FLOOR);
        // The no-vision flag is what lets a column of this feature hide the far side of Bree from
        // the player.
        world.cave.set_flags(FEAT_PERM_SOLID, FF1_PERMANENT | FF1_NO_VISION);
        player->lev = 1;
        shown_start();
    }
    // The hooks go first, so no callback of these quests stays registered for a later test. The
    // allocation tables are rebuilt last, once r_info and max_r_idx are the old ones again;
    // rebuilt earlier they would describe races that are about to be destroyed.
    void TearDown() override {
        shown_stop();
        clear_hook_lists();
        player->inside_quest = 0;
        quest_aux = kept.quests, max_q_idx = kept.count;
        r_info = kept.races, max_r_idx = kept.race_count, r_name = kept.race_names;
        m_allow_special = kept.race_allowed, a_allow_special = kept.artifact_allowed;
        s_info = kept.skills, max_s_idx = kept.skill_count;
        OSTVALE_DIR_EDIT = kept.edit;
        std::copy(kept.plots.begin(), kept.plots.end(), quest_plots);
        monster_fixture::rebuild_allocation();
    }
    void install_races() {
        // Offset 0 holds an empty string, which is the name of race 0. Names follow one after
        // another, each with its own terminator: Tom's starts at offset 1 and takes 19 letters and
        // a zero, so the Forest troll's starts at 21.
        names.assign(1, '\0');
        for (int i = 1; i < RACE_COUNT; i++) {
            races[size_t(i)].name = u32(names.size());
            names += race_names[i - 1];
            names += '\0';
            races[size_t(i)].max_num = 100;
            races[size_t(i)].flags8 = 0xFFFFFFFFu;
            races[size_t(i)].rarity = 1;
            races[size_t(i)].hdice = races[size_t(i)].hside = 1;
        }
        // The pointer into names is taken only after the last append, since a growing string may
        // move its buffer. Races refer to their names by offset, so they are not affected by such
        // a move.
        r_info = races.data(), max_r_idx = RACE_COUNT, r_name = names.data();
        m_allow_special = race_allowed.data();
    }
    // Fills the kinds by their index and leaves kind 0 blank, as a k_idx of 0 marks an empty slot
    // throughout these tests.
    void install_objects() {
        const struct {
            int k_idx, tval, sval;
        } rows[] = {{.k_idx = KIND_BROAD_SWORD, .tval = TV_SWORD, .sval = 16},
                    {.k_idx = KIND_ROBE, .tval = TV_SOFT_ARMOR, .sval = 1},
                    {.k_idx = KIND_ATHELAS, .tval = TV_FOOD, .sval = SV_FOOD_ATHELAS},
                    {.k_idx = KIND_DAGGER, .tval = TV_SWORD, .sval = 1}};
        for (const auto& row : rows) {
            object_kind& k = kinds[size_t(row.k_idx)];
            k.tval = byte(row.tval), k.sval = byte(row.sval), k.weight = 10;
        }
        kinds[1].chance[0] = 1;
        k_info = kinds.data(), max_k_idx = u16(kinds.size());
        // The tval and sval equal those of the broad sword's row, which ties artifact 73 to kind
        // 1. With max_num at 1, a cur_num of 1 means that the one sword is already made.
        artifact_type& sword = artifacts[ART_TOMS_SWORD];
        sword.tval = TV_SWORD, sword.sval = 16, sword.max_num = 1, sword.weight = 150;
        a_info = artifacts.data(), max_a_idx = u16(artifacts.size());
        a_allow_special = artifact_allowed.data();
        // Comes after races and kinds are both installed, as the tables are derived from them.
        monster_fixture::rebuild_allocation();
    }
    // Quest q's level entered with status s and the quest's init run.
    void enter(int q, s16 s) {
        // Leftovers of an earlier entry go first, so a test may call this many times in a loop.
        // The status has to be set before init runs, because init decides from it which callbacks
        // to register. The level itself is not built here: that happens when the test raises
        // HOOK_GEN_QUEST.
        clear_hook_lists();
        clear_monsters();
        level_flags2 = 0, dun_level = 0;
        quests[size_t(q)].status = s;
        quests[size_t(q)].init(q);
        player->inside_quest = s16(q);
    }
    static void clear_monsters() {
        // Slot 0 is skipped, and a slot whose r_idx is 0 holds no monster. Deleting by index
        // leaves the other indices in place, so walking upwards misses none.
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx) delete_monster_idx(i);
    }
    // Returns indices into m_list. They go stale once the monster is deleted or enter is called
    // again, so tests collect them afresh after each change.
    static std::vector<s16> monsters_of(int r_idx) {
        std::vector<s16> found;
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx == r_idx) found.push_back(s16(i));
        return found;
    }
    // The hook runs while the monster is still in the list, because the callbacks get just its
    // index and have to look up its race there. Deleting first would leave them an empty entry.
    static void dies(s16 m) {
        process_hooks(HOOK_MONSTER_DEATH, "(d)", m);
        delete_monster_idx(m);
    }
    // The objects lying at (y, x), with their counts.
    static std::vector<const object_type*> pile_at(int y, int x) {
        std::vector<const object_type*> pile;
        // Objects on one grid form a chain through next_o_idx that ends at 0. The returned
        // pointers lead into o_list itself and hold only as long as those objects do.
        for (s16 o = cave_grid[y][x].o_idx; o; o = o_list[o].next_o_idx)
            pile.push_back(&o_list[o]);
        return pile;
    }
    // Writes the slot directly, without the game's own pack handling, so the matching counter is
    // raised by hand: slots below INVEN_WIELD count as pack, the rest as equipment. It expects an
    // empty slot, since filling a used one would count it twice. The pointer returned lets the
    // caller add flags such as the curse.
    static object_type* carry(int slot, int k_idx, int number) {
        object_type& o = player->inventory_real[slot];
        o = object_type{};
        o.k_idx = s16(k_idx), o.tval = kinds_tval(k_idx), o.number = byte(number), o.weight = 10;
        if (slot < INVEN_WIELD)
            pack_item_count++;
        else
            equip_item_count++;
        return &o;
    }
    static byte kinds_tval(int k_idx) { return k_info[k_idx].tval; }
    // The dump callbacks print to the global print_hook_file, so it is pointed at a temporary file
    // for one call and then set back to null before the text is read from the start.
    static std::string dump_text() {
        FILE* f = std::tmpfile();
        print_hook_file = f;
        process_hooks(HOOK_CHAR_DUMP, "()");
        print_hook_file = nullptr;
        std::rewind(f);
        char text[256] = "";
        // Reads at most 255 bytes, and the count read is the index of the closing zero. A longer
        // dump would come back cut short rather than run past the buffer.
        text[std::fread(text, 1, sizeof text - 1, f)] = '\0';
        std::fclose(f);
        return text;
    }
};

// Counts the live entries of that name on one event. An entry marked dead can still be linked in
// the list, so it has to be left out, or a callback that removed itself would seem to be
// registered still.
int hooks_named(int event, const char* name) {
    int n = 0;
    for (hook_entry_type* e = hook_lists[event]; e; e = e->next)
        n += !e->dead && !std::strcmp(e->name, name);
    return n;
}

// A callback expected, or expected missing, on one event's list, known by the name it was
// registered under.
struct registration {
    int event;
    const char* name;
};

TEST_F(line_one, each_init_run_twice_registers_its_callbacks_once_and_only_for_its_statuses) {
    const struct {
        int quest;
        s16 status;
        std::vector<registration> registered;
        std::vector<registration> absent;
    } cases[] = {
        {.quest = QUEST_THIEVES,
         .status = QUEST_STATUS_UNTAKEN,
         .registered = {{HOOK_END_TURN, "thieves_end_turn"},
                        {HOOK_QUEST_FINISH, "thieves_finish"},
                        {HOOK_GEN_QUEST, "thieves_geb"},
                        {HOOK_FEELING, "thieves_feel"}},
         .absent = {}},
        {.quest = QUEST_THIEVES,
         .status = QUEST_STATUS_FINISHED,
         .registered = {},
         .absent = {{HOOK_GEN_QUEST, "thieves_geb"}, {HOOK_END_TURN, "thieves_end_turn"}}},
        {.quest = QUEST_NAZGUL,
         .status = QUEST_STATUS_TAKEN,
         .registered = {{HOOK_MONSTER_DEATH, "nazgul_death"},
                        {HOOK_WILD_GEN, "nazgul_gen"},
                        {HOOK_QUEST_FINISH, "nazgul_finish"},
                        {HOOK_CHAR_DUMP, "nazgul_dump"},
                        {HOOK_INIT_QUEST, "nazgul_forbid"}},
         .absent = {}},
        {.quest = QUEST_NAZGUL,
         .status = QUEST_STATUS_UNTAKEN,
         .registered = {{HOOK_CHAR_DUMP, "nazgul_dump"}, {HOOK_INIT_QUEST, "nazgul_forbid"}},
         .absent = {{HOOK_WILD_GEN, "nazgul_gen"}, {HOOK_MONSTER_DEATH, "nazgul_death"}}},
        {.quest = QUEST_TROLL,
         .status = QUEST_STATUS_COMPLETED,
         .registered = {{HOOK_MONSTER_DEATH, "troll_death"},
                        {HOOK_GEN_QUEST, "troll_gen"},
                        {HOOK_QUEST_FINISH, "troll_finish"}},
         .absent = {}},
        {.quest = QUEST_TROLL,
         .status = QUEST_STATUS_UNTAKEN,
         .registered = {},
         .absent = {{HOOK_GEN_QUEST, "troll_gen"}}},
        {.quest = QUEST_WIGHT,
         .status = QUEST_STATUS_TAKEN,
         .registered = {{HOOK_MONSTER_DEATH, "wight_death"},
                        {HOOK_GEN_QUEST, "wight_gen"},
                        {HOOK_QUEST_FINISH, "wight_finish"}},
         .absent = {}},
        {.quest = QUEST_WIGHT,
         .status = QUEST_STATUS_FINISHED,
         .registered = {},
         .absent = {{HOOK_GEN_QUEST, "wight_gen"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quest " << c.quest << " status " << c.status);
        // Without this, callbacks from the previous row would still be listed and would break the
        // counts of zero.
        clear_hook_lists();
        quests[size_t(c.quest)].status = c.status;
        quests[size_t(c.quest)].init(c.quest);
        // The second run must find the first one's entries and add nothing. If it registered
        // again, hooks_named would give 2 for each expected callback.
        quests[size_t(c.quest)].init(c.quest);
        for (const registration& r : c.registered)
            EXPECT_EQ(hooks_named(r.event, r.name), 1) << r.name;
        for (const registration& r : c.absent)
            EXPECT_EQ(hooks_named(r.event, r.name), 0) << r.name;
    }
}

// Holds shut: an unreadable quest map left the player in solid rock with no way out.
TEST_F(line_one, a_missing_map_ends_the_visit_of_each_builder) {
    for (const auto& [quest, map] :
         {std::pair{QUEST_THIEVES, "thieves.map"}, std::pair{QUEST_TROLL, "trolls.map"},
          std::pair{QUEST_WIGHT, "wights.map"}}) {
        SCOPED_TRACE(map);
        // The map is replaced by an empty file before the level is built. The fixture has its own
        // directory for each test, so other tests still get the full map.
        edit.write(map, "");
        enter(quest, QUEST_STATUS_TAKEN);
        EXPECT_FALSE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
        EXPECT_EQ(player->inside_quest, 0);
        EXPECT_TRUE(monsters_of(TOM).empty() && monsters_of(WIGHT_KING).empty());
    }
}

// The pack holds 3 daggers and 5 Athelas, with 1 more dagger wielded and a cursed robe worn. The
// untaken status matters too: building the level is what moves it to taken.
TEST_F(line_one, the_thieves_rob_all_but_worn_cursed_items_into_one_pile) {
    carry(0, KIND_DAGGER, 3);
    carry(1, KIND_ATHELAS, 5);
    carry(INVEN_WIELD, KIND_DAGGER, 1);
    carry(INVEN_BODY, KIND_ROBE, 1)->ident |= IDENT_CURSED;
    enter(QUEST_THIEVES, QUEST_STATUS_UNTAKEN);
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_EQ(quests[QUEST_THIEVES].status, QUEST_STATUS_TAKEN) << "entering the prison takes the quest";
    EXPECT_EQ(dun_level, quests[QUEST_THIEVES].level);
    EXPECT_TRUE(level_flags2 & DF2_NO_GENO);
    EXPECT_EQ(cave_grid[0][0].feat, FEAT_PERM_SOLID);
    EXPECT_EQ(shown().back(), "You feel a vicious blow on your head.");
    // Walks pack and equipment alike. A slot may be filled exactly when it is the body slot, so
    // this catches both an item left behind and the robe being taken.
    for (int slot = 0; slot < INVEN_TOTAL; slot++) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(player->inventory_real[slot].k_idx != 0, slot == INVEN_BODY)
            << "only the cursed robe stays";
    }
    int daggers = 0, athelas = 0;
    // Sums the counts instead of expecting a number of stacks, so it holds whether or not the
    // wielded dagger merged with those from the pack: 3 + 1 gives 4 either way.
    for (const object_type* o : pile_at(4, 24)) {
        daggers += o->k_idx == KIND_DAGGER ? o->number : 0;
        athelas += o->k_idx == KIND_ATHELAS ? o->number : 0;
    }
    EXPECT_EQ(daggers, 4);
    EXPECT_EQ(athelas, 5);
    EXPECT_FALSE(process_hooks(HOOK_GEN_QUEST, "(d)", 0)) << "the robbery happens once";
}

TEST_F(line_one, the_prison_wakes_the_alarm_and_shows_the_stairs_once_the_band_is_dead) {
    enter(QUEST_THIEVES, QUEST_STATUS_TAKEN);
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_TRUE(process_hooks(HOOK_FEELING, "(d)", 0));
    // The next line indexes two back from the end, which needs at least two messages.
    ASSERT_GE(shown().size(), 2U);
    EXPECT_EQ(shown()[shown().size() - 2], "You wake up in a prison cell.");
    EXPECT_EQ(shown().back(), "All your possessions have been stolen!");
    EXPECT_FALSE(process_hooks(HOOK_FEELING, "(d)", 0)) << "the waking is told once";
    // A callback that stops the walk and removes itself asks no restart, which would linger.
    EXPECT_EQ(process_hooks_restart, 0);

    const std::vector<s16> band = monsters_of(THIEF);
    ASSERT_EQ(band.size(), 1U);
    // The map lays plain floor at (17, 22), and anything but an open door there counts as shut, so
    // this turn must change nothing.
    process_hooks(HOOK_END_TURN, "(d)", 0);
    EXPECT_EQ(cave_grid[14][20].feat, FEAT_FLOOR) << "no alarm while the cell door is shut";
    // Opening the cell door is the alarm's trigger. The next end of turn opens the eight other
    // doors and turns this one to floor, so the trigger is gone for later turns. The thief is
    // still alive, which is why the quest stays taken.
    cave_set_feat(17, 22, FEAT_OPEN);
    process_hooks(HOOK_END_TURN, "(d)", 0);
    const struct {
        int y, x;
    } doors[] = {{.y = 14, .x = 20}, {.y = 14, .x = 16}, {.y = 14, .x = 12}, {.y = 14, .x = 8},
                 {.y = 20, .x = 20}, {.y = 20, .x = 16}, {.y = 20, .x = 12}, {.y = 20, .x = 8}};
    for (const auto& door : doors) {
        SCOPED_TRACE(testing::Message() << door.y << ", " << door.x);
        EXPECT_EQ(cave_grid[door.y][door.x].feat, FEAT_OPEN);
    }
    EXPECT_EQ(cave_grid[17][22].feat, FEAT_FLOOR);
    EXPECT_EQ(shown().back(), "The door explodes.");
    EXPECT_EQ(quests[QUEST_THIEVES].status, QUEST_STATUS_TAKEN);

    // The thief is not killed but made a friend. He is the whole band, so the next end of turn
    // finds no hostile member, lays the stairs, completes the quest and removes its own callback.
    m_list[band[0]].status = MSTATUS_FRIEND;
    process_hooks(HOOK_END_TURN, "(d)", 0);
    EXPECT_EQ(cave_grid[23][4].feat, FEAT_LESS) << "a band member turned friend no longer holds the stairs";
    EXPECT_EQ(quests[QUEST_THIEVES].status, QUEST_STATUS_COMPLETED);
    EXPECT_EQ(shown().back(), "You stopped the thieves and saved Bree!");
    EXPECT_EQ(hooks_named(HOOK_END_TURN, "thieves_end_turn"), 0);
}

// Holds shut: the prison's fixed grids were read and written whatever the level's size, so a small
// level had its stairs and pile laid outside it.
TEST_F(line_one, a_prison_smaller_than_its_fixed_grids_stays_inside_the_level) {
    carry(0, KIND_DAGGER, 2);
    edit.write("thieves.map", "F:.:1:8\nD:......\nD:......\n");
    // With 12 rows and 20 columns, the pile's grid (4, 24) is out by its column, and the door (17,
    // 22), the alarm's (14, 20) and the stairs' (23, 4) are out by their rows.
    cur_hgt = 12, cur_wid = 20;
    // An open door is put where the alarm would look. The arrays are larger than the level, so the
    // grid exists, and what lies there is recorded to show that the callbacks leave it alone.
    cave_grid[17][22].feat = FEAT_OPEN;
    const int beyond_door = cave_grid[14][20].feat, beyond_stairs = cave_grid[23][4].feat;
    enter(QUEST_THIEVES, QUEST_STATUS_TAKEN);
    // The stairs cannot go to their usual grid here, so the player's own position decides where
    // they appear. The map has no thief, which lets a single end of turn complete the quest.
    player->py = 3, player->px = 3;
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_EQ(player->inventory_real[0].k_idx, KIND_DAGGER) << "with no place for the pile nothing is taken";
    EXPECT_EQ(cave_grid[4][24].o_idx, 0);
    process_hooks(HOOK_END_TURN, "(d)", 0);
    EXPECT_EQ(cave_grid[17][22].feat, FEAT_OPEN) << "a door outside the level rings no alarm";
    EXPECT_EQ(cave_grid[14][20].feat, beyond_door);
    EXPECT_EQ(cave_grid[23][4].feat, beyond_stairs);
    EXPECT_EQ(cave_grid[3][3].feat, FEAT_LESS) << "the way out shows under the player";
    EXPECT_EQ(quests[QUEST_THIEVES].status, QUEST_STATUS_COMPLETED);
}

// The next quest of line 1: now and then (first draw below 10) or with equal skills a coin decides,
// else the skill the character has more of; each seed's draws are read ahead from a copy of the state.
TEST_F(line_one, the_thieves_report_sends_the_line_on_by_the_characters_skills) {
    const struct {
        s32 combat, magic;
    } characters[] = {
        {.combat = 9000, .magic = 2000}, {.combat = 1000, .magic = 8000}, {.combat = 3000, .magic = 3000}};
    for (const auto& c : characters) {
        skills[SKILL_COMBAT].value = c.combat, skills[SKILL_MAGIC].value = c.magic;
        for (u32 seed = 1; seed <= 30; seed++) {
            SCOPED_TRACE(testing::Message() << c.combat << " / " << c.magic << " seed " << seed);
            enter(QUEST_THIEVES, QUEST_STATUS_COMPLETED);
            // Seeding comes after enter, so nothing drawn during the entry can shift the sequence
            // that the report will see.
            rand_state_table.index = 0;
            rand_seed_state(seed);
            // Both the state table and Rand_value are saved, then put back after the expected
            // result is worked out. Restoring just one could let the callback draw different
            // numbers from those read ahead.
            const rand_state_type before = rand_state_table;
            const u32 quick_before = Rand_value;
            // The first draw is the left operand, so it is used up even when the skills are equal;
            // the second is drawn only if the coin decides. For 9000 / 2000, a first draw of 37
            // gives 8 by skill, while a first draw of 4 followed by 70 gives 9. The order and
            // number of draws have to match the callback's.
            const bool coin = rand_div_int(100) < 10 || c.combat == c.magic;
            const int expected = coin ? (rand_div_int(100) < 50 ? 8 : 9) : (c.combat > c.magic ? 8 : 9);
            rand_state_table = before, Rand_value = quick_before;
            EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_THIEVES));
            EXPECT_EQ(quest_plots[1], expected);
            EXPECT_EQ(hooks_named(HOOK_QUEST_FINISH, "thieves_finish"), 0);
        }
    }
}

TEST_F(line_one, tom_holds_the_glade_with_his_sword_and_the_first_other_death_springs_the_ambush) {
    enter(QUEST_TROLL, QUEST_STATUS_TAKEN);
    // Stands for a visit whose ambush already sprang. Building the level has to set it back to 0.
    quests[QUEST_TROLL].data[0] = 1;
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_EQ(dun_level, quests[QUEST_TROLL].level);
    EXPECT_EQ(quests[QUEST_TROLL].data[0], 0) << "each visit may be ambushed again";
    const std::vector<s16> tom = monsters_of(TOM);
    ASSERT_EQ(tom.size(), 1U);
    EXPECT_EQ(m_list[tom[0]].fy, 3);
    EXPECT_EQ(m_list[tom[0]].fx, 3);
    EXPECT_EQ(m_list[tom[0]].status, MSTATUS_ENEMY);
    const s16 sword = m_list[tom[0]].hold_o_idx;
    ASSERT_NE(sword, 0);
    EXPECT_EQ(o_list[sword].name1, ART_TOMS_SWORD);
    EXPECT_EQ(o_list[sword].k_idx, KIND_BROAD_SWORD);
    EXPECT_EQ(artifacts[ART_TOMS_SWORD].cur_num, 1);
    // Both permission flags must be 0 again after the build. Left set, they would let the artifact
    // or Tom be made elsewhere in the game.
    EXPECT_EQ(artifact_allowed[ART_TOMS_SWORD], 0) << "the artifact is let through for its making only";
    EXPECT_EQ(race_allowed[TOM], 0);

    const std::vector<s16> guard = monsters_of(FOREST_TROLL);
    ASSERT_EQ(guard.size(), 1U);
    // The first death of a monster other than Tom springs the ambush, sets data[0] to 1 and turns
    // both hidden places into grass with a troll on each.
    dies(guard[0]);
    EXPECT_EQ(quests[QUEST_TROLL].data[0], 1);
    EXPECT_EQ(shown().back(), "Oops, seems like an ambush...");
    for (const auto& [y, x] : {std::pair{4, 3}, std::pair{4, 5}}) {
        SCOPED_TRACE(testing::Message() << y << ", " << x);
        EXPECT_EQ(cave_grid[y][x].feat, FEAT_GRASS);
        EXPECT_FALSE(cave_grid[y][x].info & CAVE_SPEC);
        ASSERT_NE(cave_grid[y][x].m_idx, 0);
        const int r = m_list[cave_grid[y][x].m_idx].r_idx;
        EXPECT_TRUE(r == FOREST_TROLL || r == STONE_TROLL) << r;
    }
    // The guard was deleted by dies and Tom is of another race, so the two counted here are the
    // ambushers. Each may be of either troll race, hence the sum.
    const size_t ambushers = monsters_of(FOREST_TROLL).size() + monsters_of(STONE_TROLL).size();
    EXPECT_EQ(ambushers, 2U);
    // Kills whichever ambusher there is. With data[0] already 1, this death brings no new trolls,
    // and the count falls from 2 to 1.
    dies(monsters_of(FOREST_TROLL).empty() ? monsters_of(STONE_TROLL)[0] : monsters_of(FOREST_TROLL)[0]);
    EXPECT_EQ(monsters_of(FOREST_TROLL).size() + monsters_of(STONE_TROLL).size(), 1U) << "one ambush a visit";

    dies(tom[0]);
    EXPECT_EQ(quests[QUEST_TROLL].status, QUEST_STATUS_COMPLETED);
    EXPECT_EQ(cave_grid[3][3].feat, FEAT_LESS);
    EXPECT_EQ(shown().back(), "Without Tom the trolls wont be able to do much.");

    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_TROLL));
    EXPECT_EQ(quest_plots[1], QUEST_NAZGUL);
    EXPECT_EQ(hooks_named(HOOK_INIT_QUEST, "nazgul_forbid"), 1) << "the report runs the Dark Horseman's init";
}

TEST_F(line_one, toms_death_ends_the_quest_without_any_ambush) {
    enter(QUEST_TROLL, QUEST_STATUS_TAKEN);
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    // Tom dies first, while the ambush is still unsprung. The mark on (4, 3) then serves as the
    // evidence: springing would have cleared CAVE_SPEC, as the test above shows.
    dies(monsters_of(TOM).at(0));
    EXPECT_EQ(quests[QUEST_TROLL].status, QUEST_STATUS_COMPLETED);
    EXPECT_EQ(monsters_of(STONE_TROLL).size(), 0U);
    EXPECT_TRUE(cave_grid[4][3].info & CAVE_SPEC) << "the ambush never sprang";
    dies(monsters_of(FOREST_TROLL).at(0));
    EXPECT_TRUE(cave_grid[4][3].info & CAVE_SPEC) << "a death after Tom's springs nothing";
}

// Holds shut: with the object list full Tom's sword was lost with its artifact still marked made, so
// no later sword could ever be made.
TEST_F(line_one, toms_sword_returns_to_the_pool_when_no_object_slot_is_free) {
    // Any k_idx other than 0 makes a slot count as used. Slot 0 is never handed out, so the full
    // list holds max_o_idx - 1 objects while o_max stands at the limit.
    for (int i = 1; i < max_o_idx; i++)
        o_list[i].k_idx = KIND_DAGGER;
    o_max = s16(max_o_idx), o_cnt = s16(max_o_idx - 1);
    enter(QUEST_TROLL, QUEST_STATUS_TAKEN);
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    const std::vector<s16> tom = monsters_of(TOM);
    ASSERT_EQ(tom.size(), 1U);
    EXPECT_EQ(m_list[tom[0]].hold_o_idx, 0);
    // The count has to be back at 0. With max_num at 1, a count left at 1 would mark the sword as
    // made though nobody holds it.
    EXPECT_EQ(artifacts[ART_TOMS_SWORD].cur_num, 0);
}

// Holds shut: the fixed artifact, kind and race numbers were used without checking the module, so a
// smaller module read past its tables, or a second visit made a second sword of a made artifact.
TEST_F(line_one, the_glade_uses_only_what_the_module_has) {
    const struct {
        const char* why;
        u16 artifact_count;
        byte made;
        bool sword;
    } cases[] = {{.why = "no artifact 73", .artifact_count = ART_TOMS_SWORD, .made = 0, .sword = false},
                 {.why = "the artifact is already made",
                  .artifact_count = ART_TOMS_SWORD + 2,
                  .made = 1,
                  .sword = false},
                 {.why = "the whole module", .artifact_count = ART_TOMS_SWORD + 2, .made = 0, .sword = true}};
    // In the first row max_a_idx is 73, so valid artifacts end at 72. In the second the count
    // already equals max_num. Tom must be placed in all three rows, and only the last one arms
    // him.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        max_a_idx = c.artifact_count;
        // Set in each row, since a visit that makes the sword raises the count and would spoil the
        // next one.
        artifacts[ART_TOMS_SWORD].cur_num = c.made;
        enter(QUEST_TROLL, QUEST_STATUS_TAKEN);
        ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
        const std::vector<s16> tom = monsters_of(TOM);
        ASSERT_EQ(tom.size(), 1U);
        EXPECT_EQ(m_list[tom[0]].hold_o_idx != 0, c.sword);
    }
    // Race 0's name offset leads to the empty string, so no race is called Tom any more although
    // the slot and its index remain. Tom has to be looked up by name for this to leave the marker
    // bare.
    races[TOM].name = races[0].name;
    enter(QUEST_TROLL, QUEST_STATUS_TAKEN);
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    EXPECT_TRUE(monsters_of(TOM).empty()) << "a module without Tom places nobody on the marker";
    EXPECT_EQ(m_cnt, 1) << "only the map's own forest troll stands";
}

TEST_F(line_one, the_wight_king_wears_the_cursed_robe_and_his_death_opens_the_way_up) {
    // The robe's power is drawn at random, so several seeds are tried, each on a freshly entered
    // level. The checks inside hold for either outcome.
    for (u32 seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        rand_state_table.index = 0;
        rand_seed_state(seed);
        enter(QUEST_WIGHT, QUEST_STATUS_TAKEN);
        ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
        EXPECT_EQ(dun_level, quests[QUEST_WIGHT].level);
        const std::vector<s16> king = monsters_of(WIGHT_KING);
        ASSERT_EQ(king.size(), 1U);
        const s16 robe = m_list[king[0]].hold_o_idx;
        ASSERT_NE(robe, 0);
        const object_type& o = o_list[robe];
        EXPECT_EQ(o.k_idx, KIND_ROBE);
        EXPECT_STREQ(quark_str(o.art_name), "of the Wight");
        EXPECT_TRUE(o.ident & IDENT_CURSED);
        // Masked to the two fixed flags, because art_flags1 also carries the drawn power. The
        // other two flag words have no random part and are compared whole.
        EXPECT_EQ(o.art_flags1 & (TR1_INT | TR1_SEARCH), TR1_INT | TR1_SEARCH);
        EXPECT_EQ(o.art_flags2, TR2_SENS_FIRE | TR2_RES_BLIND | TR2_RES_CONF);
        EXPECT_EQ(o.art_flags3, TR3_SEE_INVIS | TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE |
                                    TR3_IGNORE_COLD | TR3_CURSED | TR3_HEAVY_CURSE);
        // Exactly one of the two powers may be set, and pval goes with it: 6 for the spell power,
        // 2 for mana.
        const bool spell = o.art_flags1 & TR1_SPELL, mana = o.art_flags1 & TR1_MANA;
        EXPECT_NE(spell, mana) << "one of the two powers";
        EXPECT_EQ(o.pval, spell ? 6 : 2);
    }
    enter(QUEST_WIGHT, QUEST_STATUS_TAKEN);
    ASSERT_TRUE(process_hooks(HOOK_GEN_QUEST, "(d)", 0));
    // The player is moved away from the king's marker at (3, 3), so finding the stairs at (4, 5)
    // shows that they follow the player and not the place of the death.
    player->py = 4, player->px = 5;
    dies(monsters_of(WIGHT_KING).at(0));
    EXPECT_EQ(quests[QUEST_WIGHT].status, QUEST_STATUS_COMPLETED);
    EXPECT_EQ(cave_grid[4][5].feat, FEAT_LESS);
    EXPECT_EQ(shown().back(), "Without their King the wights won't be able to do much.");
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_WIGHT));
    EXPECT_EQ(quest_plots[1], QUEST_NAZGUL);
    // The first report removed the callback, so nothing answers the second.
    EXPECT_FALSE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_WIGHT)) << "the report is given once";
}

// Bree: the player in a walled yard at the west end; the rest of the town lies behind the wall.
struct line_one_bree : line_one {
    // The base SetUp has to run first, as it sets the level's size and the feature flags used
    // here. The wall in column 10 runs from row 0 to the last row without a gap, so no grid east
    // of it can be seen from (5, 5).
    void SetUp() override {
        line_one::SetUp();
        world.floor(0, 0, cur_hgt - 1, cur_wid - 1);
        for (int y = 0; y < cur_hgt; y++)
            cave_grid[y][10].feat = FEAT_PERM_SOLID;
        player->py = 5, player->px = 5;
        player->town_num = 1;
    }
};

TEST_F(line_one_bree, uvatha_rides_into_bree_out_of_sight_while_the_quest_is_taken) {
    const struct {
        const char* why;
        s16 status;
        int town;
        int arg;
        size_t riders;
    } cases[] = {
        {.why = "taken, in Bree", .status = QUEST_STATUS_TAKEN, .town = 1, .arg = 0, .riders = 1},
        {.why = "not yet taken", .status = QUEST_STATUS_UNTAKEN, .town = 1, .arg = 0, .riders = 0},
        {.why = "in Gondolin", .status = QUEST_STATUS_TAKEN, .town = 2, .arg = 0, .riders = 0},
        {.why = "on the wilderness map", .status = QUEST_STATUS_TAKEN, .town = 1, .arg = 1, .riders = 0},
        {.why = "already completed", .status = QUEST_STATUS_COMPLETED, .town = 1, .arg = 0, .riders = 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Every row is entered as taken, so the callback is registered each time, and the row's
        // own status is written afterwards. The zero rows thus test the checks made inside the
        // callback; entering with their status would leave it unregistered and prove nothing.
        enter(QUEST_NAZGUL, QUEST_STATUS_TAKEN);
        // enter marks the player as inside the quest's level, but Bree is a town, so the mark is
        // taken off again.
        player->inside_quest = 0;
        quests[QUEST_NAZGUL].status = c.status;
        player->town_num = s16(c.town);
        EXPECT_FALSE(process_hooks(HOOK_WILD_GEN, "(d)", c.arg));
        const std::vector<s16> riders = monsters_of(UVATHA);
        ASSERT_EQ(riders.size(), c.riders);
        // With the level at 30 by 40, the rider must stand in rows 3 to 28 and columns 11 to 38,
        // which keeps him off the outer edge as well as behind the wall.
        for (s16 m : riders) {
            EXPECT_GT(m_list[m].fx, 10) << "behind the wall, out of the player's sight";
            EXPECT_GE(m_list[m].fy, 3);
            EXPECT_LE(m_list[m].fy, cur_hgt - 2);
            EXPECT_LE(m_list[m].fx, cur_wid - 2);
            EXPECT_EQ(m_list[m].status, MSTATUS_ENEMY);
        }
    }
}

// When every grid of the town is in the player's sight the last grid drawn is taken all the same.
TEST_F(line_one_bree, uvatha_comes_even_when_all_bree_is_in_sight) {
    // Opens the wall, so no grid counts as hidden. A search that insisted on a hidden one would
    // never end here.
    for (int y = 0; y < cur_hgt; y++)
        cave_grid[y][10].feat = FEAT_FLOOR;
    enter(QUEST_NAZGUL, QUEST_STATUS_TAKEN);
    player->inside_quest = 0;
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    EXPECT_EQ(monsters_of(UVATHA).size(), 1U);
}

TEST_F(line_one_bree, uvathas_death_completes_the_quest_and_the_giver_pays_in_athelas) {
    enter(QUEST_NAZGUL, QUEST_STATUS_TAKEN);
    player->inside_quest = 0;
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    // Another monster, placed beyond the wall, whose death has to leave the quest as it was.
    const s16 thief = world.add(THIEF, 20, 20);
    dies(thief);
    EXPECT_EQ(quests[QUEST_NAZGUL].status, QUEST_STATUS_TAKEN) << "only Uvatha's death counts";
    dies(monsters_of(UVATHA).at(0));
    EXPECT_EQ(quests[QUEST_NAZGUL].status, QUEST_STATUS_COMPLETED);
    EXPECT_EQ(hooks_named(HOOK_MONSTER_DEATH, "nazgul_death"), 0);

    quest_plots[1] = QUEST_NAZGUL;
    EXPECT_TRUE(process_hooks(HOOK_QUEST_FINISH, "(d)", QUEST_NAZGUL));
    EXPECT_EQ(quest_plots[1], 0);
    int athelas = 0;
    // Adds up the pack slots and not the stacks, so the reward may lie in one slot or several, as
    // long as it comes to 6 and each stack carries the reward's marks.
    for (int slot = 0; slot < INVEN_PACK; slot++) {
        const object_type& o = player->inventory_real[slot];
        if (o.k_idx != KIND_ATHELAS) continue;
        athelas += o.number;
        EXPECT_EQ(o.found, OBJ_FOUND_REWARD);
        EXPECT_TRUE(o.ident & IDENT_STOREB);
    }
    EXPECT_EQ(athelas, 6);
}

TEST_F(line_one_bree, the_horseman_is_refused_below_level_thirty_and_told_in_the_dump) {
    enter(QUEST_NAZGUL, QUEST_STATUS_UNTAKEN);
    // Tests the two sides of the limit: 29 is refused and 30 is not. A true result from the hook
    // is what refuses the quest, and the callback is registered even while the quest is untaken.
    for (const auto& [level, refused] : {std::pair{29, true}, std::pair{30, false}}) {
        SCOPED_TRACE(level);
        player->lev = s16(level);
        EXPECT_EQ(process_hooks(HOOK_INIT_QUEST, "(d)", QUEST_NAZGUL), refused);
        EXPECT_FALSE(process_hooks(HOOK_INIT_QUEST, "(d)", QUEST_TROLL)) << "another quest is never refused";
    }
    for (const auto& [status, line] :
         {std::pair{QUEST_STATUS_TAKEN, ""},
          std::pair{QUEST_STATUS_COMPLETED, "\n You saved Bree from a dreadful Nazgul."},
          std::pair{QUEST_STATUS_FINISHED, "\n You saved Bree from a dreadful Nazgul."}}) {
        SCOPED_TRACE(status);
        // The status is changed without running init again, so the dump callback has to read it at
        // the moment it prints. Taken gives no text at all, completed and finished give the same
        // line.
        quests[QUEST_NAZGUL].status = s16(status);
        EXPECT_EQ(dump_text(), line);
    }
}

} // namespace
