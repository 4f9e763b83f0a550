// Equipment slots: where an object is worn, which free slot of a body part to use, and the slot texts.
#pragma once

#include "objects/object_type.h"

// The first free slot of the body-part kind (an INVEN_ constant); the kind itself when all are taken;
// -1 when the body lacks the part.
int get_slot(int kind);
// Where the object goes (-1 nowhere); with ideal, the kind's first slot without looking for a free one.
int wield_slot_ideal(object_type* o_ptr, bool ideal);
int wield_slot(object_type* o_ptr);
// The equipment list's title of a slot, and the phrase messages use for it.
const char* slot_title(int slot);
const char* describe_slot_use(int slot);
