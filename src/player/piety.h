// The piety of the god the player worships.
#pragma once

#include "foundation/types.h"

// Changes the piety when god is the one worshipped (-1: whichever is).
void inc_piety(int god, s32 amount);
