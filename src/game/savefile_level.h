// The savefile's level block and the two records other blocks share: objects and monsters.
#pragma once

#include "monsters/monster_type.h"
#include "objects/object_type.h"

// Reads or writes the whole current level; false (with a note) when a load finds it unsound.
bool do_dungeon(int mode);
// The nine run-length passes over the grid fields of the current level size.
bool do_cave_runs(int mode);
// One object record; on load the kind-derived fields are rebuilt. False when a load finds it unsound.
bool do_object(object_type* o_ptr, int mode);
// One monster record; false when a load finds it unsound.
bool do_monster(monster_type* m_ptr, int mode);
