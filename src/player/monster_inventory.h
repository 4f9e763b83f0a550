// The list of what a monster carries, drawn over the map.
#pragma once

// Lists the monster's carried objects on the screen, their slots into out_list (room for 23); the count.
int show_monster_inven(int m_idx, int* out_list);
