// Sealing the level's outer ring.
#include "cave/level_border.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "foundation/random.h"

// Makes the edge permanent while keeping its look: the shown feature goes into mimic first,
// because cave_set_feat then replaces feat.
static void seal_grid(int y, int x, bool empty) {
    cave_type* c_ptr = &cave_grid[y][x];
    c_ptr->mimic = static_cast<byte>(empty ? filler_mix[rand_div_int(MIX_SIZE)] : c_ptr->feat);
    cave_set_feat(y, x, FEAT_PERM_SOLID);
}

void seal_level_border(bool empty) {
    for (int x = 0; x < cur_wid; x++) {
        seal_grid(0, x, empty);
        seal_grid(cur_hgt - 1, x, empty);
    }
    // Skips the corners, already sealed above; a second pass would copy FEAT_PERM_SOLID into their
    // mimic.
    for (int y = 1; y < cur_hgt - 1; y++) {
        seal_grid(y, 0, empty);
        seal_grid(y, cur_wid - 1, empty);
    }
}
