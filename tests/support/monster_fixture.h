// The sample module's monster races and egos, a fresh monster and object list and a grid, for tests of
// the monster list and everything that reads it.
#pragma once

#include <vector>

#include "gamedata/object_info.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"
#include "support/cave_fixture.h"

// Loads r_info and re_info from a copy of the sample module once per process, then gives every fixture
// a cleared list of list_size monster slots (the module's own size when 0), 64 object slots, a small
// kind and artifact table, a wiped player and a level that is ready.
struct monster_fixture {
    cave_fixture cave;
    std::vector<monster_type> monsters;
    std::vector<object_type> objects;
    std::vector<object_kind> kinds;
    std::vector<artifact_type> artifacts;

    explicit monster_fixture(int list_size = 0);
    ~monster_fixture();

    // A monster of the race standing at (y, x), made directly (not by placement); its slot.
    s16 add(int r_idx, int y, int x, int ego = 0);
    // A new object of kind k_idx carried by the monster, linked first in its hoard; its slot.
    s16 give(s16 m_idx, int k_idx = 1);
    // The first race whose name is the text, failing the test when there is none.
    static int race(const char* name);
    static int ego(const char* name);
};
