// Stand-in until the town buildings exist: no opponent is named, so the arena stays empty.
#include "game/arena.h"

s16 arena_monsters[ARENA_MONSTERS];
