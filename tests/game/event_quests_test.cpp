// The event quests of plot line 3 on a fixture world: Lost Hobbit, The Broken Sword and Mushroom
// supplies, each started by its own event and ended where it ends, with the module's data checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/line_of_sight.h"
#include "cave/wilderness.h"
#include "foundation/command_reader.h"
#include "foundation/game_time.h"
#include "foundation/hooks.h"
#include "foundation/repeat_buffer.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "game/hobbit_quest.h"
#include "game/narsil_quest.h"
#include "game/quest_inits.h"
#include "game/quest_records.h"
#include "game/shroom_quest.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_place.h"
#include "monsters/monster_type.h"
#include "objects/consumable_svals.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/pack.h"
#include "player/commands.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "script/script_ui_helpers.h"
#include "support/headless_session.h"
#include "support/key_script.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Races 1 to 6 under the quests' names; kinds for every object the quests look up; artifacts up to
// Narsil with Anduril, the sling and Narsil named; dungeon type 18; store 14; town 1 and an overworld
// holding Farmer Maggot's field.
const char* const race_names[] = {
    "Melinda Proudfoot",         "Merton Proudfoot, the lost hobbit", "Farmer Maggot",
    "Grip, Farmer Maggot's dog", "Wolf, Farmer Maggot's dog",         "Fang, Farmer Maggot's dog"};
// Numbering starts at 1 so that race 0 stays an unused, nameless entry, and RACES comes out as 7,
// the size the race table needs to hold indexes 0 to 6. A race's name is race_names[index - 1], so
// the two lists must keep the same order.
enum { MELINDA = 1, MERTON, MAGGOT, GRIP, WOLF, FANG, RACES };

// Kind 0 is left empty, because a k_idx of 0 marks an unused object slot in the loops below.
// K_FOOD has to stay last: the food kinds run on from it.
enum { K_ROD = 1, K_RECALL, K_SLING, K_LONG_SWORD, K_BROKEN_SWORD, K_FOOD };
constexpr int FOOD_KINDS = 18; // svals 1 to 18, the cure of serious wounds among them
// 6 + 18 = 24 entries, so the foods fill indexes 6 to 23 and kind K_FOOD + i has sval 1 + i.
constexpr int KINDS = K_FOOD + FOOD_KINDS;

// Builds a small module in vectors and points the game's global tables at them for the length of
// one test. The tests then drive the quests by running the hook events themselves, and read the
// outcome from the quest records, the monster and object lists, the inventory and the shown
// messages.
struct event_quests : testing::Test {
    monster_fixture world{60};
    std::vector<monster_race> races = std::vector<monster_race>(RACES);
    std::vector<object_kind> kinds = std::vector<object_kind>(KINDS);
    std::vector<artifact_type> artifacts = std::vector<artifact_type>(ART_NARSIL + 1);
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(DUNGEON_HOBBIT_MAZE + 1);
    // A copy of the built-in records, so the status, data words and init pointers a test writes go
    // away with the fixture.
    std::vector<quest_type> quests{builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT};
    std::vector<town_type> towns = std::vector<town_type>(2);
    // Names are kept as offsets into one character block. The leading NUL makes offset 0 the empty
    // name, which is how an entry the module does not have is represented, and offset 1 in the
    // second block is "Thing".
    std::string names = std::string(1, '\0'), thing = std::string(1, '\0') + "Thing";
    // The globals as they stood when the fixture was built, before SetUp replaces them. The
    // initialiser is positional, so its order must follow the fields; TearDown writes the values
    // back.
    struct {
        quest_type* quests;
        s16 count;
        monster_race* races;
        u16 race_count;
        char *race_names, *kind_names, *artifact_names;
        u16 towns, stores, wild_x, wild_y;
        town_type* town_info;
        s32 turn;
    } kept{quest_aux, max_q_idx,  r_info,     max_r_idx,  r_name,    k_name, a_name,
           max_towns, max_st_idx, max_wild_x, max_wild_y, town_info, turn};

    // The tables are filled first and the globals pointed at them afterwards, then the level, the
    // quest inits, the clock and the player are set. The message record is started last, so it
    // begins with the test's own events.
    void SetUp() override {
        quest_aux = quests.data(), max_q_idx = QUEST_BUILTIN_COUNT;
        for (int i = 1; i < RACES; i++) {
            // The offset is taken before the name is appended, so it points at the name's first
            // letter. Race 1 gets offset 1; its 17 letters and their NUL then put race 2 at offset
            // 19.
            races[size_t(i)].name = u32(names.size());
            names += race_names[i - 1];
            names += '\0';
            // One of this unique may be alive. Setting max_num to 0 is how the tests below mark a
            // unique as dead.
            races[size_t(i)].max_num = 1;
            races[size_t(i)].flags1 = RF1_UNIQUE;
            // Every bit is set, so a test for any flag of this word succeeds for these races.
            races[size_t(i)].flags8 = 0xFFFFFFFFu;
            races[size_t(i)].rarity = 1;
        }
        // The pointer is read only after the last append, since a growing string may move its
        // buffer.
        r_info = races.data(), max_r_idx = RACES, r_name = names.data();
        // The allocation tables are made from the race list, so they are rebuilt once r_info
        // points at the new races, and again in TearDown once the old ones are back.
        monster_fixture::rebuild_allocation();
        set_kinds();
        for (artifact_type& a : artifacts)
            a.power = -1, a.set = -1;
        // Offset 1 gives these three a name. The other artifacts keep name 0 and so count as
        // entries the module lacks.
        for (int a : {ART_ANDURIL, ART_MAGGOT_SLING, ART_NARSIL})
            artifacts[size_t(a)].name = 1;
        a_info = artifacts.data(), max_a_idx = u16(artifacts.size()), a_name = thing.data();
        d_info = dungeons.data(), max_d_idx = u16(dungeons.size());
        town_info = towns.data(), max_towns = 2;
        // The limits are exclusive: one past the store's number, and likewise one past the field's
        // row and column, is the smallest value that still includes them. The last test but one
        // lowers such limits by one to take the entry away.
        max_st_idx = STORE_ARAGORN + 1;
        max_wild_y = MAGGOT_FIELD_Y + 1, max_wild_x = MAGGOT_FIELD_X + 1;
        world.floor(0, 0, cur_hgt - 1, cur_wid - 1);
        world.cave.set_flags(FEAT_FLOOR, FF1_FLOOR);
        world.cave.set_flags(FEAT_PERM_SOLID, FF1_NO_VISION | FF1_PERMANENT);
        world.cave.set_flags(FEAT_MUSHROOM_FIELD, FF1_FLOOR);
        // The inits are put into the copied records here, because init() below calls through that
        // pointer.
        for (int q : {QUEST_HOBBIT, QUEST_NARSIL, QUEST_SHROOM})
            quests[size_t(q)].init = builtin_quest_init(q);
        // The Lost Hobbit's init stores the current turn as its starting point, so the tests count
        // Melinda's day from 1000.
        turn = 1000;
        player->py = 2, player->px = 2;
        shown_start();
    }
    // Hooks are cleared and the globals put back while the fixture's vectors still exist; the
    // members are destroyed after this, and nothing global may point into them by then.
    void TearDown() override {
        shown_stop();
        clear_hook_lists();
        quest_aux = kept.quests, max_q_idx = kept.count;
        r_info = kept.races, max_r_idx = kept.race_count, r_name = kept.race_names;
        k_name = kept.kind_names, a_name = kept.artifact_names;
        max_towns = kept.towns, max_st_idx = kept.stores, town_info = kept.town_info;
        max_wild_x = kept.wild_x, max_wild_y = kept.wild_y;
        turn = kept.turn;
        monster_fixture::rebuild_allocation();
    }
    // Resets the kind before filling it, so fields not named here are zero. Name offset 1 makes it
    // "Thing", a kind that exists as far as the name check goes.
    void set_kind(int k, int tval, int sval) {
        kinds[size_t(k)] = object_kind{};
        kinds[size_t(k)].name = 1;
        kinds[size_t(k)].tval = byte(tval), kinds[size_t(k)].sval = byte(sval);
        kinds[size_t(k)].weight = 10;
        kinds[size_t(k)].power = -1;
    }
    // Fills the kinds in the order of the enum above, then publishes the table. The broken sword
    // is a TV_SWORD like the long sword and is told apart by its sval.
    void set_kinds() {
        set_kind(K_ROD, TV_ROD, SV_ROD_RECALL);
        set_kind(K_RECALL, TV_SCROLL, SV_SCROLL_WORD_OF_RECALL);
        set_kind(K_SLING, TV_BOW, SV_SLING);
        set_kind(K_LONG_SWORD, TV_SWORD, SV_LONG_SWORD);
        set_kind(K_BROKEN_SWORD, TV_SWORD, 30);
        for (int i = 0; i < FOOD_KINDS; i++)
            set_kind(K_FOOD + i, TV_FOOD, 1 + i);
        kinds[K_ROD].chance[0] = 1; // the allocation tables want one kind made on the surface
        k_info = kinds.data(), max_k_idx = KINDS, k_name = thing.data();
    }
    quest_type& quest(int q) { return quests[size_t(q)]; }
    // The status is written before the init runs, because the init picks the hooks to register
    // from it. Calling it again, as several tests do, repeats what a load does at that status.
    void init(int q, s16 status) {
        quest(q).status = status;
        quest(q).init(q);
    }
    // The town view of Bree at the given turn, with the player walled off from the middle of it.
    void in_bree(s32 at_turn) {
        turn = at_turn;
        // Town 1 on the surface with the overview map off is the state in which the town hooks may
        // place somebody.
        player->town_num = 1, player->wild_mode = 0, dun_level = 0;
        player->wilderness_y = 5, player->wilderness_x = 5;
        // The wall is a full column 12 west of the middle and the player stands 8 columns beyond
        // it. The town draw stays within 10 of the middle, so whatever grid it picks lies on the
        // far side, out of the player's sight.
        for (int y = 0; y < cur_hgt; y++)
            cave_set_feat(y, cur_wid / 2 - 12, FEAT_PERM_SOLID);
        player->py = s16(cur_hgt / 2), player->px = s16(cur_wid / 2 - 20);
    }
    // Gives the list indexes of the monsters of one race, in list order. Slot 0 is not a monster,
    // and a free slot has race 0, so it does not match a race from 1 up.
    static std::vector<s16> live(int r_idx) {
        std::vector<s16> found;
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx == r_idx) found.push_back(s16(i));
        return found;
    }
    static void clear_monsters() {
        for (int i = 1; i < m_max; i++)
            if (m_list[i].r_idx) delete_monster_idx(i);
    }
    // Writes an object of the kind straight into the inventory slot, replacing what was there and
    // bypassing inven_carry. Callers set name1, number or pval2 through the returned pointer,
    // after object_prep has filled the object in.
    static object_type* carry(int slot, int k_idx) {
        object_type* o = &player->inventory_real[slot];
        object_prep(o, k_idx);
        return o;
    }
    // An entry flagged dead can still be linked in the list, so it is passed over and counts as
    // removed. The names are compared as text, not as pointers.
    static bool registered(int event, const char* name) {
        for (hook_entry_type* e = hook_lists[event]; e; e = e->next)
            if (!e->dead && name == std::string(e->name)) return true;
        return false;
    }
    // Adds up the numbers in the stacks, not the slots used. The loop ends before INVEN_PACK, so
    // worn and wielded items are left out.
    static int pack_count(int tval, int sval) {
        int n = 0;
        for (int i = 0; i < INVEN_PACK; i++) {
            const object_type& o = player->inventory_real[i];
            if (o.k_idx && o.tval == tval && o.sval == sval) n += o.number;
        }
        return n;
    }
    // Looks for the whole line, exactly as shown, anywhere in the record; used where later
    // messages follow the one wanted.
    bool saw(const std::string& line) const {
        for (const std::string& s : shown())
            if (s == line) return true;
        return false;
    }
};

// ---------------------------------------------------------------------------------------------
// Registration and dumps

struct registration_case {
    int quest;
    s16 status;
    // Pairs of event and hook name. A set makes the order of registration irrelevant.
    std::set<std::pair<int, std::string>> hooks;
};

TEST_F(event_quests, each_init_registers_what_its_status_needs_once) {
    const registration_case cases[] = {
        {.quest = QUEST_HOBBIT,
         .status = QUEST_STATUS_UNTAKEN,
         .hooks = {{HOOK_MON_SPEAK, "hobbit_speak"},
                   {HOOK_WILD_GEN, "hobbit_town_gen"},
                   {HOOK_CHAT, "hobbit_chat"},
                   {HOOK_CHAR_DUMP, "hobbit_dump"}}},
        {.quest = QUEST_HOBBIT,
         .status = QUEST_STATUS_COMPLETED,
         .hooks = {{HOOK_GIVE, "hobbit_give"},
                   {HOOK_GEN_LEVEL, "hobbit_gen"},
                   {HOOK_MON_SPEAK, "hobbit_speak"},
                   {HOOK_WILD_GEN, "hobbit_town_gen"},
                   {HOOK_CHAT, "hobbit_chat"},
                   {HOOK_CHAR_DUMP, "hobbit_dump"}}},
        {.quest = QUEST_HOBBIT, .status = QUEST_STATUS_FINISHED, .hooks = {{HOOK_CHAR_DUMP, "hobbit_dump"}}},
        {.quest = QUEST_NARSIL,
         .status = QUEST_STATUS_UNTAKEN,
         .hooks = {{HOOK_IDENTIFY, "narsil_id"}, {HOOK_CHAR_DUMP, "narsil_dump"}}},
        {.quest = QUEST_NARSIL,
         .status = QUEST_STATUS_TAKEN,
         .hooks = {{HOOK_MOVE, "narsil_move"}, {HOOK_CHAR_DUMP, "narsil_dump"}}},
        {.quest = QUEST_NARSIL, .status = QUEST_STATUS_FINISHED, .hooks = {{HOOK_CHAR_DUMP, "narsil_dump"}}},
        {.quest = QUEST_SHROOM,
         .status = QUEST_STATUS_UNTAKEN,
         .hooks = {{HOOK_MON_SPEAK, "shroom_speak"},
                   {HOOK_WILD_GEN, "shroom_town_gen"},
                   {HOOK_CHAT, "shroom_chat"}}},
        {.quest = QUEST_SHROOM,
         .status = QUEST_STATUS_TAKEN,
         .hooks = {{HOOK_MONSTER_DEATH, "shroom_death"},
                   {HOOK_GIVE, "shroom_give"},
                   {HOOK_MON_SPEAK, "shroom_speak"},
                   {HOOK_WILD_GEN, "shroom_town_gen"},
                   {HOOK_CHAT, "shroom_chat"}}},
        {.quest = QUEST_SHROOM, .status = QUEST_STATUS_FAILED_DONE, .hooks = {}},
    };
    // Each case starts from empty hook lists and runs its init twice, then compares all the lists
    // with the table. The equality fails on a hook too many as well as on one that is lacking.
    for (const registration_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quest) + " at status " + std::to_string(c.status));
        clear_hook_lists();
        init(c.quest, c.status);
        init(c.quest, c.status);
        std::set<std::pair<int, std::string>> found;
        for (int event = 0; event < MAX_HOOKS; event++)
            for (hook_entry_type* e = hook_lists[event]; e; e = e->next) {
                // insert reports false in second when the pair is already in the set, which
                // happens if the repeated init added the hook again.
                EXPECT_TRUE(found.insert({event, e->name}).second) << e->name << " registered twice";
            }
        EXPECT_EQ(found, c.hooks);
    }
}

// For the Lost Hobbit, data[0] is Merton's level and data[1] the turn of the first init. For the
// mushrooms, data[0] counts those handed in and data[1] those asked for.
TEST_F(event_quests, the_data_words_are_filled_once) {
    init(QUEST_HOBBIT, QUEST_STATUS_UNTAKEN);
    init(QUEST_SHROOM, QUEST_STATUS_UNTAKEN);
    const s32 level = quest(QUEST_HOBBIT).data[0], asked = quest(QUEST_SHROOM).data[1];
    EXPECT_GE(level, 26);
    EXPECT_LE(level, 34);
    EXPECT_EQ(quest(QUEST_HOBBIT).data[1], 1000) << "the turn of the first init";
    EXPECT_GE(asked, 7);
    EXPECT_LE(asked, 14);
    // The clock and the count are moved between the inits, so that a second init overwriting
    // either word would show. The turn must still read 1000, not 9000.
    turn = 9000;
    quest(QUEST_SHROOM).data[0] = 3;
    init(QUEST_HOBBIT, QUEST_STATUS_TAKEN);
    init(QUEST_SHROOM, QUEST_STATUS_TAKEN);
    EXPECT_EQ(quest(QUEST_HOBBIT).data[0], level);
    EXPECT_EQ(quest(QUEST_HOBBIT).data[1], 1000);
    EXPECT_EQ(quest(QUEST_SHROOM).data[0], 3) << "a load keeps the mushrooms handed in";
    EXPECT_EQ(quest(QUEST_SHROOM).data[1], asked);
}

TEST_F(event_quests, wizard_mode_notes_the_drawn_words) {
    // The flag is up just for the two inits. The whole record is compared below, so the notes must
    // come in init order with nothing else around them.
    wizard = true;
    init(QUEST_HOBBIT, QUEST_STATUS_UNTAKEN);
    init(QUEST_SHROOM, QUEST_STATUS_UNTAKEN);
    wizard = false;
    EXPECT_EQ(shown(),
              (std::vector<std::string>{"Hobbit level " + std::to_string(quest(QUEST_HOBBIT).data[0]),
                                        "Shrooms number " + std::to_string(quest(QUEST_SHROOM).data[1])}));
}

struct dump_case {
    int quest;
    s16 status;
    // The complete text the dump hook writes; an empty string means it writes nothing.
    const char* line;
};

TEST_F(event_quests, the_dump_lines_follow_the_status) {
    const dump_case cases[] = {
        {.quest = QUEST_HOBBIT, .status = QUEST_STATUS_TAKEN, .line = ""},
        {.quest = QUEST_HOBBIT,
         .status = QUEST_STATUS_COMPLETED,
         .line = "\n You saved a young hobbit from an horrible fate."},
        {.quest = QUEST_HOBBIT,
         .status = QUEST_STATUS_FINISHED,
         .line = "\n You saved a young hobbit from an horrible fate."},
        {.quest = QUEST_NARSIL, .status = QUEST_STATUS_TAKEN, .line = ""},
        {.quest = QUEST_NARSIL,
         .status = QUEST_STATUS_FINISHED,
         .line = "\n The sword that was broken is now reforged."},
    };
    for (const dump_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quest) + " at status " + std::to_string(c.status));
        // Without this the Lost Hobbit's dump hook from an earlier case would still be listed
        // during the Narsil cases, and its line would be read along with theirs.
        clear_hook_lists();
        init(c.quest, c.status);
        FILE* before = print_hook_file;
        // The dump hooks write to the global print_hook_file, so a temporary file takes its place
        // for the walk and the old pointer goes back afterwards.
        print_hook_file = std::tmpfile();
        process_hooks(HOOK_CHAR_DUMP, "()");
        // Going back to the start is also what C requires between writing to a stream and reading
        // from it.
        std::rewind(print_hook_file);
        char text[200] = "";
        // One byte less than the buffer, 199 at most, is read. The text is built from the returned
        // count, so it does not rely on a terminator.
        const size_t n = std::fread(text, 1, sizeof text - 1, print_hook_file);
        std::fclose(print_hook_file);
        print_hook_file = before;
        EXPECT_EQ(std::string(text, n), c.line);
    }
}

// ---------------------------------------------------------------------------------------------
// Lost Hobbit

TEST_F(event_quests, melinda_comes_to_bree_a_day_after_the_first_init_and_out_of_sight) {
    init(QUEST_HOBBIT, QUEST_STATUS_UNTAKEN);
    // One turn short of a full day after the init at turn 1000; the next call lands exactly on the
    // day, so the boundary itself is covered.
    in_bree(1000 + GAME_TURNS_DAY - 1);
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    EXPECT_TRUE(live(MELINDA).empty()) << "not before a day has passed";

    in_bree(1000 + GAME_TURNS_DAY);
    // Place and turn already allow her here; the argument 1 alone keeps her away, as the same call
    // with 0 shows.
    process_hooks(HOOK_WILD_GEN, "(d)", 1);
    EXPECT_TRUE(live(MELINDA).empty()) << "not on the overview map";
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    ASSERT_EQ(live(MELINDA).size(), 1U);
    const monster_type& m = m_list[live(MELINDA)[0]];
    EXPECT_EQ(m.status, MSTATUS_ENEMY);
    // This depends on the wall in_bree raises between the player and the middle of the town.
    EXPECT_FALSE(los(player->py, player->px, m.fy, m.fx));
    EXPECT_LE(std::abs(m.fy - cur_hgt / 2), 10);
    EXPECT_LE(std::abs(m.fx - cur_wid / 2), 10);

    clear_monsters();
    player->town_num = 2;
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    EXPECT_TRUE(live(MELINDA).empty()) << "only in Bree";
}

// Plays the quest from start to end by its events: the town brings Melinda, her chat takes the
// quest, the maze level brings Merton, the scroll completes it and a second chat pays the reward.
// The stages share the quest record and the hook lists, so their order matters.
TEST_F(event_quests, lost_hobbit_from_melindas_plea_to_her_reward) {
    init(QUEST_HOBBIT, QUEST_STATUS_UNTAKEN);
    in_bree(1000 + GAME_TURNS_DAY);
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    ASSERT_EQ(live(MELINDA).size(), 1U);
    const s16 melinda = live(MELINDA)[0];
    // The string "(d,s)" gives the types of the arguments that follow. A true result means a hook
    // took the event, a false one that none did.
    EXPECT_TRUE(process_hooks(HOOK_MON_SPEAK, "(d,s)", melinda, "Melinda Proudfoot"));
    EXPECT_EQ(shown().back(), "Melinda Proudfoot begs for your help.");
    EXPECT_TRUE(process_hooks(HOOK_CHAT, "(d)", melinda));
    EXPECT_EQ(shown().back(), "maze and never been seen again! Could you find him for me?");
    EXPECT_EQ(quest(QUEST_HOBBIT).status, QUEST_STATUS_TAKEN);
    EXPECT_TRUE(registered(HOOK_GIVE, "hobbit_give"));

    // Merton waits only on his level of the maze.
    clear_monsters();
    player->town_num = 0;
    current_dungeon_idx = DUNGEON_HOBBIT_MAZE;
    // The drawn level lies between 26 and 34, so the one above it, 25 to 33, is still inside the
    // dungeon and differs only in depth.
    dun_level = s16(quest(QUEST_HOBBIT).data[0] - 1);
    process_hooks(HOOK_GEN_LEVEL, "(d)", 0);
    EXPECT_TRUE(live(MERTON).empty());
    dun_level = s16(quest(QUEST_HOBBIT).data[0]);
    process_hooks(HOOK_GEN_LEVEL, "(d)", 0);
    ASSERT_EQ(live(MERTON).size(), 1U);
    const s16 merton = live(MERTON)[0];
    EXPECT_EQ(m_list[merton].status, MSTATUS_FRIEND);

    carry(0, K_ROD);
    EXPECT_FALSE(process_hooks(HOOK_GIVE, "(d,d)", merton, 0)) << "any other item is not wanted";
    // Two scrolls, so the count of 1 checked afterwards shows that a single one was used and the
    // stack was not cleared.
    carry(0, K_RECALL)->number = 2;
    EXPECT_TRUE(process_hooks(HOOK_GIVE, "(d,d)", merton, 0));
    EXPECT_EQ(quest(QUEST_HOBBIT).status, QUEST_STATUS_COMPLETED);
    EXPECT_EQ(shown().back(), "Merton Proudfoot reads the scroll and is recalled to the safety of his home.");
    EXPECT_TRUE(live(MERTON).empty());
    EXPECT_EQ(pack_count(TV_SCROLL, SV_SCROLL_WORD_OF_RECALL), 1);
    EXPECT_FALSE(registered(HOOK_GIVE, "hobbit_give"));
    EXPECT_EQ(process_hooks_restart, 0) << "no restart lingers after a walk that stopped";

    // Back to the surface of another dungeon before the town view is set up. The new turn is still
    // more than a day after the init at 1000, so time does not hold Melinda back.
    current_dungeon_idx = 1, dun_level = 0;
    in_bree(2000 + GAME_TURNS_DAY);
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    ASSERT_EQ(live(MELINDA).size(), 1U);
    EXPECT_TRUE(process_hooks(HOOK_CHAT, "(d)", live(MELINDA)[0]));
    EXPECT_EQ(quest(QUEST_HOBBIT).status, QUEST_STATUS_FINISHED);
    EXPECT_EQ(pack_count(TV_ROD, SV_ROD_RECALL), 1);
    EXPECT_TRUE(live(MELINDA).empty()) << "she leaves with her thanks";
    EXPECT_FALSE(registered(HOOK_MON_SPEAK, "hobbit_speak"));
    EXPECT_EQ(process_hooks_restart, 0);

    // Same town, turn and argument as the visit that brought her, so the finished quest is what
    // keeps her away.
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    EXPECT_TRUE(live(MELINDA).empty()) << "once she rewarded the player she does not come back";
    // She is placed by hand because the town no longer brings her. The chat hook is still listed
    // after the finish and answers with thanks instead of a second rod.
    const s16 again = world.add(MELINDA, 5, 5);
    EXPECT_TRUE(process_hooks(HOOK_CHAT, "(d)", again));
    EXPECT_EQ(shown().back(), "Thanks again.");
}

// Holds shut: the town draw reached past a level smaller than twenty grids, and Merton's draw of
// 3 + rand(cur_hgt - 4) had no room on a level under five grids.
TEST_F(event_quests, the_placements_stay_on_a_small_level) {
    init(QUEST_HOBBIT, QUEST_STATUS_TAKEN);
    in_bree(1000 + GAME_TURNS_DAY);
    // 8x10 is under twenty grids both ways. With 4 rows the old range cur_hgt - 4 is 0, and with 3
    // rows it is -1, while 30 columns leave the width ample.
    for (const auto& size : {std::pair{8, 10}, std::pair{4, 4}, std::pair{3, 30}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        clear_monsters();
        // Only the level's limits shrink. The player is moved to 1,1 to go with them, since
        // in_bree placed him for the full size.
        cur_hgt = s16(size.first), cur_wid = s16(size.second);
        player->py = 1, player->px = 1;
        process_hooks(HOOK_WILD_GEN, "(d)", 0);
        current_dungeon_idx = DUNGEON_HOBBIT_MAZE, dun_level = s16(quest(QUEST_HOBBIT).data[0]);
        process_hooks(HOOK_GEN_LEVEL, "(d)", 0);
        for (int i = 1; i < m_max; i++) {
            // Nobody has to be placed on so small a level; whoever is must stand inside it.
            if (m_list[i].r_idx) {
                EXPECT_TRUE(in_bounds(m_list[i].fy, m_list[i].fx));
            }
        }
        current_dungeon_idx = 1, dun_level = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// The Broken Sword

TEST_F(event_quests, narsil_identified_once_and_reforged_at_aragorns_house) {
    init(QUEST_NARSIL, QUEST_STATUS_UNTAKEN);
    // The artifact number next to Narsil's on the same kind of sword, so the number decides and
    // not the kind.
    carry(0, K_BROKEN_SWORD)->name1 = ART_NARSIL - 1;
    process_hooks(HOOK_IDENTIFY, "(d,s)", 0, "normal");
    EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_UNTAKEN) << "another artifact starts nothing";

    carry(INVEN_WIELD, K_BROKEN_SWORD)->name1 = ART_NARSIL;
    process_hooks(HOOK_IDENTIFY, "(d,s)", INVEN_WIELD, "normal");
    EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_TAKEN);
    // The whole record is compared, so this also shows that the other artifact's identification
    // printed nothing.
    EXPECT_EQ(shown(), (std::vector<std::string>{quest(QUEST_NARSIL).desc[0], quest(QUEST_NARSIL).desc[1],
                                                 quest(QUEST_NARSIL).desc[2]}));
    EXPECT_TRUE(registered(HOOK_MOVE, "narsil_move"));
    shown_clear();
    // The status is put back by hand so that an identify hook still at work would start the quest
    // again and print its text. It is set to TAKEN afterwards for the store checks.
    quest(QUEST_NARSIL).status = QUEST_STATUS_UNTAKEN;
    process_hooks(HOOK_IDENTIFY, "(d,s)", INVEN_WIELD, "full");
    EXPECT_TRUE(shown().empty()) << "the second identify does nothing";
    EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_UNTAKEN);
    quest(QUEST_NARSIL).status = QUEST_STATUS_TAKEN;

    cave_set_feat(5, 5, FEAT_SHOP);
    // The special value of a shop grid is the store's number. The quest wants both the shop
    // feature and the right number, and the refusals here leave one or the other out.
    cave_grid[5][5].special = STORE_ARAGORN - 1;
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 5, 5)) << "another store";
    cave_grid[5][5].special = STORE_ARAGORN;
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 4, 5)) << "not a store";
    // Coordinates off the level have to be turned down before they are used as indexes into
    // cave_grid.
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", -1, 500)) << "off the level";
    EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_TAKEN);

    // Cleared so that the PW_EQUIP bit checked below can come only from the reforging.
    player->window = 0;
    EXPECT_TRUE(process_hooks(HOOK_MOVE, "(d,d)", 5, 5));
    // The sword is changed in the slot it was in: a new kind, Anduril's number, and fully known to
    // the player.
    const object_type& sword = player->inventory_real[INVEN_WIELD];
    EXPECT_EQ(sword.k_idx, K_LONG_SWORD);
    EXPECT_EQ(sword.name1, ART_ANDURIL);
    EXPECT_TRUE(object_is_known(&sword));
    EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_FINISHED);
    EXPECT_TRUE(player->window & PW_EQUIP);
    EXPECT_TRUE(saw("Aragorn leaves for a few hours then comes back..."));
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    // The rest of the line is the object's description and is left open.
    EXPECT_EQ(shown().back().rfind("You have ", 0), 0U) << shown().back();
    EXPECT_FALSE(registered(HOOK_MOVE, "narsil_move"));
    EXPECT_EQ(process_hooks_restart, 0);
}

TEST_F(event_quests, narsil_on_the_floor_starts_the_quest_and_walking_in_without_it_does_nothing) {
    init(QUEST_NARSIL, QUEST_STATUS_UNTAKEN);
    // Takes a free slot of the floor object list; 0 means there was none, hence the assertion
    // before the index is used.
    const s16 o = o_pop();
    ASSERT_GT(o, 0);
    object_prep(&o_list[o], K_BROKEN_SWORD);
    o_list[o].name1 = ART_NARSIL;
    // A negative item number means a floor object, here o_list[o]; inventory slots are passed as 0
    // and up.
    process_hooks(HOOK_IDENTIFY, "(d,s)", -o, "normal");
    EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_TAKEN);
    cave_set_feat(5, 5, FEAT_SHOP);
    cave_grid[5][5].special = STORE_ARAGORN;
    EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 5, 5)) << "Narsil is not carried";
    EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_TAKEN);
    // Slot 3 with the slots before it empty, so the search for Narsil must not stop at the first
    // gap.
    carry(3, K_BROKEN_SWORD)->name1 = ART_NARSIL;
    EXPECT_TRUE(process_hooks(HOOK_MOVE, "(d,d)", 5, 5)) << "carried in the pack";
    EXPECT_EQ(player->inventory_real[3].name1, ART_ANDURIL);
}

// ---------------------------------------------------------------------------------------------
// Mushroom supplies

struct shroom_field {
    int mushrooms = 0;
    std::vector<int> dogs;
    // Starts true and is cleared by the first grid of the rectangle that is not mushroom field.
    bool overgrown = true;
};

// What a visit of Maggot's field left on the level: the field mushrooms, the dogs' races, and whether
// the whole rectangle is the mushroom field.
shroom_field look_at_field() {
    shroom_field seen;
    // A pval2 of 1 marks a mushroom as coming from the field. Stack sizes are added, so mushrooms
    // that share a grid or an object are still counted one by one.
    for (int i = 1; i < o_max; i++)
        if (o_list[i].k_idx && o_list[i].tval == TV_FOOD && o_list[i].pval2 == 1)
            seen.mushrooms += o_list[i].number;
    // Every monster on the level is noted, not just the dogs, so an unexpected arrival spoils the
    // comparison too.
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx) seen.dogs.push_back(m_list[i].r_idx);
    // Five rows and seven columns either side of the middle: 11 by 15 grids.
    for (int y = cur_hgt / 2 - 5; y <= cur_hgt / 2 + 5; y++)
        for (int x = cur_wid / 2 - 7; x <= cur_wid / 2 + 7; x++)
            seen.overgrown &= cave_grid[y][x].feat == FEAT_MUSHROOM_FIELD;
    return seen;
}

// Makes one visit to the field's cell. The monsters and objects of the last visit are removed
// first, so what look_at_field counts was grown by this visit alone.
void visit_field() {
    for (int i = 1; i < m_max; i++)
        if (m_list[i].r_idx) delete_monster_idx(i);
    wipe_o_list();
    player->wild_mode = 0, player->town_num = 0, dun_level = 0;
    player->wilderness_y = MAGGOT_FIELD_Y, player->wilderness_x = MAGGOT_FIELD_X;
    player->py = 2, player->px = 2;
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
}

TEST_F(event_quests, the_field_grows_the_remaining_mushrooms_and_the_dogs_on_every_visit) {
    init(QUEST_SHROOM, QUEST_STATUS_TAKEN);
    const s32 asked = quest(QUEST_SHROOM).data[1];
    // None, some and all but one handed in. If 10 were asked for, the three visits grow 10, 7 and
    // 1.
    for (s32 handed_in : {0, 3, asked - 1}) {
        SCOPED_TRACE(handed_in);
        quest(QUEST_SHROOM).data[0] = handed_in;
        visit_field();
        const shroom_field seen = look_at_field();
        EXPECT_EQ(seen.mushrooms, asked - handed_in);
        // A multiset ignores the order in the monster list but still demands each dog exactly
        // once.
        EXPECT_EQ(std::multiset<int>(seen.dogs.begin(), seen.dogs.end()),
                  (std::multiset<int>{GRIP, WOLF, FANG}));
        EXPECT_TRUE(seen.overgrown);
        EXPECT_EQ(shown().back(), "You hear frenzied barking.");
    }
    // The next cell along. The hook is run directly because visit_field would set the column back
    // to the field's own.
    player->wilderness_x = MAGGOT_FIELD_X + 1;
    shown_clear();
    wipe_o_list();
    process_hooks(HOOK_WILD_GEN, "(d)", 0);
    EXPECT_EQ(look_at_field().mushrooms, 0) << "only on the field's cell";
    EXPECT_TRUE(shown().empty());
}

// Holds shut: the field's rectangle was written past the edges of a level smaller than it.
TEST_F(event_quests, the_field_is_clipped_to_a_small_level) {
    init(QUEST_SHROOM, QUEST_STATUS_TAKEN);
    // The middle is row 3, column 4, so the rectangle would span rows -2 to 8 and columns -3 to
    // 11. Clipped to the grids inside the border it covers rows 1 to 4 and columns 1 to 7.
    cur_hgt = 6, cur_wid = 9;
    visit_field();
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            const bool inside = y > 0 && y < cur_hgt - 1 && x > 0 && x < cur_wid - 1;
            EXPECT_EQ(cave_grid[y][x].feat == FEAT_MUSHROOM_FIELD, inside) << y << "," << x;
        }
    // Row 6 is the first one past the level and must still hold the floor that SetUp laid.
    EXPECT_EQ(cave_grid[cur_hgt][0].feat, FEAT_FLOOR) << "nothing below the level";
}

TEST_F(event_quests, maggot_works_in_bree_by_day_while_the_quest_is_open) {
    init(QUEST_SHROOM, QUEST_STATUS_UNTAKEN);
    const struct {
        int hour;
        s16 status;
        size_t maggots;
    } cases[] = {
        {.hour = 5, .status = QUEST_STATUS_UNTAKEN, .maggots = 0},
        {.hour = 6, .status = QUEST_STATUS_UNTAKEN, .maggots = 1},
        {.hour = 17, .status = QUEST_STATUS_TAKEN, .maggots = 1},
        {.hour = 18, .status = QUEST_STATUS_TAKEN, .maggots = 0},
        {.hour = 12, .status = QUEST_STATUS_COMPLETED, .maggots = 1},
        {.hour = 12, .status = QUEST_STATUS_FAILED, .maggots = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hour);
        clear_monsters();
        // Only the status changes between cases; the hooks stay those of the one init. The town
        // hook therefore has to look at the status each time it runs.
        quest(QUEST_SHROOM).status = c.status;
        // A game day starts at 6 in the morning, so the hour is shifted by 6 and wrapped. Hour 5
        // gives (5 - 6 + 24) % 24 = 23 hours into the day, and hour 12 gives 6.
        in_bree(GAME_TURNS_DAY * 3 + (c.hour - 6 + 24) % 24 * GAME_TURNS_HOUR);
        // Checks the sum above against the game's own clock, so a wrong turn is not mistaken for a
        // wrong answer by the quest.
        ASSERT_EQ(bst(BST_HOUR, turn), c.hour);
        process_hooks(HOOK_WILD_GEN, "(d)", 0);
        EXPECT_EQ(live(MAGGOT).size(), c.maggots);
    }
}

TEST_F(event_quests, maggots_mushrooms_handed_in_one_by_one_bring_his_reward) {
    // A Lua function that just stores its argument, so the help page the quest asks for can be
    // read back. Both globals are set to nil at the end so later scripts do not find them.
    exec_lua("function ingame_help(context) help_context = context end");
    init(QUEST_SHROOM, QUEST_STATUS_UNTAKEN);
    // Written after the init, which draws 7 or more; with 2 the second gift ends the quest.
    quest(QUEST_SHROOM).data[1] = 2;
    const s16 maggot = world.add(MAGGOT, 5, 5);
    EXPECT_TRUE(process_hooks(HOOK_MON_SPEAK, "(d,s)", maggot, "Farmer Maggot"));
    EXPECT_EQ(shown().back(), "Farmer Maggot asks your help.");
    const char* context = nullptr;
    ASSERT_TRUE(get_lua_var("help_context", 's', &context));
    EXPECT_STREQ(context, "monster_chat");
    EXPECT_TRUE(process_hooks(HOOK_CHAT, "(d)", maggot));
    EXPECT_EQ(quest(QUEST_SHROOM).status, QUEST_STATUS_TAKEN);
    EXPECT_EQ(shown().back(), "to the west of Bree ? Please try to not harm my dogs, they are so lovely...");
    EXPECT_TRUE(process_hooks(HOOK_MON_SPEAK, "(d,s)", maggot, "Farmer Maggot"));
    EXPECT_EQ(shown().back(), "You still have 2 mushrooms to bring back!");

    carry(0, K_FOOD)->pval2 = 0;
    EXPECT_FALSE(process_hooks(HOOK_GIVE, "(d,d)", maggot, 0)) << "a mushroom not from his field";
    // Another food, sval 5, but with the field's mark: together with the refusal above it shows
    // that pval2 decides. The stack of two serves both gifts, as each takes one.
    carry(0, K_FOOD + 4)->pval2 = 1;
    player->inventory_real[0].number = 2;
    EXPECT_TRUE(process_hooks(HOOK_GIVE, "(d,d)", maggot, 0));
    EXPECT_EQ(quest(QUEST_SHROOM).data[0], 1);
    EXPECT_EQ(shown().back(), "Oh thank you, but you still have 1 mushrooms to bring back!");
    // The second gift brings data[0] up to the 2 asked for, so the same call now pays the reward,
    // finishes the quest and removes Maggot.
    EXPECT_TRUE(process_hooks(HOOK_GIVE, "(d,d)", maggot, 0));
    EXPECT_EQ(quest(QUEST_SHROOM).status, QUEST_STATUS_FINISHED);
    EXPECT_EQ(shown().back(), "Farmer Maggot heads back to his house");
    EXPECT_TRUE(live(MAGGOT).empty());
    const int cures = pack_count(TV_FOOD, SV_FOOD_CURE_SERIOUS);
    EXPECT_GE(cures, 15);
    EXPECT_LE(cures, 20);
    bool sling = false;
    // Both the kind and the artifact number must match in the same slot, so a plain sling would
    // not do.
    for (int i = 0; i < INVEN_PACK; i++)
        sling |=
            player->inventory_real[i].k_idx == K_SLING && player->inventory_real[i].name1 == ART_MAGGOT_SLING;
    EXPECT_TRUE(sling);
    EXPECT_FALSE(registered(HOOK_GIVE, "shroom_give"));
    EXPECT_EQ(process_hooks_restart, 0);
    exec_lua("ingame_help = nil help_context = nil");
}

TEST_F(event_quests, a_dead_dog_fails_the_quest_at_the_next_word_with_maggot) {
    // The three ways to have a word with Maggot. The chat line is spelled and spaced differently
    // from the other two, and the comparison is exact.
    const struct {
        const char* word;
        const char* first_line;
    } words[] = {
        {.word = "chat", .first_line = "My puppy ! my poor, defenseless puppy..."},
        {.word = "speak", .first_line = "My puppy!  My poor, defenseless puppy..."},
        {.word = "give", .first_line = "My puppy!  My poor, defenseless puppy..."},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.word);
        clear_hook_lists();
        clear_monsters();
        // The round before left the dog dead. It is alive while the quest is set up and the dog
        // placed, and max_num drops to 0 just before the death event, which still finds the
        // monster in the list.
        races[WOLF].max_num = 1;
        init(QUEST_SHROOM, QUEST_STATUS_TAKEN);
        const s16 dog = world.add(WOLF, 7, 7), maggot = world.add(MAGGOT, 5, 5);
        races[WOLF].max_num = 0;
        process_hooks(HOOK_MONSTER_DEATH, "(d)", dog);
        EXPECT_EQ(shown().back(), "The dog yells a last time and drops dead on the grass.");
        EXPECT_EQ(quest(QUEST_SHROOM).status, QUEST_STATUS_TAKEN) << "not before a word with Maggot";
        const std::string word = w.word;
        // A mushroom he would otherwise accept, so the unchanged count below shows that the dead
        // dog is looked at before the gift is.
        carry(0, K_FOOD)->pval2 = 1;
        const bool answered = word == "chat" ? process_hooks(HOOK_CHAT, "(d)", maggot)
                              : word == "speak"
                                  ? process_hooks(HOOK_MON_SPEAK, "(d,s)", maggot, "Farmer Maggot")
                                  : process_hooks(HOOK_GIVE, "(d,d)", maggot, 0);
        EXPECT_TRUE(answered);
        EXPECT_EQ(quest(QUEST_SHROOM).status, QUEST_STATUS_FAILED_DONE);
        const std::vector<std::string> said = shown();
        ASSERT_GE(said.size(), 2U);
        // The reproach and the dismissal are the last two lines, in that order; the size check
        // above keeps the index from going below zero.
        EXPECT_EQ(said[said.size() - 2], w.first_line);
        EXPECT_EQ(said.back(), "YOU MURDERER ! Out of my sight !");
        EXPECT_TRUE(live(MAGGOT).empty());
        EXPECT_EQ(quest(QUEST_SHROOM).data[0], 0) << "the mushroom was not taken";
        for (auto [event, name] :
             {std::pair{HOOK_GIVE, "shroom_give"}, std::pair{HOOK_MON_SPEAK, "shroom_speak"},
              std::pair{HOOK_WILD_GEN, "shroom_town_gen"}})
            EXPECT_FALSE(registered(event, name)) << name;
        EXPECT_EQ(process_hooks_restart, 0);
    }
}

// ---------------------------------------------------------------------------------------------
// A module without the quests' data

// Holds shut: fixed race, dungeon, artifact, store, town and overworld numbers were used without
// checking that the module has them, reading past its tables or placing race 0.
TEST_F(event_quests, a_module_without_the_data_leaves_each_quest_idle) {
    {
        SCOPED_TRACE("no Melinda, no maze");
        init(QUEST_HOBBIT, QUEST_STATUS_TAKEN);
        const u32 merton = races[MERTON].name;
        // Name 0 stands for a race the module does not have. Merton gets his name back before the
        // level hook runs, so there the lowered dungeon limit alone keeps him away.
        races[MELINDA].name = races[MERTON].name = 0;
        in_bree(1000 + GAME_TURNS_DAY);
        process_hooks(HOOK_WILD_GEN, "(d)", 0);
        max_d_idx = DUNGEON_HOBBIT_MAZE;
        current_dungeon_idx = DUNGEON_HOBBIT_MAZE, dun_level = s16(quest(QUEST_HOBBIT).data[0]);
        races[MERTON].name = merton;
        process_hooks(HOOK_GEN_LEVEL, "(d)", 0);
        EXPECT_EQ(m_cnt, 0);
        current_dungeon_idx = 1, dun_level = 0;
    }
    {
        SCOPED_TRACE("no Narsil, no Anduril, no store 14");
        init(QUEST_NARSIL, QUEST_STATUS_UNTAKEN);
        carry(INVEN_WIELD, K_BROKEN_SWORD)->name1 = ART_NARSIL;
        // The limit is exclusive, so Narsil's number is now the first one outside the table. The
        // quest must stay untaken yet keep its identify hook, as the next identification starts it
        // normally.
        max_a_idx = ART_NARSIL;
        process_hooks(HOOK_IDENTIFY, "(d,s)", INVEN_WIELD, "normal");
        EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_UNTAKEN);
        max_a_idx = u16(artifacts.size());
        process_hooks(HOOK_IDENTIFY, "(d,s)", INVEN_WIELD, "normal");
        ASSERT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_TAKEN);
        cave_set_feat(5, 5, FEAT_SHOP);
        cave_grid[5][5].special = STORE_ARAGORN;
        max_st_idx = STORE_ARAGORN;
        EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 5, 5));
        // The store is back before Anduril's name is removed, so each refusal has a single cause.
        max_st_idx = STORE_ARAGORN + 1;
        artifacts[ART_ANDURIL].name = 0;
        EXPECT_FALSE(process_hooks(HOOK_MOVE, "(d,d)", 5, 5));
        EXPECT_EQ(player->inventory_real[INVEN_WIELD].name1, ART_NARSIL) << "Narsil is kept";
        EXPECT_EQ(quest(QUEST_NARSIL).status, QUEST_STATUS_TAKEN);
    }
    {
        SCOPED_TRACE("no field, no Bree, no dogs");
        init(QUEST_SHROOM, QUEST_STATUS_TAKEN);
        // Leaves the field's column just outside the overworld, although the player's coordinates
        // still name it.
        max_wild_x = MAGGOT_FIELD_X;
        visit_field();
        EXPECT_EQ(o_cnt, 0);
        EXPECT_EQ(m_cnt, 0);
        max_towns = 1;
        // Exactly three days puts the clock at 6 in the morning, an hour at which Maggot would
        // come. With max_towns at 1 town 1 is out of range, and that is what keeps him away.
        in_bree(GAME_TURNS_DAY * 3);
        process_hooks(HOOK_WILD_GEN, "(d)", 0);
        EXPECT_EQ(m_cnt, 0);
        // max_num 0 alone would read as three dead dogs and fail the quest. With no name either,
        // the races do not exist, and the chat must leave the status as it is.
        races[GRIP].name = races[WOLF].name = races[FANG].name = 0;
        races[GRIP].max_num = races[WOLF].max_num = races[FANG].max_num = 0;
        const s16 maggot = world.add(MAGGOT, 5, 5);
        EXPECT_TRUE(process_hooks(HOOK_CHAT, "(d)", maggot));
        EXPECT_EQ(quest(QUEST_SHROOM).status, QUEST_STATUS_TAKEN) << "no dog of the module can have died";
    }
}

// ---------------------------------------------------------------------------------------------
// Through the player's own give and chat commands

struct event_quest_commands : event_quests {
    headless_session session;
    void SetUp() override {
        // The base fixture goes first, as it lays the level and puts the player at 2,2; he is
        // moved to 10,10 afterwards, where the monsters are placed around him.
        event_quests::SetUp();
        race_ptr = nullptr, race_mod_ptr = nullptr, cp_ptr = nullptr, spec_ptr = nullptr;
        player->py = player->px = 10;
    }
    // Runs a player command on typed keys. Remembered keys and any preset direction are cleared,
    // so the answers come from the string, which has to be queued before the command starts
    // asking.
    void command(void (*cmd)(), const char* keys) {
        repeat_reset();
        command_dir = 0;
        test_keys::type_each(session.backend, keys);
        cmd();
    }
};

TEST_F(event_quest_commands, the_scroll_given_and_the_word_with_maggot_reach_the_quests) {
    init(QUEST_HOBBIT, QUEST_STATUS_TAKEN);
    init(QUEST_SHROOM, QUEST_STATUS_UNTAKEN);
    // Merton stands one column east of the player and Maggot one row north, which are the
    // directions 6 and 8 in the keys below.
    world.add(MERTON, 10, 11);
    world.add(MAGGOT, 9, 10);
    object_type scroll{};
    object_prep(&scroll, K_RECALL);
    // The scroll enters by the game's own inven_carry, not by a write to the slot, as the command
    // works on the pack.
    inven_carry(&scroll, false);
    // Direction 6 picks Merton and "a" the first pack slot, the scroll. It was the only one, so
    // none is left afterwards.
    command(do_cmd_give, "6a");
    EXPECT_EQ(quest(QUEST_HOBBIT).status, QUEST_STATUS_COMPLETED);
    EXPECT_EQ(pack_count(TV_SCROLL, SV_SCROLL_WORD_OF_RECALL), 0);
    command(do_cmd_chat, "8");
    EXPECT_EQ(quest(QUEST_SHROOM).status, QUEST_STATUS_TAKEN);
    // The command's refusal line must not appear once a quest hook has answered the chat.
    EXPECT_FALSE(saw("The monster does not want to chat."));
}

} // namespace
