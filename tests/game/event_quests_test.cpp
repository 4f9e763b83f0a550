// The event quests of plot line 3 on a fixture world: Lost Hobbit, The Broken Sword and Mushroom
// supplies, each started by its own event and ended where it ends, with the module's data checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/line_of_sight.h"
#include "cave/wilderness.h"
#include "foundation/game_time.h"
#include "foundation/hooks.h"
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
#include "player/player_type.h"
#include "script/script_ui_helpers.h"
#include "support/monster_fixture.h"
#include "support/shown_messages.h"

namespace {

// Races 1 to 6 under the quests' names; kinds for every object the quests look up; artifacts up to
// Narsil with Anduril, the sling and Narsil named; dungeon type 18; store 14; town 1 and an overworld
// holding Farmer Maggot's field.
const char* const race_names[] = {
    "Melinda Proudfoot",         "Merton Proudfoot, the lost hobbit", "Farmer Maggot",
    "Grip, Farmer Maggot's dog", "Wolf, Farmer Maggot's dog",         "Fang, Farmer Maggot's dog"};
enum { MELINDA = 1, MERTON, MAGGOT, GRIP, WOLF, FANG, RACES };

enum { K_ROD = 1, K_RECALL, K_SLING, K_LONG_SWORD, K_BROKEN_SWORD, K_FOOD };
constexpr int FOOD_KINDS = 18; // svals 1 to 18, the cure of serious wounds among them
constexpr int KINDS = K_FOOD + FOOD_KINDS;

struct event_quests : testing::Test {
    monster_fixture world{60};
    std::vector<monster_race> races = std::vector<monster_race>(RACES);
    std::vector<object_kind> kinds = std::vector<object_kind>(KINDS);
    std::vector<artifact_type> artifacts = std::vector<artifact_type>(ART_NARSIL + 1);
    std::vector<dungeon_info_type> dungeons = std::vector<dungeon_info_type>(DUNGEON_HOBBIT_MAZE + 1);
    std::vector<quest_type> quests{builtin_quest_records, builtin_quest_records + QUEST_BUILTIN_COUNT};
    std::vector<town_type> towns = std::vector<town_type>(2);
    std::string names = std::string(1, '\0'), thing = std::string(1, '\0') + "Thing";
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

    void SetUp() override {
        quest_aux = quests.data(), max_q_idx = QUEST_BUILTIN_COUNT;
        for (int i = 1; i < RACES; i++) {
            races[size_t(i)].name = u32(names.size());
            names += race_names[i - 1];
            names += '\0';
            races[size_t(i)].max_num = 1;
            races[size_t(i)].flags1 = RF1_UNIQUE;
            races[size_t(i)].flags8 = 0xFFFFFFFFu;
            races[size_t(i)].rarity = 1;
        }
        r_info = races.data(), max_r_idx = RACES, r_name = names.data();
        monster_fixture::rebuild_allocation();
        set_kinds();
        for (artifact_type& a : artifacts)
            a.power = -1, a.set = -1;
        for (int a : {ART_ANDURIL, ART_MAGGOT_SLING, ART_NARSIL})
            artifacts[size_t(a)].name = 1;
        a_info = artifacts.data(), max_a_idx = u16(artifacts.size()), a_name = thing.data();
        d_info = dungeons.data(), max_d_idx = u16(dungeons.size());
        town_info = towns.data(), max_towns = 2;
        max_st_idx = STORE_ARAGORN + 1;
        max_wild_y = MAGGOT_FIELD_Y + 1, max_wild_x = MAGGOT_FIELD_X + 1;
        world.floor(0, 0, cur_hgt - 1, cur_wid - 1);
        world.cave.set_flags(FEAT_FLOOR, FF1_FLOOR);
        world.cave.set_flags(FEAT_PERM_SOLID, FF1_NO_VISION | FF1_PERMANENT);
        for (int q : {QUEST_HOBBIT, QUEST_NARSIL, QUEST_SHROOM})
            quests[size_t(q)].init = builtin_quest_init(q);
        turn = 1000;
        player->py = 2, player->px = 2;
        shown_start();
    }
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
    void set_kind(int k, int tval, int sval) {
        kinds[size_t(k)] = object_kind{};
        kinds[size_t(k)].name = 1;
        kinds[size_t(k)].tval = byte(tval), kinds[size_t(k)].sval = byte(sval);
        kinds[size_t(k)].weight = 10;
        kinds[size_t(k)].power = -1;
    }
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
    void init(int q, s16 status) {
        quest(q).status = status;
        quest(q).init(q);
    }
    // The town view of Bree at the given turn, with the player walled off from the middle of it.
    void in_bree(s32 at_turn) {
        turn = at_turn;
        player->town_num = 1, player->wild_mode = 0, dun_level = 0;
        player->wilderness_y = 5, player->wilderness_x = 5;
        for (int y = 0; y < cur_hgt; y++)
            cave_set_feat(y, cur_wid / 2 - 12, FEAT_PERM_SOLID);
        player->py = s16(cur_hgt / 2), player->px = s16(cur_wid / 2 - 20);
    }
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
    static object_type* carry(int slot, int k_idx) {
        object_type* o = &player->inventory_real[slot];
        object_prep(o, k_idx);
        return o;
    }
    static bool registered(int event, const char* name) {
        for (hook_entry_type* e = hook_lists[event]; e; e = e->next)
            if (!e->dead && name == std::string(e->name)) return true;
        return false;
    }
    static int pack_count(int tval, int sval) {
        int n = 0;
        for (int i = 0; i < INVEN_PACK; i++) {
            const object_type& o = player->inventory_real[i];
            if (o.k_idx && o.tval == tval && o.sval == sval) n += o.number;
        }
        return n;
    }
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
    for (const registration_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.quest) + " at status " + std::to_string(c.status));
        clear_hook_lists();
        init(c.quest, c.status);
        init(c.quest, c.status);
        std::set<std::pair<int, std::string>> found;
        for (int event = 0; event < MAX_HOOKS; event++)
            for (hook_entry_type* e = hook_lists[event]; e; e = e->next) {
                EXPECT_TRUE(found.insert({event, e->name}).second) << e->name << " registered twice";
            }
        EXPECT_EQ(found, c.hooks);
    }
}

TEST_F(event_quests, the_data_words_are_filled_once) {
    init(QUEST_HOBBIT, QUEST_STATUS_UNTAKEN);
    init(QUEST_SHROOM, QUEST_STATUS_UNTAKEN);
    const s32 level = quest(QUEST_HOBBIT).data[0], asked = quest(QUEST_SHROOM).data[1];
    EXPECT_GE(level, 26);
    EXPECT_LE(level, 34);
    EXPECT_EQ(quest(QUEST_HOBBIT).data[1], 1000) << "the turn of the first init";
    EXPECT_GE(asked, 7);
    EXPECT_LE(asked, 14);
    turn = 9000;
    quest(QUEST_SHROOM).data[0] = 3;
    init(QUEST_HOBBIT, QUEST_STATUS_TAKEN);
    init(QUEST_SHROOM, QUEST_STATUS_TAKEN);
    EXPECT_EQ(quest(QUEST_HOBBIT).data[0], level);
    EXPECT_EQ(quest(QUEST_HOBBIT).data[1], 1000);
    EXPECT_EQ(quest(QUEST_SHROOM).data[0], 3) << "a load keeps the mushrooms handed in";
    EXPECT_EQ(quest(QUEST_SHROOM).data[1], asked);
}

struct dump_case {
    int quest;
    s16 status;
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
        clear_hook_lists();
        init(c.quest, c.status);
        FILE* before = print_hook_file;
        print_hook_file = std::tmpfile();
        process_hooks(HOOK_CHAR_DUMP, "()");
        std::rewind(print_hook_file);
        char text[200] = "";
        const size_t n = std::fread(text, 1, sizeof text - 1, print_hook_file);
        std::fclose(print_hook_file);
        print_hook_file = before;
        EXPECT_EQ(std::string(text, n), c.line);
    }
}

} // namespace
