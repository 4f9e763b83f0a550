// Map rows and overworld lines: grids, what stands on them, gates, and the overworld cells.
#include "gamedata/map_rows.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "cave/trap_place.h"
#include "cave/view_plane.h"
#include "cave/wilderness.h"
#include "foundation/format.h"
#include "foundation/random.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/datafile.h"
#include "gamedata/line_numbers.h"
#include "gamedata/map_file.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/store_info.h"
#include "gamedata/tokenize.h"
#include "monsters/monster_place.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"
#include "player/player_type.h"

namespace {

// Base level that legend bonuses are added to. With no quest table, or a quest index outside it,
// the base is 0 and the bonus alone sets the level.
int quest_level() {
    int q = player->inside_quest;
    return (quest_aux && q >= 0 && q < max_q_idx) ? quest_aux[q].level : 0;
}

// Sets a permission byte for the length of one call when its table exists.
struct allow_for_call {
    byte* slot;
    // The slot stays null when the table does not exist, and both ends then do nothing. The index
    // is not checked here, so the caller must pass one inside the table.
    allow_for_call(byte* table, int index) : slot(table ? &table[index] : nullptr) {
        if (slot) *slot = TRUE;
    }
    ~allow_for_call() {
        // Writes FALSE, not the earlier value, so a permission already set for this index does not
        // outlive the object.
        if (slot) *slot = FALSE;
    }
};

// The random mark wins over a fixed race: e.monster is then a bonus, so quest level 20 with a
// bonus of 5 places at monster_level 25. The global is put back afterwards, because later
// placements read it too.
void row_monster(const map_legend_type& e, int y, int x) {
    bool slp = map_monsters_sleep != 0;
    if (e.random & MAP_RANDOM_MONSTER) {
        s16 old = monster_level;
        monster_level = static_cast<s16>(quest_level() + e.monster);
        place_monster(y, x, slp, false);
        monster_level = old;
    } else if (e.monster) {
        allow_for_call allow(m_allow_special, e.monster);
        place_monster_aux(y, x, e.monster, slp, false, MSTATUS_ENEMY);
    }
}

// The second draw is made only when the first fails, so the three outcomes come to 75%, 20% (80%
// of the remaining 25%) and 5%. A bonus of 0 leaves object_level as it was instead of dropping it
// to the quest level.
void row_random_object(const map_legend_type& e, int y, int x) {
    s16 old = object_level;
    if (e.object) object_level = static_cast<s16>(quest_level() + e.object);
    if (rand_div_int(100) < 75)
        place_object(y, x, false, false, OBJ_FOUND_SPECIAL);
    else if (rand_div_int(100) < 80)
        place_object(y, x, true, false, OBJ_FOUND_SPECIAL);
    else
        place_object(y, x, true, true, OBJ_FOUND_SPECIAL);
    object_level = old;
}

void row_fixed_object(int k_idx, int y, int x) {
    // Held until the function returns, so the permission covers both the making and the drop of
    // this kind.
    allow_for_call allow(k_allow_special, k_idx);
    object_type forge;
    object_prep(&forge, k_idx);
    apply_magic(&forge, dun_level, true, true, false);
    forge.found = OBJ_FOUND_SPECIAL;
    drop_near(&forge, -1, y, x);
}

// Both marks together mean one or the other, 75% object and 25% trap, at the plain quest level
// without the entry's bonus. A trap mark also takes precedence over a fixed kind, which is then
// not placed.
void row_objects(const map_legend_type& e, int y, int x) {
    bool objects = e.random & MAP_RANDOM_OBJECT, traps = e.random & MAP_RANDOM_TRAP;
    if (objects && traps) {
        s16 old = object_level;
        object_level = static_cast<s16>(quest_level());
        if (rand_div_int(100) < 75)
            place_object(y, x, false, false, OBJ_FOUND_SPECIAL);
        else
            place_trap(y, x);
        object_level = old;
    } else if (objects) {
        row_random_object(e, y, x);
    } else if (traps) {
        place_trap(y, x);
    } else if (e.object) {
        row_fixed_object(e.object, y, x);
    }
}

void row_artifact(int a_idx, int y, int x) {
    artifact_type* a_ptr = &a_info[a_idx];
    s16 k_idx = lookup_kind(a_ptr->tval, a_ptr->sval);
    // Leaves before the permission or the artifact's count is touched, so an artifact without a
    // matching kind changes nothing.
    if (!k_idx) return;
    allow_for_call allow(a_allow_special, a_idx);
    object_type forge;
    object_prep(&forge, k_idx);
    forge.name1 = static_cast<byte>(a_idx);
    forge.pval = a_ptr->pval;
    forge.ac = a_ptr->ac;
    forge.dd = a_ptr->dd;
    forge.ds = a_ptr->ds;
    forge.to_a = a_ptr->to_a;
    forge.to_h = a_ptr->to_h;
    forge.to_d = a_ptr->to_d;
    forge.weight = a_ptr->weight;
    forge.found = OBJ_FOUND_SPECIAL;
    add_artifact_extras(&forge);
    // Counted as existing before the drop, whatever drop_near then does with it.
    a_ptr->cur_num = 1;
    if (a_ptr->flags5 & TR5_SPELL_CONTAIN) forge.pval2 = -1;
    drop_near(&forge, -1, y, x);
}

// -1 pairs gates: the first grid waits in the entry, the second links both ways.
void row_special(map_legend_type& e, int y, int x) {
    cave_type* c_ptr = &cave_grid[y][x];
    if (e.special != -1) {
        c_ptr->special = static_cast<s16>(e.special);
    } else if (!e.gate_x) {
        // A nonzero gate_x is what marks a gate as waiting, so the first gate of a pair must not
        // stand in column 0. A gate that never gets a partner keeps its special word unlinked.
        e.gate_x = x;
        e.gate_y = y;
    } else {
        // Row and column share one word: row 10, column 5 is stored as 10 * 256 + 5 = 2565. This
        // needs columns below 256, which the grid width ensures.
        c_ptr->special = static_cast<s16>(e.gate_y * 256 + e.gate_x);
        cave_grid[e.gate_y][e.gate_x].special = static_cast<s16>(y * 256 + x);
        // Clearing the pair lets a third grid with the same symbol start a new one.
        e.gate_x = e.gate_y = 0;
    }
}

// The old grid is wiped and the new feature laid before anything is placed, so monsters and
// objects meet the new terrain. A random artifact mark places no artifact here.
void row_grid(map_legend_type& e, int y, int x) {
    cave_type* c_ptr = &cave_grid[y][x];
    // A map laid on a standing level starts the grid afresh, out of sight too.
    cave_set_info_shown(y, x, 0);
    c_ptr->mimic = static_cast<byte>(e.mimic);
    cave_set_feat(y, x, e.feature);
    // The wall bit belongs to the feature alone.
    cave_info_add(y, x, static_cast<u16>(e.info & ~CAVE_WALL));
    row_monster(e, y, x);
    row_objects(e, y, x);
    if (e.artifact && !(e.random & MAP_RANDOM_ARTIFACT)) row_artifact(e.artifact, y, x);
    row_special(e, y, x);
}

} // namespace

int map_row(const char* row, int* y, int* x, int xstart, int xmax) {
    bool measure = map_mode & MAP_MODE_MEASURE;
    // Rows and columns outside the grid array are refused; only measuring may run past them.
    if (!measure && (*y < 0 || *y >= MAX_HGT || xstart < 0)) return 1;
    // Measuring counts rows past the grid, but not past what the cursor can hold.
    if (*y == INT_MAX) return 1;
    int limit = measure ? xmax : std::min(xmax, MAX_WID);
    int len = static_cast<int>(std::strlen(row));
    int col = xstart;
    // Column and character advance together, so a skipped symbol still takes up its column.
    for (int i = 0; col < limit && i < len; col++, i++) {
        int symbol = static_cast<unsigned char>(row[i]);
        // The table ends at entry 254, so character 255 has no entry. The unsigned cast above
        // keeps high characters from becoming negative indexes.
        if (symbol >= MAP_LEGEND_SIZE) continue;
        map_legend_type& e = map_legend[symbol];
        // Only a warning: the row goes on and uses the entry as it stands.
        if (!e.defined) data_file_message(format_shared("Warning '%c' not defined but used.", row[i]));
        if (measure) continue;
        // A blank leaves the grid untouched, unless dun_level is nonzero and the legend has
        // redefined the blank.
        if (symbol == ' ' && !(dun_level && e.redefined)) continue;
        row_grid(e, *y, col);
    }
    *x = (map_measure_width && col > xstart) ? col : xstart;
    (*y)++;
    return 0;
}

namespace {

int overworld_row(const char* row, int y) {
    // A short row is refused before any cell changes; characters past the overworld's width are
    // ignored.
    if (static_cast<int>(std::strlen(row)) < max_wild_x) return 1;
    if (y < 0 || y >= max_wild_y || !wild_map || !wildc2i) return 1;
    for (int x = 0; x < max_wild_x; x++) {
        int feat = wildc2i[static_cast<unsigned char>(row[x])];
        // Cells to the left of a bad symbol have already been written when this fails.
        if (feat < 0 || feat >= max_wf_idx) return 1;
        wild_map[y][x].feat = feat;
        wilderness_type_info* w_ptr = &wf_info[feat];
        // The first cell of a terrain with an entrance gives its position; 0,0 counts as not yet
        // set.
        if (w_ptr->entrance && !w_ptr->entrance_x && !w_ptr->entrance_y) {
            w_ptr->entrance_x = x;
            w_ptr->entrance_y = y;
        }
    }
    return 0;
}

bool overworld_cell_ok(int y, int x) {
    return wild_map && y >= 0 && y < max_wild_y && x >= 0 && x < max_wild_x;
}

} // namespace

int map_line_overworld(char* fields, int* y) {
    if (!fields[0] || fields[1] != ':') return 1;
    char* rest = fields + 2;
    char* zz[4];
    switch (fields[0]) {
    case 'D': {
        int err = overworld_row(rest, *y);
        // A failed row leaves the cursor where it was.
        if (!err) (*y)++;
        return err;
    }
    case 'M': {
        // Asking for one field more than needed makes a surplus field show up in the count, so the
        // line is refused; P and E do the same.
        if (tokenize(rest, 3, zz, ':', '/') != 2) return 1;
        s32 sign = 0, n = 0;
        // The first number is the direction: from row 10, "1:3" moves to 13 and "0:3" to 7.
        if (!read_leading_number(zz[0], &sign) || !read_leading_number(zz[1], &n)) return 1;
        // Both fit 32 bits, so the move is exact in 64; the cursor is held to the int range, and later
        // rows check it themselves.
        long long moved = static_cast<long long>(*y) + (sign ? n : -static_cast<long long>(n));
        *y = static_cast<int>(std::clamp<long long>(moved, INT_MIN, INT_MAX));
        return 0;
    }
    case 'P': {
        if (tokenize(rest, 3, zz, ':', '/') != 2) return 1;
        s32 px = 0, py = 0;
        if (!read_leading_number(zz[0], &px) || !read_leading_number(zz[1], &py)) return 1;
        // Stored as given: the overworld builder brings a start outside the map inside it.
        if (!player->wilderness_x && !player->wilderness_y) {
            // Reached only while both coordinates are 0, so a position the player already has is
            // kept. This line gives x first, whereas E gives y first.
            player->wilderness_x = px;
            player->wilderness_y = py;
        }
        return 0;
    }
    case 'E': {
        if (tokenize(rest, 4, zz, ':', '/') != 3) return 1;
        s32 d = 0, ey = 0, ex = 0;
        if (!read_leading_number(zz[0], &d) || !read_leading_number(zz[1], &ey) ||
            !read_leading_number(zz[2], &ex))
            return 1;
        if (!overworld_cell_ok(ey, ex) || d < 0 || d >= max_d_idx) return 1;
        // Stored with an offset of 1000, so dungeon 3 becomes 1003 and even dungeon 0 leaves a
        // nonzero entrance.
        wild_map[ey][ex].entrance = static_cast<u16>(d + 1000);
        return 0;
    }
    default:
        return 1;
    }
}
