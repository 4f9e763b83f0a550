// The archer's actions beside their commands.
#pragma once

#include "objects/object_type.h"

// TRUE for junk and skeletons, which arrows and bolts are made from.
bool item_tester_hook_ammo_material(const object_type* o);
