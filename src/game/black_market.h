// Objects reaching the town's black market from outside it.
#pragma once

struct object_type;

// Stand-in until the stores take objects: the object is lost.
void give_to_black_market(object_type* o);
