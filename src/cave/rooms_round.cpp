// Room kinds 9 and 12: the circular room and the crypt shaped by a distorted distance.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/grid_tests.h"
#include "cave/level_fill.h"
#include "cave/rooms.h"
#include "foundation/random.h"
#include "objects/object_make.h"
#include "objects/object_type.h"

// Builds two rounded rooms, each of which reserves its space first and draws nothing when that
// fails. The circular one walls the grids at exactly its radius, floors those nearer and leaves
// the corners of the square untouched. The crypt takes its outline from four random parameters of
// a distorted distance, and may then receive an inner cell with an object, monsters and traps.
void build_circular_room(int by, int bx) {
    bool light = room_is_lit_round();
    int r = 2 + rand_div_int(8);
    int xval, yval;
    if (!alloc_room_space(2 * r + 1, 2 * r + 1, false, by, bx, &xval, &yval)) return;
    u16 bits = static_cast<u16>(CAVE_ROOM | (light ? CAVE_GLOW : 0));
    for (int y = yval - r; y <= yval + r; y++)
        for (int x = xval - r; x <= xval + r; x++) {
            int d = distance(yval, xval, y, x);
            if (d > r || !in_bounds_inner(y, x)) continue;
            if (d == r)
                cave_set_feat(y, x, feat_wall_outer);
            else
                place_floor(y, x);
            cave_info_add(y, x, bits);
        }
}

// Checks the 5 by 5 block that must be floor before a cell is built. A crypt of radius 2 has its
// edge inside that block, so only radius 3 and up can pass.
static bool centre_is_open(int yval, int xval) {
    for (int y = yval - 2; y <= yval + 2; y++)
        for (int x = xval - 2; x <= xval + 2; x++)
            if (!grid_is_floor_xy(x, y)) return false;
    return true;
}

void build_crypt_room(int by, int bx) {
    int h1 = rand_div_int(32) - 15, h2 = 1 + rand_div_int(16), h3 = 1 + rand_div_int(32),
        h4 = rand_div_int(32) - 15;
    bool light = room_is_lit_round();
    int r = 1 + rand_div_int(9);
    int xval, yval;
    if (!alloc_room_space(2 * r + 3, 2 * r + 3, false, by, bx, &xval, &yval)) return;
    for (int y = yval - r; y <= yval + r; y++)
        for (int x = xval - r; x <= xval + r; x++) {
            if (!in_bounds_inner(y, x)) continue;
            cave_grid[y][x].info &= ~CAVE_ROOM;
            // The border of the square is wall whatever the distance says, which keeps the crypt
            // closed.
            bool edge = y == yval - r || y == yval + r || x == xval - r || x == xval + r;
            // The plain distance keeps the middle open even when the distortion would shut it.
            bool inside =
                distorted_distance(yval, xval, y, x, h1, h2, h3, h4) <= r || distance(yval, xval, y, x) < 3;
            if (inside && !edge)
                place_floor(y, x);
            else
                cave_set_feat(y, x, feat_wall_outer);
        }
    mark_connected_room(xval, yval, light, xval - r - 1, yval - r - 1, xval + r + 1, yval + r + 1);
    // Half of the crypts with an open centre stay empty.
    if (!centre_is_open(yval, xval) || rand_div_int(2)) return;
    build_inner_cell(xval, yval);
    place_object(yval, xval, false, false, OBJ_FOUND_FLOOR);
    vault_scatter_monsters(yval, xval, 3 + rand_div_int(2));
    vault_scatter_traps(yval, xval, 4, 4, 2 + rand_div_int(3));
}
