// What a grid looks like, by the fixed order of what is shown over what: the unknown, terrain, a found
// trap, a lasting effect or shimmer, the lighting of floors and walls, objects, monsters, the player.
#include "cave/grid_glyph.h"

#include "cave/cave_grid.h"
#include "cave/display_random.h"
#include "cave/features.h"
#include "cave/lasting_effects.h"
#include "cave/level_state.h"
#include "cave/view_plane.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "gamedata/pref_tables.h"
#include "gamedata/store_info.h"
#include "magic/projection_display.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/flavors.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "objects/random_artifacts.h"
#include "player/player_type.h"

// Works out the colour and character that stand for one grid. Both entry points, grid_glyph and
// compute_grid_glyph_text, set the rules in a glyph_work and hand it to build_glyph, whose steps
// write over what the earlier ones left. The order of the steps is therefore the order of what
// covers what, and the player comes last. The flags in glyph_work tell the steps whether colours
// may change, whether tiles come in layers and which set of glyphs to read. The random picks made
// here use display_rand.
const byte dimmed_colour[16] = {0, 9, 8, 3, 4, 5, 6, 7, 8, 2, 10, 11, 4, 5, 6, 7};
// Both tables are indexed by a colour from 0 to 15: colour 1 becomes 9 in either, while colour 4
// stays 4 when dimmed and becomes 8 when darkened.
const byte darkened_colour[16] = {0, 9, 8, 2, 8, 8, 8, 8, 8, 2, 8, 2, 2, 2, 2, 2};

namespace {

const byte shimmer_colours[7] = {4, 12, 1, 13, 6, 8, 5};

// The glyph being built, with the rules of the two callers.
struct glyph_work {
    // The pair a and c is the finished glyph, ta and tc keep the terrain as it was before objects
    // and monsters, and ea and ec are the overlay, where 0 means none.
    byte a = 0, ta = 0, ea = 0;
    char c = 0, tc = 0, ec = 0;
    bool defaults = false; // the data files' glyphs, for the screen-movie text
    bool textual = true;   // colours may be changed freely
    bool layered = false;  // separate terrain and overlay tiles, lit variants at +1 and +2
};

byte feature_attr(const glyph_work& w, const feature_type& f) {
    return w.defaults ? f.d_attr : f.x_attr;
}
char feature_char(const glyph_work& w, const feature_type& f) {
    return w.defaults ? f.d_char : f.x_char;
}

byte dim(byte a) {
    // Values from 16 up lie outside the table and pass unchanged.
    return a < 16 ? dimmed_colour[a] : a;
}
byte darken(byte a) {
    return a < 16 ? darkened_colour[a] : a;
}

const trap_type* grid_trap(const cave_type* g) {
    // Index 0 means no trap; an index outside the table is treated the same way.
    if (!tr_info || g->t_idx <= 0 || g->t_idx >= max_t_idx) return nullptr;
    return &tr_info[g->t_idx];
}

// The terrain and a trap found on it.
void terrain_and_trap(glyph_work& w, const cave_type* g, int m) {
    const feature_type& f = f_info[m];
    // A shop shows the glyph of its store, found through special; a value outside the store table
    // falls back to the feature's own glyph.
    if (m == FEAT_SHOP && st_info && g->special >= 0 && g->special < max_st_idx) {
        w.a = st_info[g->special].d_attr;
        w.c = st_info[g->special].d_char;
    } else {
        w.a = feature_attr(w, f);
        w.c = feature_char(w, f);
    }
    // A staircase whose special is not 0 leads to another dungeon, as place_branch_stair_at sets
    // it, and gets its own colour. Tiles keep theirs, since their attribute is not a free colour.
    if ((m == FEAT_MORE || m == FEAT_LESS) && g->special && w.textual) w.a = BRANCH_STAIR_ATTR;

    const trap_type* t = (g->info & CAVE_TRDT) && m != FEAT_ILLUS_WALL ? grid_trap(g) : nullptr;
    if (!t) return;
    // A trap needs both tile values to be shown as a tile; with one of them 0 it falls through to
    // the text form or to the general trap glyph.
    if (graphics_on && !w.defaults && t->g_attr && t->g_char) {
        // In a layered set the trap goes into the overlay, so the terrain under it stays visible.
        if (w.layered) {
            w.ea = t->g_attr;
            w.ec = static_cast<char>(t->g_char);
        } else {
            w.a = t->g_attr;
            w.c = static_cast<char>(t->g_char);
        }
    } else if (w.textual) {
        // On plain floor the trap's character replaces the floor's. Other terrain, such as a door,
        // keeps its character and just takes the trap's colour.
        if ((f.flags1 & FF1_FLOOR) && !(f.flags1 & FF1_REMEMBER)) w.c = feature_char(w, f_info[FEAT_TRAP]);
        // A trap kind marked 0x8 changes colour with the level it is found on.
        w.a = (t->flags & 0x8) ? static_cast<byte>((dun_level + current_dungeon_idx + m) % 16) : t->color;
    } else {
        w.a = feature_attr(w, f_info[FEAT_TRAP]);
        w.c = feature_char(w, f_info[FEAT_TRAP]);
    }
}

// Lasting effects colour their grids; shimmering features change colour.
void effect_or_shimmer(glyph_work& w, const cave_type* g, const feature_type& f) {
    // The text glyphs ignore avoid_shimmer, but avoid_other stops colour changes for both callers.
    if (avoid_other || (avoid_shimmer && !w.defaults) || !w.textual) return;
    // Effect 0 means none. A lasting effect wins over the shimmer of the feature beneath it.
    if (g->effect > 0 && g->effect < MAX_EFFECTS)
        w.a = gf_color(effects[g->effect].type);
    else if (f.flags1 & FF1_ATTR_MULTI)
        w.a = f.shimmer[display_rand(FEATURE_SHIMMER_COLOURS)];
}

// A shade change: layered tile sets keep their lit variants one or two tiles further on.
void shade(glyph_work& w, int tile_step, byte colour) {
    if (w.layered)
        w.c = static_cast<char>(w.c + tile_step);
    else
        w.a = colour;
}

// Floors by how they are lit, walls and doors out of view.
void lighting(glyph_work& w, const cave_type* g, const feature_type& f, int m) {
    // Grids with a found trap are left out so that the trap's colour or tile is not shaded away.
    // Tiles are shaded just in layered sets, and there just for features that have lit variants.
    bool applies = !player->wild_mode && !(g->info & CAVE_TRDT) &&
                   (w.textual || (w.layered && (f_info[m].flags1 & FF1_SUPPORT_LIGHT)));
    if (!applies) return;
    bool seen = cave_seen(g), glow = g->info & CAVE_GLOW, blind = player->blind;
    // The first matching case wins: a floor in view changes only under yellow light, and for one
    // out of view blindness comes before darkness and darkness before dimming. In text mode a lit
    // floor of colour 1 out of view turns 9, an unlit one 8.
    if (view_special_lite && (f.flags1 & FF1_FLOOR) && !(f.flags1 & FF1_REMEMBER)) {
        if (seen) {
            if (view_yellow_lite && !glow) shade(w, 2, 11);
        } else if (blind) {
            shade(w, 1, darken(w.a));
        } else if (!glow) {
            shade(w, 1, 8);
        } else if (view_bright_lite) {
            shade(w, 1, dim(w.a));
        }
    } else if (view_granite_lite && (f.flags1 & (FF1_NO_VISION | FF1_DOOR)) && !seen) {
        if (blind)
            shade(w, 1, darken(w.a));
        else if (view_bright_lite)
            shade(w, 1, dim(w.a));
        else if (w.layered)
            w.c = static_cast<char>(w.c + 2);
    }
}

void object_glyph(glyph_work& w, const object_type* o_ptr) {
    if (player->image && !w.defaults) {
        hallucinate_object_glyph(&w.a, &w.c);
        return;
    }
    if (!k_info || o_ptr->k_idx <= 0 || o_ptr->k_idx >= max_k_idx) return;
    const object_kind& k = k_info[o_ptr->k_idx];
    // A flavoured kind is shown by its flavour's character and colour, in the text glyphs too, so
    // the look does not give away the kind's own glyph.
    w.c = k.flavor ? misc_char_table[k.flavor] : (w.defaults ? k.d_char : k.x_char);
    // A random artifact takes its colour from its own record, while the character still comes from
    // the kind.
    if (o_ptr->tval == TV_RANDART && o_ptr->sval < MAX_RANDARTS)
        w.a = random_artifacts[o_ptr->sval].attr;
    else
        w.a = k.flavor ? misc_attr_table[k.flavor] : (w.defaults ? k.d_attr : k.x_attr);
    if (!avoid_other && w.textual && (k.flags5 & TR5_ATTR_MULTI)) w.a = shimmer_colour();
}

// The first object of the pile the player has seen.
void pile_glyph(glyph_work& w, const cave_type* g) {
    int steps = 0;
    // The step count ends the loop even if the links of the pile form a circle.
    for (int o = g->o_idx; o_list && o > 0 && o < max_o_idx && steps < max_o_idx; steps++) {
        const object_type* o_ptr = &o_list[o];
        if (o_ptr->marked) {
            object_glyph(w, o_ptr);
            return;
        }
        o = o_ptr->next_o_idx;
    }
}

// A visible monster over what is there, or the object a mimic pretends to be.
void monster_glyph(glyph_work& w, const cave_type* g) {
    if (!m_list || g->m_idx <= 0 || g->m_idx >= max_m_idx) return;
    const monster_type* m_ptr = &m_list[g->m_idx];
    if (!m_ptr->r_idx) return;
    const monster_race* r = race_info_idx(m_ptr->r_idx, m_ptr->ego);
    // A mimic is shown through the object it holds, once that object is marked, and never as a
    // monster, whether visible or not.
    if (r->flags9 & RF9_MIMIC) {
        int o = m_ptr->hold_o_idx;
        if (o_list && o > 0 && o < max_o_idx && o_list[o].marked) object_glyph(w, &o_list[o]);
        return;
    }
    if (!m_ptr->ml) return;
    byte ra = w.defaults ? r->d_attr : r->x_attr;
    char rc = w.defaults ? r->d_char : r->x_char;
    if (player->image) {
        hallucinate_monster_glyph(&w.a, &w.c);
    } else if (avoid_other || !w.textual) {
        w.a = ra;
        w.c = rc;
    } else if (r->flags1 & RF1_ATTR_MULTI) {
        // A shapechanger changes character and colour at each drawing; other many-coloured races
        // keep their character and change colour alone.
        if (r->flags2 & RF2_SHAPECHANGER) {
            hallucinate_glyph(&w.a, &w.c);
        } else {
            w.c = rc;
            w.a = (r->flags2 & RF2_ATTR_ANY) ? static_cast<byte>(1 + display_rand(15)) : breath_colour(r);
        }
    } else if (!(r->flags1 & (RF1_CHAR_CLEAR | RF1_ATTR_CLEAR)) || (w.a & 0x80)) {
        w.a = ra;
        w.c = rc;
    } else if (!(r->flags1 & RF1_CHAR_CLEAR)) {
        w.c = rc;
    } else if (!(r->flags1 & RF1_ATTR_CLEAR)) {
        w.a = ra;
    }
}

// The player's health in steps of `scale`, never below 0 (a dying player has negative hit points).
int health_steps(int scale) {
    // Without maximum hit points the health counts as full, which also avoids a division by zero.
    // Otherwise the result is rounded down: 34 of 50 in steps of 10 gives 6.
    if (player->mhp <= 0) return scale;
    int h = scale * player->chp / player->mhp;
    return h < 0 ? 0 : h;
}

// The player, as the body worn, with the health digit or the tile set's variants.
void player_glyph(glyph_work& w) {
    // An unseen player leaves the glyph of the grid as the earlier steps made it.
    if (player->invis && !player->see_inv) return;
    if (!r_info || player->body_monster >= max_r_idx) return;
    const monster_race& body = r_info[player->body_monster];
    bool multi = !avoid_other && w.textual && (body.flags1 & RF1_ATTR_MULTI);
    w.a = multi ? shimmer_colour() : (w.defaults ? body.d_attr : body.x_attr);
    w.c = w.defaults ? body.d_char : body.x_char;
    // Clears a trap's overlay, which would otherwise be drawn over the player.
    w.ea = 0;
    w.ec = 0;
    if (w.defaults) return;
    switch (tile_set_mode) {
    case 0:
    case 2:
        if (player_char_health) {
            int h = health_steps(10);
            // Below 70 percent the character becomes a digit, and below 30 percent the colour
            // changes too: 45 of 100 shows 4, 29 of 100 shows 2 in colour 12.
            if (h < 7) w.c = static_cast<char>('0' + h);
            if (h < 3) w.a = 12;
        }
        break;
    case 3:
        if (player_symbols) {
            w.a = static_cast<byte>(164 + player->pclass);
            w.c = static_cast<char>(128 + player->prace);
        }
        break;
    case 4:
    case 5:
    case 6:
        if (player->pracem && race_mod_ptr) {
            w.ea = race_mod_ptr->g_attr;
            w.ec = race_mod_ptr->g_char;
        }
        // The health mark comes after the race overlay and replaces it. At half health h is 7 and
        // the overlay character is 39; from 10 steps of 14 up the race overlay stays.
        if (player_char_health && tile_set_mode != 5) {
            int h = health_steps(14);
            if (h < 10) {
                w.ea = 10;
                w.ec = static_cast<char>(46 - h);
            }
        }
        break;
    default:
        break;
    }
}

void build_glyph(glyph_work& w, int y, int x) {
    const cave_type* g = &cave_grid[y][x];
    // A mimic set on the grid goes before the one of its feature; an index outside the feature
    // table falls back to the real feature.
    int m = g->mimic ? g->mimic : f_info[g->feat].mimic;
    if (m >= max_f_idx) m = g->feat;
    const feature_type& f = f_info[m];
    // An unknown grid hides its terrain, trap and effect, but the steps below still run, so a
    // marked object or a visible monster is drawn on it.
    if (!(g->info & CAVE_MARK) && !cave_seen(y, x)) {
        w.a = feature_attr(w, f_info[FEAT_NONE]);
        w.c = feature_char(w, f_info[FEAT_NONE]);
    } else {
        terrain_and_trap(w, g, m);
        effect_or_shimmer(w, g, f);
        lighting(w, g, f, m);
    }
    // Saved before objects and monsters are drawn, so a caller that uses tiles can put the terrain
    // under them.
    w.ta = w.a;
    w.tc = w.c;
    // Objects lying on a monster trap are not shown, so the trap itself stays visible.
    if (m != FEAT_MON_TRAP) pile_glyph(w, g);
    monster_glyph(w, g);
    if (y == player->py && x == player->px) player_glyph(w);
}

} // namespace

void grid_glyph(int y, int x, byte* ap, char* cp, byte* tap, char* tcp, byte* eap, char* ecp) {
    glyph_work w;
    // Tile set mode 2 follows the text rules for colours even with graphics on; modes 4 to 6 are
    // the layered ones.
    w.textual = !graphics_on || tile_set_mode == 2;
    w.layered = graphics_on && (tile_set_mode == 4 || tile_set_mode == 5 || tile_set_mode == 6);
    build_glyph(w, y, x);
    *ap = w.a;
    *cp = w.c;
    *tap = w.ta;
    *tcp = w.tc;
    *eap = w.ea;
    *ecp = w.ec;
}

void compute_grid_glyph_text(int y, int x, byte* ap, char* cp) {
    bool8 saved_graphics = graphics_on;
    byte saved_mode = tile_set_mode;
    // The steps read these globals directly, so they are switched to text for the one call and put
    // back straight after it. A return in between would leave the whole display in text mode.
    graphics_on = FALSE;
    tile_set_mode = 0;
    glyph_work w;
    w.defaults = true;
    build_glyph(w, y, x);
    graphics_on = saved_graphics;
    tile_set_mode = saved_mode;
    *ap = w.a;
    *cp = w.c;
}

void hallucinate_monster_glyph(byte* ap, char* cp) {
    if (tile_set_mode >= 1 && r_info && max_r_idx > 1) {
        // The draw starts at 1, which leaves out entry 0 of the race table.
        const monster_race& r = r_info[1 + display_rand(max_r_idx - 1)];
        *ap = r.x_attr;
        *cp = r.x_char;
        return;
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    *cp = letters[display_rand(static_cast<int>(sizeof letters) - 1)];
    *ap = static_cast<byte>(1 + display_rand(15));
}

void hallucinate_object_glyph(byte* ap, char* cp) {
    if (tile_set_mode >= 1 && k_info && max_k_idx > 1) {
        const object_kind& k = k_info[1 + display_rand(max_k_idx - 1)];
        *ap = k.x_attr;
        *cp = k.x_char;
        return;
    }
    static const char symbols[] = "?/|\\\"!$()_-=[]{},~";
    *cp = symbols[display_rand(static_cast<int>(sizeof symbols) - 1)];
    *ap = static_cast<byte>(1 + display_rand(15));
}

void hallucinate_glyph(byte* ap, char* cp) {
    if (display_rand(100) < 75)
        hallucinate_monster_glyph(ap, cp);
    else
        hallucinate_object_glyph(ap, cp);
}

byte shimmer_colour() {
    // The bound has to match the length of shimmer_colours.
    return shimmer_colours[display_rand(7)];
}

namespace {
// Colour pairs of the breaths by bit of the fourth flag word; first 0: no colour. Chaos takes any.
struct breath_pair {
    u32 flag;
    byte first, second;
};
const breath_pair breath_pairs[] = {
    {RF4_BR_ACID, 2, 8},   {RF4_BR_ELEC, 6, 14},  {RF4_BR_FIRE, 4, 12}, {RF4_BR_COLD, 1, 9},
    {RF4_BR_POIS, 5, 13},  {RF4_BR_NETH, 13, 5},  {RF4_BR_LITE, 11, 3}, {RF4_BR_DARK, 8, 2},
    {RF4_BR_CONF, 15, 7},  {RF4_BR_SOUN, 11, 15}, {RF4_BR_CHAO, 0, 0},  {RF4_BR_DISE, 10, 10},
    {RF4_BR_NEXU, 12, 10}, {RF4_BR_TIME, 14, 14}, {RF4_BR_INER, 9, 2},  {RF4_BR_GRAV, 9, 2},
    {RF4_BR_SHAR, 7, 15},  {RF4_BR_PLAS, 3, 4},   {RF4_BR_WALL, 7, 15}, {RF4_BR_MANA, 14, 1},
    {RF4_BR_NUKE, 5, 13},  {RF4_BR_DISI, 1, 12},
};
} // namespace

byte breath_colour(const monster_race* r_ptr) {
    // A race that never uses its innate attacks gets the general shimmer, whatever breaths its
    // flags list.
    if (!r_ptr->freq_inate) return shimmer_colour();
    byte list[8];
    int listed = 0, counted = 0;
    byte second = 0;
    for (int bit = 0; bit < 32; bit++) {
        u32 flag = 1u << bit;
        if (!(r_ptr->flags4 & flag)) continue;
        const breath_pair* p = nullptr;
        for (const breath_pair& b : breath_pairs)
            if (b.flag == flag) p = &b;
        if (!p) continue;
        if (p->flag == RF4_BR_CHAO) return static_cast<byte>(1 + display_rand(15));
        // The sixth breath ends the search with a random colour, so at most five entries are
        // stored before the final one and the list of 8 cannot overflow.
        if (++counted == 6) return static_cast<byte>(1 + display_rand(15));
        bool known = false;
        for (int i = 0; i < listed; i++)
            known |= list[i] == p->first;
        // Colours are listed once, so breaths that share one do not make it more likely: poison
        // and RF4_BR_NUKE together give just colour 5.
        if (!known) list[listed++] = p->first;
        if (counted == 1) second = p->second;
    }
    if (!counted) return shimmer_colour();
    // A single breath alternates between both colours of its pair, fire between 4 and 12. With
    // more breaths the first colours alone are used: acid and fire give 2 or 4.
    if (counted == 1) list[listed++] = second;
    return list[display_rand(listed)];
}
