// The front end's settings file: windows and display settings.
#pragma once

// Reads the global and per-window sections over the built-in values.
void load_settings();
