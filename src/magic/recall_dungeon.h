// Choosing the dungeon and level that word of recall leads to.
#pragma once

#include <vector>

// The chooser's page: up to 20 listed dungeons from start, when show_list, and its prompt on the top line.
void show_dungeon_list(const std::vector<int>& dungeons, int start, int count, bool show_list);
// The dungeon the player picks among those reached that allow recall (or any one named with "@"); -1 when
// the player escapes.
int choose_recall_dungeon();
// Sets recall_dungeon and its deepest level from the player's choice; FALSE when the player backs out.
// With no_trepas_max_depth the level cannot be chosen below the deepest one reached.
bool reset_recall(bool no_trepas_max_depth);
