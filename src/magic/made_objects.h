// What the skills that make objects (ammunition, boulders, totems) share.
#pragma once

#include "objects/object_type.h"

// Prepares an object of the kind (tval, sval), aware, known and fully examined, found as self-made;
// false, with nothing made, when the module has no such kind.
bool made_object_prepare(object_type* o, int tval, int sval);
// The object used up by one piece, in the pack or on the floor (item as the item prompt gives it).
void made_object_use_material(int item);
