// Looking around and choosing a target interactively: the interesting grids of the panel, nearest
// first, each described on the top line.
#pragma once

#include "objects/object_type.h"

#define TARGET_MONSTERS_ONLY 1
#define TARGET_LOOK_MODE 2

bool grid_is_interesting(int y, int x);
// Rebuilds look_grid_count/look_grid_y/look_grid_x for the panel and sorts it by distance.
void collect_interesting_grids(int mode);
// Shows one object line; true when the caller must stop and return *key.
bool look_describe_object(int y, int x, int mode, const char* info, bool* nothing_shown, object_type* o_ptr,
                          char* out, const char** s1, const char** s2, const char** s3, char* key);
// Describes the grid, thing by thing; the key that ended the description.
char look_describe_grid(int y, int x, int mode, const char* info);
// The look and target loop; true when a target is set on return.
bool target_set_interactive(int mode);
