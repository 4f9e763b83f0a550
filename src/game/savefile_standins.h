// Game state the savefile stores whose own subsystems are not built yet. Each is a stand-in at the
// least: a plain value that a load restores and a save writes, until its owner declares it. The rest of
// what the savefile keeps lives with its owners, included here.
#pragma once

#include "cave/level_state.h"
#include "foundation/types.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "magic/projection.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"

#include "objects/automatizer.h"
