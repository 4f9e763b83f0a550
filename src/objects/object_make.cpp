// Making objects and putting them on the floor.
#include "objects/object_make.h"

byte* k_allow_special = nullptr;
byte* a_allow_special = nullptr;

// Object magic is not made yet: the object stays plain.
void apply_magic(object_type*, int, bool, bool, bool) {}

// Artifact extras are not made yet: nothing is added.
void add_artifact_extras(object_type*) {}

// Objects are not made yet: nothing is placed.
void place_object(int, int, bool, bool, int) {}

// Objects cannot lie on the floor yet: nothing is dropped.
s16 drop_near(object_type*, int, int, int) {
    return 0;
}
