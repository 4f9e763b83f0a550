// Whether the current level is a quest level.
#pragma once

// The quest of the current level (the depth is not consulted), 0 none.
int get_level_quest(int depth);
