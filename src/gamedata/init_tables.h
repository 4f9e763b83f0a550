// The tables start-up makes besides the data arrays: the fixed tables, the tables scripts grow, the
// towns, the wilderness map, the working arrays, the links between arrays and the allocation tables.
#pragma once

#include "foundation/types.h"

// Depths run from 0 to 199.
#define MAX_DEPTH 200
// Rows of the special-level flags: depths below a dungeon type's first level.
#define MAX_DUNGEON_DEPTH 128
// Lasting-effect slots.
#define MAX_EFFECTS 128

// The per-power bytes of the player: one per innate power, 0 none.
extern byte* player_powers;

// The deepest level reached per dungeon type, and the special levels done: MAX_DUNGEON_DEPTH rows (depth
// below the dungeon's first level) of one byte per dungeon type.
extern s16* max_dlv;
extern byte** special_lvl;

// One entry of an allocation table: a kind or race and the level it appears from.
struct alloc_entry {
    s16 index;
    byte level;
    byte prob1; // base probability
    byte prob2; // filtered probability
    byte prob3; // working probability
};

extern alloc_entry* kind_alloc_table;
extern s16 kind_alloc_size;
extern alloc_entry* race_alloc_table;
extern s16 race_alloc_size;

// The first table step: quarks, messages, powers, quests, gods, the spell counts, the "begin" raise of
// HOOK_INIT_GAME, the limits file and the lasting effects. 0, or nonzero when the limits file fails.
int init_misc();

// Grow a table to n entries keeping the old ones (the new ones cleared).
void resize_powers(int n);
// Gives the power table and the player's power bytes back, as before the first start-up.
void release_powers();
void resize_quests(int n);
// Gives the quest table's block back; the table is empty after.
void release_quests();
void resize_gods(int n);

int init_towns();
// Gives the town's stores their stock arrays the first time the town is entered.
void alloc_town_stores(int town);
int init_wilderness_map();
int init_other();
// Gives the working arrays init_other made back (the lists, the allow tables, the deepest levels and
// the special-level rows), as before the first start-up; the lists start again at their first slot.
void release_working_arrays();
int init_alloc();
// Gives both allocation tables back, as before the first start-up: a table left behind would still
// name the races and kinds of arrays given back since.
void release_alloc_tables();

// Every artifact's set becomes -1, then each set's members get the set's index.
void link_artifact_sets();
// Marks the dungeons' final guardians and their drops as special generation only.
void mark_final_guardians();
