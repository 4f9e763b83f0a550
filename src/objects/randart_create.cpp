// Turning an object into a random artifact.
#include "objects/randart_create.h"

bool create_artifact(object_type*, bool, bool) {
    return false;
}
