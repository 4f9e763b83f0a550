// Choosing the dungeon and level that word of recall leads to.
#pragma once

// Sets recall_dungeon and its deepest level from the player's choice; FALSE when the player backs out.
bool reset_recall(bool no_trepas_max_depth);
