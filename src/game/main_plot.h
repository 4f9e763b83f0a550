// The main plot: the Necromancer, the One Ring, Sauron, Morgoth and the Void beyond him.
#pragma once

#include <initializer_list>

#include "foundation/types.h"

struct object_type;

#define QUEST_NECRO 1
#define QUEST_SAURON 2
#define QUEST_MORGOTH 3
#define QUEST_ONE_RING 17
#define QUEST_ULTRA_GOOD 20
#define QUEST_ULTRA_EVIL 21

#define RACE_NECROMANCER 819
#define RACE_SAURON 860
#define RACE_MORGOTH 862
#define RACE_FLAME_KEEPER 1032
#define RACE_MELKOR 1044
#define ART_ONE_RING 13
#define DUNGEON_MOUNT_DOOM 3
#define DUNGEON_VOID 11
#define DUNGEON_NO_RECALL 6
#define STORE_GALADRIEL 23

int quest_necro_init(int q);
int quest_sauron_init(int q);
int quest_morgoth_init(int q);
int quest_one_init(int q);
int quest_ultrag_init(int q);

// Whether the race exists in the module and its unique is dead for good (a missing race never is).
bool plot_race_dead(int r_idx);
// The race's max_num, made writable only for a race the module has.
void plot_race_revive(int r_idx);
// Shows each line with cmsg_print in the colour.
void plot_say(byte colour, std::initializer_list<const char*> lines);
// Moves plot line 0 on to quest q (0 for none) and runs q's set-up.
void plot_advance(int q);
// Puts the object straight into the pack, dropping the last pack slot first when the pack is full.
void plot_give_object(object_type* o, const char* urge);
// Whether the grid the player steps onto is Galadriel's house.
bool plot_is_galadriel(int y, int x);
