// The characters the event quests place in town and in the dungeon, talk with and send away.
#pragma once

#include <initializer_list>

#include "foundation/types.h"

struct object_type;

// Draws for a spot to stand on; past them the last grid drawn is tried.
#define QUEST_FOLK_TRIES 10000

// Whether monster m_idx is alive and of the race with that exact name; false when the module has no
// such race.
bool quest_folk_is(int m_idx, const char* race_name);
// A grid on the level a character may be put on: floor, no monster trap, no monster, not the player's.
bool quest_folk_floor(int y, int x);
// Places the named race at (y, x), allowed for this placement; the slot, or 0 when the module has no
// such race or the grid refuses it.
s16 quest_folk_place(int y, int x, const char* race_name, int status);
// Places the named race hostile on a floor grid near the middle of the level that the player cannot
// see and that is not remembered ground; the slot or 0.
s16 quest_folk_place_in_town(const char* race_name);
// Whether the player is in the town view of that town of the module.
bool quest_folk_in_town(int town);
// The pack object the player offers with the give command; null for any index outside the pack.
object_type* quest_folk_offered(int item);
// Lines said in white.
void quest_folk_say(std::initializer_list<const char*> lines);
