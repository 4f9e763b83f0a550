// An object of a kind made as the game makes a plain one, for tests that build piles, packs and names.
#pragma once

#include "objects/object_type.h"

// The kind's object, `number` of it, marked known when `known`.
object_type prepared_object(int k_idx, int number, bool known);
