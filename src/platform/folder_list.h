// Listing the sub-folders of a folder on this system.
#pragma once

#include <string>
#include <vector>

// The names of the folder's sub-folders (not "." or ".."), in byte order so every system lists them
// alike; -1 when the folder cannot be read, else 0.
int platform_list_subfolders(const char* dir, std::vector<std::string>& names);
