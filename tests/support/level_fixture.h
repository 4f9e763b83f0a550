// A small world for level generation: features at the engine's numbers, a handful of dungeon types, trap
// and object kinds, the monster and object lists, the player and the options, with a compiled test
// generator of rooms and tunnels. Everything it changes is put back when it goes.
#pragma once

#include <string>
#include <vector>

#include "cave/level_generators.h"
#include "cave/wilderness.h"
#include "gamedata/store_info.h"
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
    // The classic generator ("dungeon") from here on.
    LF_DUNGEON = 6,      // levels 1..98
    LF_ROUND_LAVA = 7,   // circular rooms, lava rivers, sand veins, no doors, levels 1..60
    LF_DUNGEON_TINY = 8, // smallest levels built at half size (11 x 33) with water rivers, levels 1..60
    LF_MAZE = 9,         // the maze generator, levels 1..40
    LF_LIFE = 10,        // the cellular generator on an evolving level, levels 1..40
    LF_CAVERN = 11,      // the classic generator with cavern underlays, levels 60..98
    LF_DUNGEON_COUNT
};

// The first dungeon type built by the classic generator.
#define LF_FIRST_CLASSIC LF_DUNGEON

// A layout of a few rectangular rooms joined by tunnels, with a vein and a stream; then the player.
bool level_fixture_rooms_builder(const char* name);
// Text picture of the level: one character per grid, the player '@'.
std::string level_picture();

// The data arrays and lists the fixture replaces, kept from before it and put back after it (a real
// start-up may have made them).
struct level_world_keeper {
    level_world_keeper();
    ~level_world_keeper();
};

struct level_fixture {
    level_world_keeper keeper; // first: saves before anything is replaced, restores last
    cave_fixture cave;
    std::vector<dungeon_info_type> dungeons;
    std::vector<trap_type> traps;
    std::vector<object_kind> kinds;
    std::vector<vault_type> vaults;
    std::vector<wilderness_type_info> wild_features;
    std::vector<wilderness_map> wild_cells;
    std::vector<wilderness_map*> wild_rows;
    std::string vault_text;
    std::vector<monster_type> monsters, monsters_spare;
    std::vector<object_type> objects;
    std::vector<char> names;
    temp_dir dungeon_dir;
    temp_dir edit_dir; // an empty world map, so the surface reads a file that exists
    level_generator_type* saved_generators;
    char* saved_edit_dir = nullptr;

    level_fixture();
    ~level_fixture();
    // Registers a generator for this fixture only (the registry is put back afterwards).
    void add_generator(const char* name, level_builder_fn builder);
    // Makes the level at the depth of the dungeon type from a fixed seed.
    void generate(int dungeon, int depth, unsigned seed);
};
