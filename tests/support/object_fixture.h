// A small object world for tests: kinds, artifacts, a monster list, an object list and a fresh grid,
// put back as they were when the fixture ends.
#pragma once

#include <vector>

#include "gamedata/object_info.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"
#include "support/cave_fixture.h"
#include "support/kept_globals.h"

struct object_fixture {
    cave_fixture cave;
    std::vector<object_kind> kinds;
    std::vector<artifact_type> artifacts;
    std::vector<monster_type> monsters;
    std::vector<object_type> objects;

    // Kind 0 stays empty; every other kind is a plain level-0 object of tval 23 and sval = its index.
    explicit object_fixture(int list_size = 10, int kind_count = 8, int artifact_count = 4,
                            int monster_count = 5);
    object_fixture(const object_fixture&) = delete;
    object_fixture& operator=(const object_fixture&) = delete;

    // Makes an object of the kind in a fresh slot and links it on top of the grid's pile.
    s16 drop(int k_idx, int y, int x);
    // Makes an object of the kind in a fresh slot and gives it to the monster.
    s16 give(int k_idx, int m_idx);

  private:
    kept_globals kept; // destroyed before cave, which puts the feature table back last
};
