// The pack and the equipment, as the game loop names them.
#pragma once

#include "foundation/types.h"
#include "objects/item_labels.h"
#include "objects/pack.h"
