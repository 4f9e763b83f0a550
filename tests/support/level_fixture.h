// A small world for level generation: features at the engine's numbers, a handful of dungeon types, trap
// and object kinds, the monster and object lists, the player and the options, with a compiled test
// generator of rooms and tunnels. Everything it changes is put back when it goes.
#pragma once

#include <string>
#include <vector>

#include "cave/level_generators.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "monsters/monster_type.h"
#include "objects/object_type.h"
#include "support/cave_fixture.h"
#include "support/temp_dir.h"

// The dungeon types the fixture installs, by index.
enum level_fixture_dungeon {
    LF_SURFACE = 0,
    LF_CLASSIC = 1, // levels 1..50, rooms and tunnels
    LF_FLAT = 2,    // a flat forest, levels 1..20
    LF_DOUBLE = 3,  // smallest levels built at half size and doubled
    LF_SIZED = 4,   // a given size, no up stairs, no shafts
    LF_RIVERS = 5,  // streams and rivers of water
    LF_DUNGEON_COUNT
};

// A layout of a few rectangular rooms joined by tunnels, with a vein and a stream; then the player.
bool level_fixture_rooms_builder(const char* name);
// Text picture of the level: one character per grid, the player '@'.
std::string level_picture();

struct level_fixture {
    cave_fixture cave;
    std::vector<dungeon_info_type> dungeons;
    std::vector<trap_type> traps;
    std::vector<object_kind> kinds;
    std::vector<monster_type> monsters, monsters_spare;
    std::vector<object_type> objects;
    std::vector<char> names;
    temp_dir dungeon_dir;
    level_generator_type* saved_generators;

    level_fixture();
    ~level_fixture();
    // Registers a generator for this fixture only (the registry is put back afterwards).
    void add_generator(const char* name, level_builder_fn builder);
    // Makes the level at the depth of the dungeon type from a fixed seed.
    void generate(int dungeon, int depth, unsigned seed);
};
