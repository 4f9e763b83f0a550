// The "maze" and "life" level generators.
#include "cave/maze_life.h"

#include <cstring>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/cellular.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_generators.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/level_desc.h"

namespace {

const int maze_di[4] = {0, -1, 0, 1};
const int maze_dj[4] = {1, 0, -1, 0};
// The side a move in each direction opens in the cell it leaves, and in the cell it enters.
const byte maze_leave[4] = {MAZE_EAST, MAZE_NORTH, MAZE_WEST, MAZE_SOUTH};
const byte maze_arrive[4] = {MAZE_WEST, MAZE_SOUTH, MAZE_EAST, MAZE_NORTH};

struct carve_frame {
    int i, j, dir, tried;
};

// Entering a cell: mark the side it was entered by, perhaps turn.
carve_frame enter_cell(maze_cells& cells, int i, int j, int dir) {
    cells[i][j] |= maze_arrive[dir];
    if (1 + rand_div_int(100) < 50) dir = rand_div_int(4);
    return carve_frame{i, j, dir, 0};
}

} // namespace

// Depth first with its own stack (a full level has over 3,000 cells), drawing the same numbers in the
// same order as the recursive walk.
void maze_carve(maze_cells& cells, int i, int j, int dir) {
    std::vector<carve_frame> stack;
    stack.push_back(enter_cell(cells, i, j, dir));
    while (!stack.empty()) {
        carve_frame& f = stack.back();
        if (f.tried == 4) {
            stack.pop_back();
            continue;
        }
        int d = (f.dir + f.tried++) % 4;
        int ni = f.i + maze_di[d], nj = f.j + maze_dj[d];
        if (ni < 0 || nj < 0 || ni >= MAZE_ROWS || nj >= MAZE_COLS || cells[ni][nj] != 0) continue;
        cells[f.i][f.j] |= maze_leave[d];
        stack.push_back(enter_cell(cells, ni, nj, d));
    }
}

// Only the drawn cells (rows 1..h/2 - 2, columns 1..w/2 - 2) take part: corridors through undrawn cells
// would leave the drawn maze in pieces, and a level keeps its layout, not its seed.
bool level_build_maze(const char*) {
    maze_cells* cells = mem_acquire_array<maze_cells>(1);
    std::memset(cells, MAZE_BORDER, sizeof(maze_cells));
    int rows = cur_hgt / 2 - 2, cols = cur_wid / 2 - 2;
    if (rows < 1 || cols < 1) {
        mem_release_array(cells, 1);
        return false;
    }
    for (int i = 1; i <= rows; i++)
        for (int j = 1; j <= cols; j++)
            (*cells)[i][j] = 0;
    int si = 1 + rand_div_int(rows), sj = 1 + rand_div_int(cols);
    maze_carve(*cells, si, sj, rand_div_int(4));
    byte start = 0;
    for (int d = 0; d < 4; d++) {
        byte n = (*cells)[si + maze_di[d]][sj + maze_dj[d]];
        if (n != MAZE_BORDER && (n & maze_arrive[d])) start |= maze_leave[d];
    }
    (*cells)[si][sj] = start;
    for (int i = 1; i <= rows; i++)
        for (int j = 1; j <= cols; j++) {
            byte c = (*cells)[i][j];
            if (!c && !(i == si && j == sj)) continue;
            place_floor(2 * i, 2 * j);
            if (c & MAZE_EAST) place_floor(2 * i, 2 * j + 1);
            if (c & MAZE_SOUTH) place_floor(2 * i + 1, 2 * j);
        }
    mem_release_array(cells, 1);
    return new_player_spot(get_branch());
}

bool level_build_life(const char*) {
    for (int y = 1; y < cur_hgt - 1; y++)
        for (int x = 1; x < cur_wid - 1; x++) {
            cave_set_info(y, x, CAVE_MARK | CAVE_GLOW | CAVE_ROOM);
            if (rand_div_fixed<100>() > 44)
                place_filler(y, x);
            else
                place_floor(y, x);
        }
    evolve_new_level(3);
    return new_player_spot(get_branch());
}
