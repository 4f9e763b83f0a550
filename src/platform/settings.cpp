// Reading and writing the settings file.
#include "platform/settings.h"

// No settings file is read yet: the built-in values stand.
void load_settings() {}
