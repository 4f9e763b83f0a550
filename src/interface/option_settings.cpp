// Numeric option settings (stand-in: see the header).
#include "interface/option_settings.h"

byte hp_warn_level = 0;
