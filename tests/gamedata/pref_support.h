// A small world for preference-file tests: info arrays of known sizes pointed into the globals, empty
// key tables, and user and pref folders of their own.
#pragma once

#include <string>
#include <vector>

#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/player_info.h"
#include "gamedata/skill_info.h"
#include "gamedata/store_info.h"
#include "support/temp_dir.h"

#define PREF_TEST_RACES 20
#define PREF_TEST_KINDS 16
#define PREF_TEST_FEATURES 8
#define PREF_TEST_STORES 4
#define PREF_TEST_EGOS 4
#define PREF_TEST_SUBRACES 3
#define PREF_TEST_TRAPS 3
#define PREF_TEST_SKILLS 3

struct pref_world {
    std::vector<monster_race> races = std::vector<monster_race>(PREF_TEST_RACES);
    std::vector<object_kind> kinds = std::vector<object_kind>(PREF_TEST_KINDS);
    std::vector<feature_type> features = std::vector<feature_type>(PREF_TEST_FEATURES);
    std::vector<store_info_type> stores = std::vector<store_info_type>(PREF_TEST_STORES);
    std::vector<monster_ego> egos = std::vector<monster_ego>(PREF_TEST_EGOS);
    std::vector<player_race_mod> subraces = std::vector<player_race_mod>(PREF_TEST_SUBRACES);
    std::vector<trap_type> traps = std::vector<trap_type>(PREF_TEST_TRAPS);
    std::vector<player_race> player_races = std::vector<player_race>(2);
    std::vector<player_class> classes = std::vector<player_class>(1);
    std::vector<skill_type> skills = std::vector<skill_type>(PREF_TEST_SKILLS);
    // Name blocks: race "Elf", subrace "Grey", class "Warrior" with specialty "Archer", skill "Combat".
    std::string rp_names = std::string("\0Human\0Elf\0", 11);
    std::string rmp_names = std::string("\0Plain\0Grey\0", 12);
    std::string c_names = std::string("\0Warrior\0Archer\0", 16);
    std::string s_names = std::string("\0Combat\0", 8);
    temp_dir dir;

    // Points every global at the arrays, empties the key tables and sets the folders to dir/user and
    // dir/pref.
    pref_world();
    // Puts the globals back as they were before and gives back the key tables.
    ~pref_world();
    pref_world(const pref_world&) = delete;
    pref_world& operator=(const pref_world&) = delete;

    std::string write_user(const std::string& name, const std::string& text) const;
    std::string write_pref(const std::string& name, const std::string& text) const;
};

// Runs one preference line from a copy of the text.
int pref_line(const std::string& text);
