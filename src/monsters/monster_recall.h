// The recall text of a monster race.
#pragma once

// Writes the race's recall on the main screen from row 1; keep leaves the rows below as they are.
void show_monster_recall(int r_idx, int ego, int keep);
