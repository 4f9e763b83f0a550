// Objects reaching the town's black market from outside it.
#pragma once

struct object_type;

// Moves the object into the black market of the player's town (a full market, or a town without
// one, loses it) and wipes the record it came from. The store globals are left as they were.
void give_to_black_market(object_type* o);
