// A level drawn from a text picture on the sample module's monster races.
#include "support/area_world.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/view.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_list.h"
#include "objects/object_list.h"
#include "player/player_type.h"

namespace {

// Builds a level from rows of text and turns the live grid back into text. The constructor sets
// the feature flags and the level size first, places monsters and objects as it meets their
// letters, then marks room walls in a second pass over the rows. Everything lands in the global
// grid and lists, so picture() shows what later code did to them.
struct area_legend {
    char c;
    int feat;
};
// Turning a feature back into a character takes the first match, so '.' has to stay ahead of ',':
// both are FEAT_FLOOR, and a room's floor is drawn as '.'.
const area_legend features[] = {
    {'#', FEAT_WALL_EXTRA}, {'%', FEAT_MAGMA}, {':', FEAT_QUARTZ}, {'X', FEAT_PERM_SOLID},
    {'1', FEAT_SHOP},       {'.', FEAT_FLOOR}, {',', FEAT_FLOOR},
};

char feature_char(int feat) {
    for (const area_legend& l : features)
        if (l.feat == feat) return l.c;
    return '?';
}

} // namespace

// Needs at least one row, and no row shorter than the first, whose length sets the width.
area_world::area_world(const std::vector<std::string>& rows) {
    const u32 rock = FF1_NO_WALK | FF1_NO_VISION | FF1_WALL;
    world.cave.set_flags(FEAT_MAGMA, rock | FF1_TUNNELABLE);
    world.cave.set_flags(FEAT_QUARTZ, rock | FF1_TUNNELABLE);
    world.cave.set_flags(FEAT_SHOP, FF1_FLOOR | FF1_PERMANENT);
    for (s16& f : floor_mix)
        f = FEAT_FLOOR;
    view_n = lite_n = temp_n = 0;
    cur_hgt = static_cast<s16>(rows.size());
    cur_wid = static_cast<s16>(rows[0].size());
    player->py = player->px = 0;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            char c = rows[y][x];
            // Letters outside the legend keep this default, so the player, monsters and objects
            // stand on floor.
            int feat = FEAT_FLOOR;
            for (const area_legend& l : features)
                if (l.c == c) feat = l.feat;
            cave_set_feat(y, x, feat);
            if (c == ',') cave_grid[y][x].info |= CAVE_ROOM;
            if (c == '@') player->py = static_cast<s16>(y), player->px = static_cast<s16>(x);
            if (c == 'r') world.add(rat, y, x);
            if (c == 'm') world.add(mould, y, x);
            if (c == '!') drop(y, x);
        }
    }
    // A room's walls belong to it.
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++) {
            if (rows[y][x] != '#') continue;
            // All eight neighbours count, so a corner wall that touches a ',' only diagonally
            // joins the room too.
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    if (in_bounds(y + dy, x + dx) && rows[y + dy][x + dx] == ',')
                        cave_grid[y][x].info |= CAVE_ROOM;
        }
}

void area_world::drop(int y, int x) {
    s16 o = o_pop();
    o_list[o] = object_type{};
    o_list[o].k_idx = 1;
    o_list[o].number = 1;
    o_list[o].iy = static_cast<byte>(y);
    o_list[o].ix = static_cast<byte>(x);
    // The old head of the pile is linked before o_idx is overwritten, or the objects already there
    // would be lost.
    o_list[o].next_o_idx = cave_grid[y][x].o_idx;
    cave_grid[y][x].o_idx = o;
}

std::string area_world::picture() const {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            const cave_type& c = cave_grid[y][x];
            char ch = feature_char(c.feat);
            if (c.o_idx) ch = '!';
            if (c.m_idx > 0) ch = r_info[m_list[c.m_idx].r_idx].d_char;
            if (y == player->py && x == player->px) ch = '@';
            out += ch;
        }
        out += '\n';
    }
    return out;
}
