// Levels kept in files of their own: persistent dungeon levels.
#pragma once

// Loads the saved level of that name into the grid; false when there is none.
bool load_persistent_level(const char* name);
