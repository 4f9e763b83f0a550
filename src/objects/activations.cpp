// Activations of worn objects.
#include "objects/activations.h"

// Stand-in until activations are built: no text, nothing done.
const char* activation_aux(object_type*, bool, int) {
    return "";
}
