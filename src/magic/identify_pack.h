// Identifying the whole pack and equipment, plainly or fully.
#pragma once

struct object_type;

// Every occupied slot made known, each followed by HOOK_IDENTIFY with the slot and "normal".
void identify_pack();
// The object known and mentally examined, its kind learnt; what the alchemist's learning answers.
bool identify_object_fully(object_type* o_ptr);
// identify_object_fully on every occupied slot, each followed by HOOK_IDENTIFY with "full".
void identify_pack_fully();
