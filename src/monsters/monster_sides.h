// Which side a monster is on.
#pragma once

#include "monsters/monster_type.h"

// -1 for enemies, 0 for neutrals, 1 for friends, pets and companions.
int is_friend(const monster_type* m);
// TRUE while the player may take one more companion.
bool can_create_companion();
