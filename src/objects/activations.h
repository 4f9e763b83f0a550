// Activations of worn objects.
#pragma once

#include "objects/object_type.h"

// In describe mode (doit false) the activation's text; performing it is the activation command's.
const char* activation_aux(object_type* o_ptr, bool doit, int item);
