// Item sets: the bonuses a worn piece gives with the others of its set.
#pragma once

struct object_type;

// Adds the set bonus the worn artifact gives with the pieces worn so far.
void apply_item_set(const object_type* o);
