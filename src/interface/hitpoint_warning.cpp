// The hit-point warning level. The options menu that sets it comes with the options screens.
#include "interface/hitpoint_warning.h"

byte hitpoint_warn;
