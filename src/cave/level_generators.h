// The level generator registry: generators by name, newest first, each with what to add after its layout.
#pragma once

#include "foundation/types.h"

typedef bool (*level_builder_fn)(const char* name);

struct level_generator_type {
    char* name;               // owned copy
    level_builder_fn builder; // false: the attempt failed
    byte stairs;              // after the builder: place the staircases
    byte monsters;            //   the random monsters
    byte objects;             //   objects and gold
    byte misc;                //   traps, rubble, altars, gates and fountains
    level_generator_type* next;
};

extern level_generator_type* level_generators;

// Pushes a new entry at the head; a name registered twice shadows the older entry.
void add_level_generator(const char* name, level_builder_fn builder, bool stairs, bool monsters, bool objects,
                         bool misc);

// The three built-in generators, registered at start-up.
bool level_build_dungeon(const char* name);
bool level_build_maze(const char* name);
bool level_build_life(const char* name);
