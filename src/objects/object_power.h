// The innate power an object grants while worn: object_power lives with the object's flag words.
#pragma once

#include "objects/object_flags.h"
