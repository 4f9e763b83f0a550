// Turning an ego object or a growing artifact into an artifact of the alchemist's making.
#pragma once

struct object_type;

void alchemist_make_artifact(object_type* o_ptr);
