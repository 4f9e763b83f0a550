// The character's saved special levels: their files, removed when the character is gone.
#pragma once

#include <cstddef>

// A kept level's file, "<savefile stem>.<save name>" in the save folder, into path. A save name from a
// level description is a file name, never a path: false for one that is.
bool saved_level_path(const char* save_name, char* path, size_t size);
// Deletes the kept level files of the savefile played, for every level of the dungeons that has a save name.
void wipe_saved_levels();
