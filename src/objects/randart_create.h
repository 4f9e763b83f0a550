// Turning an object into a random artifact.
#pragma once

#include "objects/object_type.h"

// Stand-in until random artifacts are made: the object stays as it is; false.
bool create_artifact(object_type* o_ptr, bool a_scroll, bool get_name);
