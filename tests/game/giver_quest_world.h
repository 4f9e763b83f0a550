// A world for the quest-giver quests' tests: a test module of races (Eol, Maeglin at 825 and a few
// guardians), the reward kinds and egos, a wilderness with Gondolin at its cell, the built-in quest
// table, a temporary edit folder for map files and a headless screen for the questions.
#pragma once

#include <string>
#include <vector>

#include "cave/wilderness.h"
#include "game/quests.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "support/headless_session.h"
#include "support/monster_fixture.h"
#include "support/temp_dir.h"

namespace giver_world {

constexpr int RACES = 1000;
constexpr int RACE_EOL = 1;
constexpr int RACE_GUARD = 2; // races 2 to 9 are 'm' guardians of level 5
constexpr int RACE_MAEGLIN = 825;
constexpr int RACE_OTHER = 10;
constexpr int KIND_BLUE_ARMOUR = 1, KIND_LAMP = 2, KIND_CURE_POTION = 3, KIND_HORN = 4;
constexpr int WILD_HGT = 40, WILD_WID = 60;

} // namespace giver_world

struct giver_quest_world {
    monster_fixture world{200};
    headless_session session;
    std::vector<monster_race> races = std::vector<monster_race>(giver_world::RACES);
    std::vector<quest_type> quests;
    std::vector<object_kind> kinds = std::vector<object_kind>(5);
    std::vector<ego_item_type> egos = std::vector<ego_item_type>(200);
    std::vector<wilderness_type_info> terrains = std::vector<wilderness_type_info>(3);
    std::vector<std::vector<wilderness_map>> wild_rows;
    std::vector<wilderness_map*> wild_row_pointers;
    std::vector<town_type> towns = std::vector<town_type>(3);
    std::vector<byte> kind_allowed = std::vector<byte>(5);
    std::string race_names, kind_names, ego_names;
    temp_dir edit;
    std::string edit_path = edit.path;

    giver_quest_world();
    ~giver_quest_world();
    giver_quest_world(const giver_quest_world&) = delete;
    giver_quest_world& operator=(const giver_quest_world&) = delete;

    // Quest q at the status, with its callbacks alone registered, the level emptied of monsters.
    void start(int q, s16 status);
    void keys(const std::string& script);
    static std::vector<s16> live_monsters();
    // What the character dump's hook writes.
    static std::string dump_text();
    // The number of callbacks registered under the name on the hook.
    static int hooks_named(int event, const char* name);
    // The first pack slot holding the kind, or -1.
    static int pack_slot_of(int k_idx);
    // Screen row as the main window shows it.
    std::string row(int y) const;

  private:
    struct kept_tables;
    kept_tables* kept;
};
