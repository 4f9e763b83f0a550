// A small world to draw.
#include "support/glyph_world.h"

#include "cave/features.h"
#include "cave/grid_glyph.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/flavors.h"
#include "objects/object_list.h"
#include "player/player_type.h"

namespace {
// Sets up a tiny level whose drawing can be compared as text. The constructor saves the globals,
// then points them at the world's own kinds, races, monsters, objects and traps, each with a fixed
// glyph. Tests add contents with drop and add_monster, and chars and colours run the level through
// grid_glyph and keep one half of each result.
void set_glyph(std::vector<feature_type>& f, int feat, byte a, char c) {
    f[feat].x_attr = f[feat].d_attr = a;
    f[feat].x_char = f[feat].d_char = c;
}

// The level drawn a grid a character, each picked from the grid's glyph.
std::string level_glyphs(char (*pick)(byte attr, char ch)) {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            byte a, ta, ea;
            char c, tc, ec;
            // Of the three attr and char pairs filled in here, only the first is picked from; the
            // other two are discarded.
            grid_glyph(y, x, &a, &c, &ta, &tc, &ea, &ec);
            out += pick(a, c);
        }
        // The last row gets its newline too, so a level 3 wide and 2 high yields 8 characters.
        out += '\n';
    }
    return out;
}
} // namespace

glyph_world::glyph_world(std::vector<std::string> picture) : map_picture(std::move(picture)) {
    // Must come before the assignments below, or the world's own values would be saved as the ones
    // to restore.
    kept.keep(k_info, max_k_idx, r_info, max_r_idx, m_list, max_m_idx, m_max, m_cnt, o_list, max_o_idx, o_max);
    kept.keep(o_cnt, tr_info, max_t_idx, graphics_on, tile_set_mode);
    // A projection that reaches the player may kill it: the death belongs to this world only.
    kept.keep(*player, player_dead, died_from);
    set_glyph(features, FEAT_NONE, 0, ' ');
    set_glyph(features, FEAT_FLOOR, 1, '.');
    set_glyph(features, FEAT_WALL_EXTRA, 9, '#');
    set_glyph(features, FEAT_DOOR_HEAD, 7, '+');
    set_glyph(features, FEAT_MORE, 1, '>');
    set_glyph(features, FEAT_TRAP, 1, '^');
    set_glyph(features, FEAT_RUBBLE, 2, ':');
    kinds[1].x_attr = kinds[1].d_attr = 5;
    kinds[1].x_char = kinds[1].d_char = '!';
    kinds[2].x_attr = kinds[2].d_attr = 3;
    kinds[2].x_char = kinds[2].d_char = '|';
    k_info = kinds.data();
    max_k_idx = 3;
    races[0].x_attr = races[0].d_attr = 1;
    races[0].x_char = races[0].d_char = '@';
    races[1].x_attr = races[1].d_attr = 7;
    races[1].x_char = races[1].d_char = 'o';
    races[2].flags9 = RF9_MIMIC;
    races[2].x_char = '!';
    r_info = races.data();
    max_r_idx = 3;
    m_list = monsters.data();
    max_m_idx = 4;
    // Slots are handed out from 1, so the four-entry list has room for three monsters, and
    // likewise the six-entry object list for five objects.
    m_max = 1;
    o_list = objects.data();
    max_o_idx = 6;
    o_max = 1;
    traps[1].color = 4;
    tr_info = traps.data();
    max_t_idx = 2;
    graphics_on = FALSE;
    tile_set_mode = 0;
    player->chp = player->mhp = 10;
    player->body_monster = 0;
    player->invis = 0;
    player->image = 0;
}

int glyph_world::drop(int k_idx, int y, int x) {
    int o = o_max++;
    objects[o].k_idx = static_cast<s16>(k_idx);
    objects[o].marked = TRUE;
    // Links the old top of the pile beneath the new object: after two drops on one empty grid, the
    // grid holds 2, object 2 points to 1, and object 1 to 0, which ends the pile.
    objects[o].next_o_idx = cave_grid[y][x].o_idx;
    cave_grid[y][x].o_idx = static_cast<s16>(o);
    return o;
}

int glyph_world::add_monster(int r_idx, int y, int x) {
    int m = m_max++;
    monsters[m].r_idx = static_cast<s16>(r_idx);
    monsters[m].fy = static_cast<byte>(y);
    monsters[m].fx = static_cast<byte>(x);
    monsters[m].ml = TRUE;
    cave_grid[y][x].m_idx = static_cast<s16>(m);
    return m;
}

std::string glyph_world::chars() const {
    return level_glyphs([](byte, char c) { return c; });
}

std::string glyph_world::colours() const {
    // Only the low four bits count, so attr 9 gives '9' and attr 17 gives '1'.
    return level_glyphs([](byte a, char) { return "0123456789abcdef"[a & 15]; });
}
