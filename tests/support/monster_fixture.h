// The sample module's monster races and egos, a fresh monster and object list and a grid, for tests of
// the monster list and everything that reads it.
#pragma once

#include <vector>

#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"
#include "gamedata/init_tables.h"
#include "gamedata/map_limits.h"
#include "support/cave_fixture.h"
#include "support/installed_info_array.h"
#include "support/kept_globals.h"

// Loads r_info and re_info from a copy of the sample module once per process and installs them, then
// gives every fixture a cleared list of list_size monster slots (the module's own size when 0), 64
// object slots, a small kind and artifact table, allocation tables of its own, a wiped player (at 0, 0)
// and a level that is ready, on the surface, with no race filters. The races, egos, limits, lists and
// tables it found are put back when it goes.
struct monster_fixture {
    cave_fixture cave;
    std::vector<monster_type> monsters;
    std::vector<object_type> objects;
    std::vector<object_kind> kinds;
    std::vector<artifact_type> artifacts;
    std::vector<byte> allow_special;         // m_allow_special while the fixture lives
    std::vector<dungeon_info_type> dungeons; // three dungeon types without race rules

    explicit monster_fixture(int list_size = 0);
    ~monster_fixture();

    // Makes the rectangle floor (the rest of the grid is whatever the feature table's 0 is).
    void floor(int y0, int x0, int y1, int x1);
    // Rebuilds the race allocation table after a test changed the races' levels or rarities.
    static void rebuild_allocation();
    // A monster of the race standing at (y, x), made directly (not by placement); its slot.
    s16 add(int r_idx, int y, int x, int ego = 0);
    // A new object of kind k_idx carried by the monster, linked first in its hoard; its slot.
    s16 give(s16 m_idx, int k_idx = 1);
    // The first race whose name is the text, failing the test when there is none.
    static int race(const char* name);
    static int ego(const char* name);

  private:
    // The level's and the player's state the fixture sets, put back after the tables below.
    kept_globals kept;
    misc_limit_values kept_limits;
    installed_info_array kept_races, kept_egos;
    // The lists and tables that were installed before, put back when the fixture goes: a start-up's
    // own blocks stay reachable, so a later start-up gives them back instead of losing them.
    struct installed_tables {
        monster_type* monsters;
        u16 monster_count;
        object_type* objects;
        u16 object_count;
        object_kind* kinds;
        u16 kind_count;
        artifact_type* artifacts;
        u16 artifact_count;
        dungeon_info_type* dungeons;
        u16 dungeon_count;
        byte* allow_special;
        alloc_entry* kind_alloc;
        s16 kind_alloc_count;
        alloc_entry* race_alloc;
        s16 race_alloc_count;
        bool kinds_prepared;
    } saved;
};
