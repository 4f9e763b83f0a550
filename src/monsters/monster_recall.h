// The recall of a monster race: the paragraph of what the player has learnt of it, its title line, and
// the two screens that show them.
#pragma once

// Writes the paragraph through text_out. With cheat_know every fact is shown; the race's lore is put
// back afterwards unless keep is true.
void describe_race_lore(int r_idx, int ego, bool keep);
// Writes the race's title on row 0 of the current terminal.
void recall_title(int r_idx, int ego);
// The recall on the main screen from row 1, with the title above it.
void show_monster_recall(int r_idx, int ego, int keep);
// The recall filling the current terminal (the recall sub-window); the lore is always put back.
void show_monster_recall_term(int r_idx, int ego);
