// The symbiote the player carries.
#pragma once

// "your " and its race, or its given name; capitalised when cap is set.
const char* symbiote_name(bool cap);
// The symbiote's attack on its host is its melee (monsters/monster_melee.h).
#include "monsters/monster_melee.h"
