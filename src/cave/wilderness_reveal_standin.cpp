// Stand-in until the overworld is built: revealing marks the cells near the point known.
#include "cave/grid_tests.h"
#include "cave/wilderness.h"

void reveal_wilderness_area(int y, int x, int, int size) {
    if (!wild_map) return;
    for (int row = 0; row < max_wild_y; row++)
        for (int col = 0; col < max_wild_x; col++)
            if (distance(y, x, row, col) < size) wild_map[row][col].known = TRUE;
}
bool8 wild_encounter = FALSE;
