// What the elements do to carried and floor objects, and potions shattering.
#pragma once

struct object_type;

// Stand-ins until object damage is built: no element hurts an object, and a shattered potion has no effect.
bool acid_hurts_object(const object_type* o);
bool elec_hurts_object(const object_type* o);
bool fire_hurts_object(const object_type* o);
bool cold_hurts_object(const object_type* o);
bool potion_smash_effect(int who, int y, int x, int sval);
