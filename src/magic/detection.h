// Detection: each spell finds one kind of thing within a radius of the player and marks it on the map;
// true when it found anything (detect_traps: always).
#pragma once

#include "foundation/types.h"

// The radius detections reach when a spell gives none of its own.
#define DEFAULT_RADIUS 25

// While set, the gold and object detections show no message (their monster part still speaks).
extern s8 hack_no_detect_message;

bool detect_traps(int rad);
bool detect_doors(int rad);
bool detect_stairs(int rad);
bool detect_treasure(int rad);
// Floor objects, and those a mimic carries at its grid; then the monsters that look like them.
bool detect_objects_gold(int rad);
bool detect_objects_normal(int rad);
bool detect_objects_magic(int rad);

bool detect_monsters_normal(int rad);
bool detect_monsters_invis(int rad);
bool detect_monsters_evil(int rad);
// Monsters whose symbol is one of match's characters.
bool detect_monsters_string(const char* match, int rad);
// Monsters of a race with a flags3 bit of match_flag, which the recall learns.
bool detect_monsters_xxx(u32 match_flag, int rad);
bool detect_monsters_good(int rad);
bool detect_monsters_nonliving(int rad);
// Traps, doors, stairs, treasure, gold, objects, invisible and visible monsters.
bool detect_all(int rad);

// A staircase under the player where the level allows one.
void stair_creation();
