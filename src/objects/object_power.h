// The innate power an object grants while worn.
#pragma once

struct object_type;

// The power index, -1 when none.
int object_power(const object_type* o);
