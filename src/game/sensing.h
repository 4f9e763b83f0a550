// Pseudo-identification: sensing what carried items are worth.
#pragma once

struct object_type;

// The senses of an object for the heavy and light combat feeling and the heavy and light magic feeling
// (SENSE_ values).
int value_check_aux1(const object_type* o_ptr);
int value_check_aux2(const object_type* o_ptr);
int value_check_aux1_magic(const object_type* o_ptr);
int value_check_aux2_magic(const object_type* o_ptr);
// Which feeling applies to the object: 0 none, 1 combat, 2 magic.
int select_sense(const object_type* o_ptr, bool combat, bool magic);

// The world step's pass of feelings over the pack and the equipment.
void sense_inventory();
// The mind power: the player feels one chosen item; always TRUE.
bool meditate_on_item();
