// Making objects and putting them on the floor.
#include "objects/object_make.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "foundation/random.h"

byte* k_allow_special = nullptr;
byte* a_allow_special = nullptr;

// Object magic is not made yet: the object stays plain.
void apply_magic(object_type*, int, bool, bool, bool) {}

// Artifact extras are not made yet: nothing is added.
void add_artifact_extras(object_type*) {}

// Objects are not made yet: nothing is placed.
void place_object(int, int, bool, bool, int) {}

// Objects cannot lie on the floor yet: nothing is dropped.
s16 drop_near(object_type*, int, int, int) {
    return 0;
}

// Gold is not made yet: nothing is placed.
void place_gold(int, int) {}

// Object allocation does not exist yet: the theme and filters are kept, and no kind is drawn.
static obj_theme current_theme;
void set_object_theme(const obj_theme& theme) {
    current_theme = theme;
}
bool (*get_obj_num_hook)(int k_idx) = nullptr;
bool alloc_kind_table_valid = false;
bool kind_is_good(int) {
    return false;
}
bool kind_is_legal(int) {
    return true;
}
void get_obj_num_prep() {}
s16 get_obj_num(int) {
    return 0;
}

// Random artifacts are not made yet: the object stays as it is.
bool create_artifact(object_type*, bool, bool) {
    return false;
}

// The bonus follows the level as the object subsystem will: a normal draw around max * level / 128
// with a spread of max / 4, held to 0..max.
int m_bonus(int max, int level) {
    if (max <= 0) return 0;
    if (level > 127) level = 127;
    if (level < 0) level = 0;
    int v = rand_normal(max * level / 128, max / 4);
    return v < 0 ? 0 : (v > max ? max : v);
}

void reveal_grid_trap(int y, int x) {
    if (!in_bounds(y, x)) return;
    cave_type* c_ptr = &cave_grid[y][x];
    if (!c_ptr->t_idx || (c_ptr->info & CAVE_TRDT)) return;
    c_ptr->info |= CAVE_TRDT;
    redraw_grid(y, x);
}
