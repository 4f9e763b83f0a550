// The display settings' values before the settings file is read.
#include "platform/display.h"

bool8 bigtile_requested = FALSE;
bool8 use_bigtile = FALSE;
bool8 use_zoom = FALSE;
s16 zoom_factor = 1;
byte graphics_requested = 0;
bool8 sound_requested = FALSE;
u16 gamma_value = 0;
