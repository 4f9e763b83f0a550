// A level for spell tests from a text picture.
#include "support/spell_level.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_type.h"

namespace {

struct legend_entry {
    char c;
    int feat;
};
// Three characters share the floor: '@' and '^' also place something on it, which the constructor
// does separately.
const legend_entry legend[] = {
    {'#', FEAT_WALL_EXTRA}, {'.', FEAT_FLOOR},   {'@', FEAT_FLOOR},  {'^', FEAT_FLOOR},
    {'+', FEAT_DOOR_HEAD},  {'\'', FEAT_OPEN},   {'s', FEAT_SECRET}, {'<', FEAT_LESS},
    {'>', FEAT_MORE},       {'*', FEAT_MAGMA_H}, {'q', FEAT_QUARTZ}, {'P', FEAT_PERM_SOLID},
};

// Both magma features with treasure show as '*'. '@' and '^' are passed over, so a floor comes
// back as '.'.
char legend_char(int feat) {
    if (feat == FEAT_MAGMA_K) return '*';
    for (const legend_entry& e : legend)
        if (e.feat == feat && e.c != '@' && e.c != '^') return e.c;
    return '?';
}

} // namespace

// The member world is built before this body runs, so its races, grid and lists are already there
// to be saved and changed.
spell_level::spell_level(std::vector<std::string> picture) : rows(std::move(picture)) {
    // Copies the records, not the pointer, because tests change races in place.
    saved_races.assign(r_info, r_info + max_r_idx);
    // The flags are set before any grid is laid, so the features already have them when
    // cave_set_feat places them.
    world.cave.set_flags(FEAT_MORE, FF1_FLOOR | FF1_REMEMBER);
    world.cave.set_flags(FEAT_LESS, FF1_FLOOR | FF1_REMEMBER);
    world.cave.set_flags(FEAT_OPEN, FF1_FLOOR | FF1_REMEMBER);
    world.cave.set_flags(FEAT_SECRET, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL);
    world.cave.set_flags(FEAT_MAGMA_H, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL);
    world.cave.set_flags(FEAT_MAGMA_K, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL);
    world.cave.set_flags(FEAT_QUARTZ, FF1_NO_WALK | FF1_NO_VISION | FF1_WALL);
    cur_hgt = static_cast<s16>(rows.size());
    // The first row sets the width for all, so no row may be shorter. Three rows of five
    // characters give height 3 and width 5.
    cur_wid = static_cast<s16>(rows.empty() ? 0 : rows[0].size());
    // The level counts as ready only once the whole picture is laid and the player placed.
    level_ready = false;
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            char c = rows[y][x];
            // A character outside the legend leaves its grid as the fixture made it.
            for (const legend_entry& e : legend)
                if (e.c == c) cave_set_feat(y, x, e.feat);
            if (c == '^') cave_grid[y][x].t_idx = 1;
            if (c == '@') {
                player->py = static_cast<s16>(y);
                player->px = static_cast<s16>(x);
            }
        }
    level_ready = true;
}

// Runs before world is destroyed, while the race table is still there to be written.
spell_level::~spell_level() {
    std::copy(saved_races.begin(), saved_races.end(), r_info);
}

// Returns 0 and marks nothing when no monster was added. The distance is taken from where the
// player stands now, so moving the player later leaves it out of date.
s16 spell_level::monster(int r_idx, int y, int x, bool in_view) {
    s16 m = world.add(r_idx, y, x);
    if (!m) return 0;
    m_list[m].cdis = static_cast<byte>(distance(player->py, player->px, y, x));
    m_list[m].ml = in_view;
    if (in_view) cave_info_add(y, x, CAVE_VIEW);
    return m;
}

// Every object is of kind 1 whatever its tval. Returns 0 when the object list has no free slot.
s16 spell_level::drop(int tval, int y, int x) {
    s16 o = o_pop();
    if (!o) return 0;
    object_type& obj = o_list[o];
    obj = object_type{};
    obj.k_idx = 1;
    obj.tval = static_cast<byte>(tval);
    obj.number = 1;
    obj.iy = static_cast<byte>(y);
    obj.ix = static_cast<byte>(x);
    obj.next_o_idx = cave_grid[y][x].o_idx;
    cave_grid[y][x].o_idx = o;
    return o;
}

// Both corners are included: 2,3 to 2,5 covers three grids. Nothing is clipped, so the corners
// must lie on the level.
void spell_level::view(int y0, int x0, int y1, int x1) {
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            cave_info_add(y, x, CAVE_VIEW);
}

// Remembered grids show the original picture's character, even if the feature has changed since.
std::string spell_level::marks() const {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++)
            out += (cave_grid[y][x].info & CAVE_MARK) ? rows[y][x] : '-';
        out += '\n';
    }
    return out;
}

// Reads the live grid, so dug walls and opened doors show. The player's '@' hides the feature
// beneath.
std::string spell_level::features() const {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++)
            out += (y == player->py && x == player->px) ? '@' : legend_char(cave_grid[y][x].feat);
        out += '\n';
    }
    return out;
}
