// Room kinds 1 to 4: the simple room, overlapping rooms, the cross and the room with an inner room.
#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_fill.h"
#include "cave/rooms.h"
#include "foundation/hooks.h"
#include "foundation/random.h"
#include "objects/object_type.h"
#include "objects/object_make.h"

namespace {

u16 room_bits(bool light) {
    return static_cast<u16>(CAVE_ROOM | (light ? CAVE_GLOW : 0));
}

// Floor with the room bits over the rectangle, the level's border left out.
void room_floor(int y1, int x1, int y2, int x2, bool light) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            if (!in_bounds_inner(y, x)) continue;
            place_floor(y, x);
            cave_info_add(y, x, room_bits(light));
        }
}

// Outer wall with the room bits on the rectangle's outline, the level's border left out.
void room_outline(int y1, int x1, int y2, int x2, bool light) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            if (y != y1 && y != y2 && x != x1 && x != x2) continue;
            if (!in_bounds_inner(y, x)) continue;
            cave_set_feat(y, x, feat_wall_outer);
            cave_info_add(y, x, room_bits(light));
        }
}

// A plain room: the rectangle grown by one is floor, its outline wall.
void plain_room(int y1, int x1, int y2, int x2, bool light) {
    // The floor also covers the grids of the outline, so the wall has to come second.
    room_floor(y1 - 1, x1 - 1, y2 + 1, x2 + 1, light);
    room_outline(y1 - 1, x1 - 1, y2 + 1, x2 + 1, light);
}

// Two rectangles drawn as rooms, then both floored again so each clears the other's walls.
void joined_rooms(const int a[4], const int b[4], bool light) {
    plain_room(a[0], a[1], a[2], a[3], light);
    plain_room(b[0], b[1], b[2], b[3], light);
    // These rectangles are not grown, so an outline is cleared only where it runs through the
    // other's floor.
    room_floor(a[0], a[1], a[2], a[3], light);
    room_floor(b[0], b[1], b[2], b[3], light);
}

// Unlike room_floor and room_outline this tests no bounds and adds no room bits, so it is for
// grids already laid as room.
void inner_wall(int y, int x) {
    cave_set_feat(y, x, feat_wall_inner);
}

void inner_block(int y1, int x1, int y2, int x2) {
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            inner_wall(y, x);
}

void floor_object(int y, int x) {
    place_object(y, x, false, false, OBJ_FOUND_FLOOR);
}

} // namespace

void door_in_ring(int yval, int xval, int dy, int dx, bool locked) {
    // One coordinate stays at the centre: extents 3 and 10 give a door 3 rows above or below it,
    // or 10 columns left or right. The ring has to be drawn first, since the door takes the place
    // of a wall.
    int y = yval, x = xval;
    switch (rand_div_int(4)) {
    case 0:
        y = yval - dy;
        break;
    case 1:
        y = yval + dy;
        break;
    case 2:
        x = xval - dx;
        break;
    default:
        x = xval + dx;
        break;
    }
    if (locked)
        place_locked_door_at(y, x);
    else
        place_secret_door_at(y, x);
}

void build_simple_room(int by, int bx) {
    // A hook that returns true replaces the room; nothing has been drawn or reserved by then.
    if (process_hooks(HOOK_BUILD_ROOM1, "(d,d)", by, bx)) return;
    bool light = room_is_lit_square();
    // With the centre line added, h comes out as 3..8 and w as 3..23.
    int up = 1 + rand_div_int(4), left = 1 + rand_div_int(11);
    int down = 1 + rand_div_int(3), right = 1 + rand_div_int(11);
    int w = left + right + 1, h = up + down + 1;
    int xval, yval;
    if (!alloc_room_space(w + 2, h + 2, false, by, bx, &xval, &yval)) return;
    int y1 = yval - h / 2, x1 = xval - w / 2, y2 = yval + (h + 1) / 2, x2 = xval + (w + 1) / 2;
    plain_room(y1, x1, y2, x2, light);
    // Pillars stand on every second row and column; the rows between them stay whole floor, so no
    // part is cut off.
    if (rand_div_int(20) == 0) {
        for (int y = y1; y <= y2; y += 2)
            for (int x = x1; x <= x2; x += 2)
                inner_wall(y, x);
    } else if (rand_div_int(50) == 0) {
        // Starts two grids in from the corners, which stay open; a side of fewer than five grids
        // gets no pillars.
        for (int y = y1 + 2; y <= y2 - 2; y += 2) {
            inner_wall(y, x1);
            inner_wall(y, x2);
        }
        for (int x = x1 + 2; x <= x2 - 2; x += 2) {
            inner_wall(y1, x);
            inner_wall(y2, x);
        }
    }
}

void build_overlapping_rooms(int by, int bx) {
    int xval, yval;
    // The size covers both rectangles at their largest, walls included: 4 + 1 rows each way from
    // the centre make 11, and 11 + 1 columns each way make 25.
    if (!alloc_room_space(25, 11, false, by, bx, &xval, &yval)) return;
    bool light = room_is_lit_square();
    int a[4], b[4];
    // Both rectangles contain the centre whatever is drawn, so they overlap and form one room. The
    // first can reach farther up and left, the second farther down and right.
    a[0] = yval - (1 + rand_div_int(4));
    a[2] = yval + 1 + rand_div_int(3);
    a[1] = xval - (1 + rand_div_int(11));
    a[3] = xval + 1 + rand_div_int(10);
    b[0] = yval - (1 + rand_div_int(3));
    b[2] = yval + 1 + rand_div_int(4);
    b[1] = xval - (1 + rand_div_int(10));
    b[3] = xval + 1 + rand_div_int(11);
    joined_rooms(a, b, light);
}

// The cross's centre: a pillar, a guarded vault, a broken ring, a plus or a single pillar, or nothing.
static void cross_centre(int yval, int xval) {
    switch (rand_div_int(4)) {
    case 1:
        // The block fills the whole crossing of the three-wide arms, so the arms touch only
        // diagonally.
        inner_block(yval - 1, xval - 1, yval + 1, xval + 1);
        break;
    case 2:
        place_rect_outline(yval - 1, xval - 1, yval + 1, xval + 1, feat_wall_inner, CAVE_ROOM);
        door_in_ring(yval, xval, 1, 1, false);
        floor_object(yval, xval);
        vault_scatter_monsters(yval, xval, 3 + rand_div_int(2));
        // Offsets of up to 4 reach past the small vault, so traps can lie in the arms too.
        vault_scatter_traps(yval, xval, 4, 4, 2 + rand_div_int(3));
        break;
    case 3:
        // Each test is a fresh draw: 1/3 for the ring, 2/9 for the plus, 4/27 for the single
        // pillar and 8/27 for nothing.
        if (rand_div_int(3) == 0) {
            for (int s : {-1, 1}) {
                // The eight walls stand on both edges of each arm, two grids out, and leave its
                // middle grid open.
                inner_wall(yval + s, xval - 2);
                inner_wall(yval + s, xval + 2);
                inner_wall(yval - 2, xval + s);
                inner_wall(yval + 2, xval + s);
            }
            if (rand_div_int(3) == 0) {
                // Fills the four gaps left in the ring, which closes the centre.
                place_secret_door_at(yval, xval - 2);
                place_secret_door_at(yval, xval + 2);
                place_secret_door_at(yval - 2, xval);
                place_secret_door_at(yval + 2, xval);
            }
        } else if (rand_div_int(3) == 0) {
            inner_wall(yval, xval);
            for (int i = 0; i < 4; i++)
                inner_wall(yval + ddy_ddd[i], xval + ddx_ddd[i]);
        } else if (rand_div_int(3) == 0) {
            inner_wall(yval, xval);
        }
        break;
    default:
        break;
    }
}

void build_cross_room(int by, int bx) {
    int xval, yval;
    if (!alloc_room_space(25, 11, false, by, bx, &xval, &yval)) return;
    bool light = room_is_lit_square();
    // Arms reach 3 or 4 rows and 3 to 11 columns, so they extend past the ring that cross_centre
    // may put two grids out.
    int dy = 3 + rand_div_int(2), dx = 3 + rand_div_int(9);
    const int vertical[4] = {yval - dy, xval - 1, yval + dy, xval + 1};
    const int horizontal[4] = {yval - 1, xval - dx, yval + 1, xval + dx};
    joined_rooms(vertical, horizontal, light);
    cross_centre(yval, xval);
}

// Kind 4 variant 2: a central pillar, perhaps two more, perhaps a treasure passage through them.
static void inner_room_pillars(int yval, int xval) {
    inner_block(yval - 1, xval - 1, yval + 1, xval + 1);
    if (rand_div_int(2) == 0) {
        // One draw moves both side pillars: they cover columns 4..6 from the centre when v is 0,
        // and 5..7 when it is 1.
        int v = rand_div_int(2);
        inner_block(yval - 1, xval - v - 6, yval + 1, xval - v - 4);
        inner_block(yval - 1, xval + v + 4, yval + 1, xval + v + 6);
    }
    if (rand_div_int(3) != 0) return;
    // Walls above and below, with the ends closed at column 5 on each side, box in the middle row.
    // The central pillar splits it into two cells, each with its own door, monsters and perhaps an
    // object.
    for (int x = xval - 5; x <= xval + 5; x++) {
        inner_wall(yval - 1, x);
        inner_wall(yval + 1, x);
    }
    inner_wall(yval, xval - 5);
    inner_wall(yval, xval + 5);
    // The row is yval - 1 or yval + 1, drawn apart for each door. Column 3 is open inside even
    // when a side pillar takes column 4.
    place_secret_door_at(yval - 1 + 2 * rand_div_int(2), xval - 3);
    place_secret_door_at(yval - 1 + 2 * rand_div_int(2), xval + 3);
    vault_scatter_monsters(yval, xval - 2, 1 + rand_div_int(2));
    vault_scatter_monsters(yval, xval + 2, 1 + rand_div_int(2));
    if (rand_div_int(3) == 0) floor_object(yval, xval - 2);
    if (rand_div_int(3) == 0) floor_object(yval, xval + 2);
}

// Kind 4 variant 4: four compartments with secret doors in the inner wall.
static void inner_room_compartments(int yval, int xval) {
    // The two walls cross at the centre and run up to the inner wall, leaving four compartments of
    // 2 rows by 9 columns.
    for (int y = yval - 2; y <= yval + 2; y++)
        inner_wall(y, xval);
    for (int x = xval - 9; x <= xval + 9; x++)
        inner_wall(yval, x);
    if (rand_div_int(100) >= 50) {
        // One draw serves all four doors, so they mirror each other: i 2 puts them in rows yval -
        // 2 and yval + 2 of both side walls.
        int i = 1 + rand_div_int(3);
        place_secret_door_at(yval - i, xval - 10);
        place_secret_door_at(yval + i, xval - 10);
        place_secret_door_at(yval - i, xval + 10);
        place_secret_door_at(yval + i, xval + 10);
    } else {
        // The same mirroring in the top and bottom walls: i 4 gives columns xval - 4 and xval + 4.
        int i = 1 + rand_div_int(10);
        place_secret_door_at(yval - 3, xval - i);
        place_secret_door_at(yval - 3, xval + i);
        place_secret_door_at(yval + 3, xval - i);
        place_secret_door_at(yval + 3, xval + i);
    }
    // The draws centre on the crossing of the walls; one that hits a wall costs a try, and the
    // finds spread over the compartments by chance.
    vault_scatter_objects(yval, xval, 3 + rand_div_int(2));
    // One scatter for each compartment, started one row and four columns from the centre so that
    // it begins on floor.
    for (int sy : {-1, 1})
        for (int sx : {-4, 4})
            vault_scatter_monsters(yval + sy, xval + sx, 1 + rand_div_int(4));
}

void build_inner_room(int by, int bx) {
    int xval, yval;
    if (!alloc_room_space(25, 11, false, by, bx, &xval, &yval)) return;
    bool light = room_is_lit_square();
    room_floor(yval - 4, xval - 11, yval + 4, xval + 11, light);
    room_outline(yval - 4, xval - 11, yval + 4, xval + 11, light);
    place_rect_outline(yval - 3, xval - 10, yval + 3, xval + 10, feat_wall_inner, CAVE_ROOM);
    switch (rand_div_int(5)) {
    case 0:
        door_in_ring(yval, xval, 3, 10, false);
        vault_scatter_monsters(yval, xval, 1);
        break;
    case 1:
        door_in_ring(yval, xval, 3, 10, false);
        place_rect_outline(yval - 1, xval - 1, yval + 1, xval + 1, feat_wall_inner, CAVE_ROOM);
        // This ring lies inside the first and its door is locked, while the outer one is secret.
        door_in_ring(yval, xval, 1, 1, true);
        vault_scatter_monsters(yval, xval, 3 + rand_div_int(3));
        if (rand_div_int(100) < 80)
            floor_object(yval, xval);
        else
            place_random_stair_at(yval, xval);
        vault_scatter_traps(yval, xval, 4, 10, 3 + rand_div_int(3));
        break;
    case 2:
        door_in_ring(yval, xval, 3, 10, false);
        inner_room_pillars(yval, xval);
        break;
    case 3:
        door_in_ring(yval, xval, 3, 10, false);
        // Walls go where y + x is odd, like a chessboard, so the floor grids touch only at their
        // corners.
        for (int y = yval - 2; y <= yval + 2; y++)
            for (int x = xval - 9; x <= xval + 9; x++)
                if ((y + x) & 1) inner_wall(y, x);
        vault_scatter_monsters(yval, xval - 5, 1 + rand_div_int(3));
        vault_scatter_monsters(yval, xval + 5, 1 + rand_div_int(3));
        vault_scatter_traps(yval, xval - 3, 2, 8, 1 + rand_div_int(3));
        vault_scatter_traps(yval, xval + 3, 2, 8, 1 + rand_div_int(3));
        vault_scatter_objects(yval, xval, 3);
        break;
    default:
        // Places its own four doors, so door_in_ring is not called for this variant.
        inner_room_compartments(yval, xval);
        break;
    }
}
