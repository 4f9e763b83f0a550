// Altars: worshipping a god, and sacrifices to Melkor.
#pragma once

struct object_type;

// The altar's god, 0 when the feature is no altar of a god the module has.
int altar_god(int feat);
// Whether the object may be sacrificed to Melkor: a whole corpse, or a book without Udun spells.
bool melkor_sacrifice_test(const object_type* o);
// The piety the sacrifice of the object gives.
int melkor_sacrifice_piety(const object_type* o);
