// Random quests: the depths they are spread over, the races drawn for them, and the callbacks that play
// them on a level (the band, the kill count, the feeling and the dump line).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "cave/dungeon_flags.h"
#include "cave/level_state.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "game/random_quest_levels.h"
#include "game/random_quests.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "player/player_type.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"
#include "script/script_ui_helpers.h"
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_fill.h"
#include "cave/room_plan.h"
#include "gamedata/file_paths.h"
#include "support/temp_dir.h"

namespace {

// Three races a level from 1 to 99 (every other one unique, none barred from a quest) behind three
// town races; a quest table of the built-in records and no random quest drawn yet.
struct random_quests_world : testing::Test {
    monster_fixture world{40};
    // The size comes from a constant declared further down, which is allowed because member
    // initializers see the whole class.
    std::vector<monster_race> races = std::vector<monster_race>(QUEST_RACES);
    std::vector<byte> allowed = std::vector<byte>(QUEST_RACES);
    std::vector<quest_type> quests{builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT};
    // Taken at construction, before SetUp points the globals at this fixture's tables, so TearDown
    // can put the old ones back.
    struct {
        quest_type* quests;
        s16 count;
        monster_race* races;
        u16 race_count;
        byte* allowed;
    } kept{quest_aux, max_q_idx, r_info, max_r_idx, m_allow_special};
    // The unused race 0, three town races and 3 x 99 dungeon races make 301.
    static constexpr int QUEST_RACES = 301;

    void SetUp() override {
        quest_aux = quests.data();
        max_q_idx = QUEST_BUILTIN_COUNT;
        r_info = races.data();
        max_r_idx = QUEST_RACES;
        m_allow_special = allowed.data();
        make_quest_races();
        // The random quests live in a global array, not in a table the fixture owns, so they are
        // cleared here and again in TearDown to keep one test's quests out of another.
        std::fill(std::begin(random_quests), std::end(random_quests), random_quest_type{});
        // Every test begins its draws from the same index and value, whatever ran before it.
        rand_state_table.index = 0;
        Rand_value = 4242;
    }
    void TearDown() override {
        clear_hook_lists();
        quest_aux = kept.quests, max_q_idx = kept.count;
        r_info = kept.races, max_r_idx = kept.race_count, m_allow_special = kept.allowed;
        monster_fixture::rebuild_allocation();
        std::fill(std::begin(random_quests), std::end(random_quests), random_quest_type{});
    }
    // Rewrites every race from nothing, as drawing quests changes the table: a unique that is used
    // has its max_num set to -1. A test that draws more than once calls this in between to make
    // the uniques available again.
    void make_quest_races() {
        for (int i = 1; i < QUEST_RACES; i++) {
            monster_race& r = races[size_t(i)];
            r = monster_race{};
            // Races 4 to 6 get level 1, race 40 gets 39 / 3 = 13, and race 300 gets 299 / 3 = 99.
            r.level = byte(i <= 3 ? 0 : (i - 1) / 3);
            r.rarity = 1;
            r.name = 1; // any name: a race without one is never placed
            // Odd numbers past the town races are unique, so a level has one or two uniques: race
            // 5 on level 1, races 7 and 9 on level 2.
            r.flags1 = (i > 3 && i % 2) ? RF1_UNIQUE : 0;
            r.max_num = (r.flags1 & RF1_UNIQUE) ? 1 : 100;
            r.flags8 = RF8_DUNGEON | RF8_WILD_TOO;
        }
        monster_fixture::rebuild_allocation();
    }
};

TEST_F(random_quests_world, quests_are_spread_evenly_over_the_depths) {
    struct spread {
        int count;
        std::set<int> depths;
    };
    std::set<int> all;
    for (int d = 1; d <= 98; d++)
        all.insert(d);
    // One quest falls at mid-range, two fall 49 levels apart, and 98 fill each depth from 1 to 98.
    for (const spread& c : {spread{1, {50}}, spread{2, {25, 74}}, spread{98, all}}) {
        SCOPED_TRACE(c.count);
        std::fill(std::begin(random_quests), std::end(random_quests), random_quest_type{});
        make_quest_races();
        make_random_quests(c.count);
        std::set<int> got;
        // A nonzero type marks a depth that has a quest. The scan covers the whole array, so a
        // quest put at depth 0 or below 98 would make the sets differ.
        for (int d = 0; d < MAX_RANDOM_QUEST; d++)
            if (random_quests[d].type) got.insert(d);
        EXPECT_EQ(got, c.depths);
        EXPECT_EQ(quest_aux[QUEST_RANDOM].status, QUEST_STATUS_TAKEN);
    }
}

TEST_F(random_quests_world, uniques_guard_only_type_one_and_are_never_used_twice) {
    make_random_quests(98);
    std::set<int> uniques;
    int type_one = 0;
    for (int d = 1; d <= 98; d++) {
        const random_quest_type& q = random_quests[d];
        SCOPED_TRACE(d);
        ASSERT_NE(q.type, 0);
        const monster_race& r = r_info[q.r_idx];
        EXPECT_EQ(bool(r.flags1 & RF1_UNIQUE), q.type == 1);
        // A guardian is deeper than its quest, but the demand stops growing at 49: depth 10 needs
        // level 11 or more, while depth 98 is content with level 50.
        EXPECT_GT(r.level, std::min(d, 49));
        if (q.type != 1) continue;
        type_one++;
        // The races were made with a max_num of 1 for uniques, so -1 is the mark left by the draw
        // on a unique it has reserved.
        EXPECT_EQ(r.max_num, -1);
        EXPECT_TRUE(uniques.insert(q.r_idx).second) << "unique " << q.r_idx << " used twice";
    }
    // If no quest had type 1, the checks on reserved and repeated uniques would never have run.
    EXPECT_GT(type_one, 0);
}

// The depth step divided by the count: no quests asked for must not divide by zero.
TEST_F(random_quests_world, no_race_or_no_count_gives_no_quest) {
    make_random_quests(0);
    EXPECT_EQ(quest_aux[QUEST_RANDOM].status, QUEST_STATUS_UNTAKEN);
    // With every race flagged as a pet none can be chosen, so the ten draws must give up and leave
    // all depths empty.
    for (int i = 1; i < max_r_idx; i++)
        r_info[i].flags7 |= RF7_PET;
    make_random_quests(10);
    for (const random_quest_type& q : random_quests)
        EXPECT_EQ(q.type, 0);
}

// A new character's draw forgets the last character's quests and leaves the race filters as they were.
TEST_F(random_quests_world, a_new_character_starts_from_cleared_depths) {
    // A single quest is drawn at depth 50, as the spread test shows, so this leftover at 97 can
    // disappear only by being cleared.
    random_quests[97] = {.type = 5, .r_idx = 40, .done = 1};
    // A filter of the test's own, so that the comparison after the draw can tell whether the same
    // pointer was put back.
    race_filter before = [](int) { return true; };
    mon_num_filter = before;
    random_quests_start(1);
    EXPECT_EQ(random_quests[97].type, 0);
    EXPECT_EQ(random_quests[97].done, 0);
    EXPECT_NE(random_quests[50].type, 0);
    EXPECT_EQ(mon_num_filter, before);
    mon_num_filter = nullptr;
}

TEST_F(random_quests_world, a_new_character_takes_dol_guldur_and_each_givers_first_quest) {
    quest_plots_start();
    const s16 lines[QUEST_PLOT_LINES] = {1, 4, 22, 0, 23, 24, 25};
    for (int p = 0; p < QUEST_PLOT_LINES; p++) {
        SCOPED_TRACE(p);
        EXPECT_EQ(quest_plots[p], lines[p]);
        if (lines[p]) {
            EXPECT_EQ(quest_aux[lines[p]].status, p ? QUEST_STATUS_UNTAKEN : QUEST_STATUS_TAKEN);
        }
    }
    // TearDown does not touch the plot lines, so they are emptied here.
    std::fill(std::begin(quest_plots), std::end(quest_plots), 0);
}

// Counts the live registrations of one name for an event. Entries marked dead can still be linked
// in the list, so they are passed over.
int hooks_named(int event, const char* name) {
    int n = 0;
    for (hook_entry_type* e = hook_lists[event]; e; e = e->next)
        n += !e->dead && !std::strcmp(e->name, name);
    return n;
}

// A callback registered twice would run twice for one event, and each kill would then count as
// two.
TEST_F(random_quests_world, running_the_init_again_registers_each_callback_once) {
    quest_random_init(QUEST_RANDOM);
    quest_random_init(QUEST_RANDOM);
    struct registration {
        int event;
        const char* name;
    };
    for (const registration& r : {registration{HOOK_MONSTER_DEATH, "rand_death"},
                                  {HOOK_NEW_LEVEL, "rand_new_lvl"},
                                  {HOOK_LEVEL_REGEN, "rand_regen_lvl"},
                                  {HOOK_LEVEL_END_GEN, "rand_gen_hero"},
                                  {HOOK_BUILD_ROOM1, "rand_gen"},
                                  {HOOK_FEELING, "rand_feel"},
                                  {HOOK_CHAR_DUMP, "rand_dump"}}) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(hooks_named(r.event, r.name), 1);
    }
}

// A principal level at depth 5 whose quest is `type` monsters of race 40 (level 13, not unique), the
// callbacks registered.
struct random_quest_level : random_quests_world {
    // An even number, so make_quest_races leaves the race non-unique with a max_num of 100, which
    // allows a band of 20.
    static constexpr int BAND = 40;
    void SetUp() override {
        // The base goes first, because it installs the quest table that quest_random_init then
        // works with. TearDown undoes things in the opposite order.
        random_quests_world::SetUp();
        world.floor(0, 0, cur_hgt - 1, cur_wid - 1);
        world.cave.set_flags(FEAT_FLOOR, FF1_FLOOR);
        level_flags1 = DF1_PRINCIPAL;
        dun_level = 5;
        player->inside_quest = 0;
        quest_random_init(QUEST_RANDOM);
        shown_start();
    }
    void TearDown() override {
        shown_stop();
        random_quests_world::TearDown();
    }
    // Counts the monsters that have both the band's race and the quest mark, so an ordinary
    // monster of race 40 is not taken for one of the band.
    static int band_count() {
        int n = 0;
        for (int i = 1; i < m_max; i++)
            n += m_list[i].r_idx == BAND && (m_list[i].mflag & MFLAG_QUEST);
        return n;
    }
};

TEST_F(random_quest_level, the_sword_band_is_placed_whole_or_as_far_as_room_allows) {
    // For this kind of quest the type is also the size of the band, hence the 20 expected below.
    random_quests[5] = {.type = 20, .r_idx = BAND, .done = 0};
    process_hooks(HOOK_LEVEL_END_GEN, "()");
    EXPECT_EQ(band_count(), 20);
    clear_m_list();
    // A level of rock but for one row: the band's grid draws end instead of looping for ever, leaving
    // no more monsters than the row holds.
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            cave_set_feat(y, x, y == 1 && x > 0 && x < 9 ? FEAT_FLOOR : FEAT_WALL_SOLID);
    process_hooks(HOOK_LEVEL_END_GEN, "()");
    // The open row is columns 1 to 8. The grids are drawn at random, so the exact number is left
    // open between 1 and 8.
    EXPECT_GT(band_count(), 0);
    EXPECT_LE(band_count(), 8);
    clear_m_list();
    // Closing the last row leaves nowhere to stand, and placement must still come to an end.
    for (int x = 1; x < 9; x++)
        cave_set_feat(1, x, FEAT_WALL_SOLID);
    process_hooks(HOOK_LEVEL_END_GEN, "()");
    EXPECT_EQ(band_count(), 0);
}

TEST_F(random_quest_level, only_the_marked_band_counts_and_a_new_level_resets_the_count) {
    random_quests[5] = {.type = 5, .r_idx = BAND, .done = 0};
    // Same race as the band but without the quest mark, so its death must leave the count at 0.
    const s16 stray = world.add(BAND, 2, 2);
    std::vector<s16> band;
    for (int i = 0; i < 5; i++) {
        band.push_back(world.add(BAND, 4, 4 + i));
        m_list[band.back()].mflag |= MFLAG_QUEST;
    }
    process_hooks(HOOK_MONSTER_DEATH, "(d)", stray);
    process_hooks(HOOK_MONSTER_DEATH, "(d)", band[0]);
    process_hooks(HOOK_MONSTER_DEATH, "(d)", band[1]);
    EXPECT_EQ(quest_aux[QUEST_RANDOM].data[0], 2);
    process_hooks(HOOK_NEW_LEVEL, "(d)", 0);
    EXPECT_EQ(quest_aux[QUEST_RANDOM].data[0], 0);
    // None of the band was deleted, so the same five indexes can be announced again. Counting anew
    // from 0, they reach the five that the quest asks for.
    for (s16 m : band)
        process_hooks(HOOK_MONSTER_DEATH, "(d)", m);
    // No captive is left on this level: the thanks are given, the quest stays open.
    const std::vector<std::string> said = shown();
    EXPECT_NE(std::find(said.begin(), said.end(), "O Great And Noble Hero, you saved me!"), said.end());
    EXPECT_EQ(random_quests[5].type, 5);
    EXPECT_EQ(random_quests[5].done, 0);
}

// The captive's room from "qrand5.map": walled, its grids a vault, one guard on each marker, built once
// per level; a map file that cannot be read builds nothing, so the generator makes an ordinary room.
TEST_F(random_quest_level, the_captive_room_is_built_once_from_its_map) {
    temp_dir edit;
    // The file name carries the quest's type, so type 5 reads this one and type 6 finds none. The
    // two X grids are where the two guards are expected.
    edit.write("qrand5.map", "F:.:1:8\nF:X:172:8\nD:.....\nD:.X.X.\nD:.....\n");
    char* kept_edit = OSTVALE_DIR_EDIT;
    std::string folder = edit.path;
    OSTVALE_DIR_EDIT = folder.data();
    feat_wall_outer = FEAT_WALL_OUTER;
    world.cave.set_flags(FEAT_MARKER, FF1_FLOOR); // as the module's marker is
    // The room callbacks are run between this call and room_plan_end, as part of one level's plan.
    room_plan_begin();
    random_quests[5] = {.type = 6, .r_idx = BAND, .done = 0};
    EXPECT_FALSE(process_hooks(HOOK_BUILD_ROOM1, "(d,d)", 1, 1)) << "no qrand6.map";
    random_quests[5].type = 5;
    EXPECT_TRUE(process_hooks(HOOK_BUILD_ROOM1, "(d,d)", 1, 1));
    EXPECT_EQ(band_count(), 2);
    // This entry records that the room is built, and the second request below is refused on the
    // same level.
    EXPECT_EQ(quest_aux[QUEST_RANDOM].data[1], 1);
    EXPECT_GE(level_rating, 10) << "the room adds 10 beside what its deep guards add";
    EXPECT_FALSE(process_hooks(HOOK_BUILD_ROOM1, "(d,d)", 1, 3)) << "one room a level";
    int walls = 0, vault = 0;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            walls += cave_grid[y][x].feat == FEAT_WALL_OUTER;
            vault += (cave_grid[y][x].info & CAVE_ICKY) != 0;
        }
    // The map is 5 wide and 3 high, so its wall is a ring 7 by 5: two rows of 7 and two sides of
    // 3, or 20 grids. The vault count is the 5 x 3 inside only.
    EXPECT_EQ(walls, 2 * 7 + 2 * 3);
    EXPECT_EQ(vault, 15);
    room_plan_end();
    // The base TearDown does not restore this path, and the folder string it points into ends with
    // the test.
    OSTVALE_DIR_EDIT = kept_edit;
}

TEST_F(random_quest_level, callbacks_act_only_on_a_principal_quest_level) {
    random_quests[5] = {.type = 20, .r_idx = BAND, .done = 0};
    struct place {
        u32 flags;
        int depth, inside;
        const char* why;
    };
    // Each row spoils one condition of the level made in SetUp. Depth 6 fails because only depth 5
    // was given a quest. On a level that met them all, the same call would place 20 monsters.
    for (const place& p :
         {place{0, 5, 0, "not principal"}, place{DF1_PRINCIPAL, 0, 0, "the surface"},
          place{DF1_PRINCIPAL, 5, 4, "inside a quest"}, place{DF1_PRINCIPAL, 6, 0, "no quest"}}) {
        SCOPED_TRACE(p.why);
        level_flags1 = p.flags, dun_level = s16(p.depth), player->inside_quest = s16(p.inside);
        process_hooks(HOOK_LEVEL_END_GEN, "()");
        EXPECT_EQ(band_count(), 0);
    }
}

TEST_F(random_quest_level, the_feeling_names_the_band_and_the_dump_counts_every_kind) {
    random_quests[5] = {.type = 20, .r_idx = BAND, .done = 0};
    process_hooks(HOOK_FEELING, "(d)", 0);
    const std::vector<std::string> said = shown();
    ASSERT_GE(said.size(), 2U);
    EXPECT_EQ(said[0], "A strange man wrapped in a dark cloak steps out of the shadows:");
    struct dump {
        int done;
        const char* line;
    };
    for (const dump& d : {dump{0, "\n You saved no princesses."}, dump{1, "\n You saved one princess."},
                          dump{3, "\n You saved 3 princesses."}}) {
        SCOPED_TRACE(d.done);
        // Marks the first d.done entries, so for 3 it is entries 0, 1 and 2. The later ones are
        // reset to 0, and nothing carries over from the previous round.
        for (int i = 0; i < MAX_RANDOM_QUEST; i++)
            random_quests[i].done = i < d.done;
        FILE* f = std::tmpfile();
        // The dump callback writes to this global file. It is set back to null before the file is
        // closed, so that nothing can print to a closed stream.
        print_hook_file = f;
        process_hooks(HOOK_CHAR_DUMP, "()");
        print_hook_file = nullptr;
        // The stream was just written, so it must be repositioned before it can be read.
        std::rewind(f);
        char text[128] = "";
        // The number of bytes read is the index of the terminator, and reading one byte less than
        // the buffer keeps room for it.
        text[std::fread(text, 1, sizeof text - 1, f)] = '\0';
        std::fclose(f);
        EXPECT_EQ(std::string(text), d.line);
    }
}

} // namespace
