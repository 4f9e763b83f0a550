// The game state the savefile stores, each part declared by its owner and gathered here for the
// savefile's blocks.
#pragma once

#include "cave/level_state.h"
#include "foundation/types.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "magic/projection.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"

#include "objects/automatizer.h"
