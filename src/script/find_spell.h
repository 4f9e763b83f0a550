// The spell look-up by name that data files reach through the script function find_spell.
#pragma once

#include "foundation/types.h"

// The number the script function find_spell gives for the name; -1 (an unknown spell) when the call
// fails, after "ERROR in lua_call while calling 'find_spell'.".
s32 lua_find_spell(const char* name);
