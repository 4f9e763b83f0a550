// The projection pass over grids: what each effect type does to the terrain of one blast grid.
#include "magic/project_grid.h"

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/map_draw.h"
#include "cave/straight_path.h"
#include "cave/trap_place.h"
#include "cave/view_plane.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/startup_tables.h"
#include "magic/effect_types.h"
#include "monsters/monster_list.h"
#include "monsters/monster_view.h"
#include "objects/object_list.h"
#include "objects/object_make.h"
#include "player/gods.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// What small trees burn into; the feature has no name of its own.
const int FEAT_BURNT_SMALL_TREES = 212;

// One blast grid as the pass sees it; `seen` is taken before anything changes.
struct grid_hit {
    // The damage here is already reduced for the distance r. The effect functions use this value,
    // and who and r are kept for the scripts.
    int who, r, y, x, dam, typ;
    // This points at the live grid, so reading the feature after a change gives the new one.
    // Functions that need the old feature copy it first.
    cave_type* c;
    bool seen;
    bool flash = false; // a searing blast of light goes off after the row
};

bool feat_has(int feat, u32 flag) {
    return f_info[feat].flags1 & flag;
}
bool permanent(const grid_hit& h) {
    return feat_has(h.c->feat, FF1_PERMANENT);
}
bool plain_floor(const grid_hit& h) {
    return feat_has(h.c->feat, FF1_FLOOR) && !feat_has(h.c->feat, FF1_REMEMBER);
}
// Monsters are not looked at here; grid_lava_flow adds that test itself.
bool open_floor(const grid_hit& h) {
    return feat_has(h.c->feat, FF1_FLOOR) && h.c->feat != FEAT_MON_TRAP && !h.c->o_idx && !permanent(h);
}
// Open, broken and secret doors are outside this test, and the functions that accept them name
// them.
bool is_door(int feat) {
    return feat >= FEAT_DOOR_HEAD && feat <= FEAT_DOOR_TAIL;
}
bool is_trees(int feat) {
    return feat == FEAT_TREES || feat == FEAT_SMALL_TREES;
}

// The feature changes through the one setter; true when it really changed (a feature the module lacks
// is refused and leaves the grid as it was).
bool set_feat(grid_hit& h, int feat) {
    int before = h.c->feat;
    cave_set_feat(h.y, h.x, feat);
    return h.c->feat != before;
}
// The level's own floor may be the feature already there, in which case this counts as no change.
bool set_level_floor(grid_hit& h) {
    int before = h.c->feat;
    place_floor(h.y, h.x);
    return h.c->feat != before;
}

// Nothing is recomputed here; the bits only ask for it later. Flow is asked for as well when walls
// fall or the terrain is destroyed.
void view_update(bool flow) {
    player->update |= PU_VIEW | PU_MON_LITE | PU_MONSTERS;
    if (flow) player->update |= PU_FLOW;
}

// Sight from before the effect decides, so a change the player could not see at that time is not
// reported.
bool noticed_change(const grid_hit& h, bool changed) {
    return h.seen && changed;
}

// Trees lose their leaves, at a cost to the nature god.
bool grid_wither(grid_hit& h) {
    // The permanent test comes first, so permanent trees neither change nor cost piety.
    if (permanent(h) || !is_trees(h.c->feat)) return false;
    bool changed = set_feat(h, FEAT_DEAD_TREE);
    inc_piety(GOD_YAVANNA, -50);
    return noticed_change(h, changed);
}

// The chance is a percentage: 20 freezes on draws 0 to 19. Water, doors or other grids that fail
// the plain floor test use up no draw.
bool grid_freeze(grid_hit& h, int chance) {
    if (!plain_floor(h) || rand_div_int(100) >= chance) return false;
    return noticed_change(h, set_feat(h, FEAT_ICE));
}

// What is left after trees burn (a dead tree, which may itself count as floor) burns on in the same call.
bool grid_burn_rest(grid_hit& h) {
    // The feature is read anew because grid_burn may just have turned trees into a dead tree.
    int feat = h.c->feat;
    if (feat == FEAT_SMALL_TREES) {
        bool changed = set_feat(h, FEAT_BURNT_SMALL_TREES);
        inc_piety(GOD_YAVANNA, -60);
        return changed;
    }
    if (feat == FEAT_ICE) {
        // Ice melts to dirt on 0 to 9 and to shallow water on 10 to 29; in the other 70 of 100
        // cases it stays.
        int v = rand_div_int(100);
        if (v < 10) return set_feat(h, FEAT_DIRT);
        if (v < 30) return set_feat(h, FEAT_SHAL_WATER);
        return false;
    }
    if (!feat_has(feat, FF1_FLOOR)) {
        // Among the grids that are not floor only sand walls react, turning to glass 30 times in
        // 100. The view is asked for again because the wall's kind changes.
        if (feat != FEAT_SANDWALL && feat != FEAT_SANDWALL_H && feat != FEAT_SANDWALL_K) return false;
        if (rand_div_int(100) >= 30) return false;
        view_update(false);
        return set_feat(h, FEAT_GLASS_WALL);
    }
    // Draws 0 to 9 leave shallow lava and 10 to 24 leave ash, so three floors in four are
    // unharmed.
    int v = rand_div_int(100);
    if (v < 10) return set_feat(h, FEAT_SHAL_LAVA);
    if (v < 25) return set_feat(h, FEAT_ASH);
    return false;
}

bool grid_burn(grid_hit& h) {
    if (permanent(h)) return false;
    bool changed = false;
    if (h.c->feat == FEAT_TREES) {
        changed = set_feat(h, FEAT_DEAD_TREE);
        inc_piety(GOD_YAVANNA, -50);
    }
    // The result is joined to the first step's, so trees that became a dead tree still count as
    // changed when nothing more burns.
    changed |= grid_burn_rest(h);
    return noticed_change(h, changed);
}

bool grid_flood(grid_hit& h) {
    // The limit applies to the reduced damage: a blast of 100 gives 25 at distance 3 and floods
    // nothing there.
    if (permanent(h) || h.dam < 30) return false;
    // One draw serves whichever case applies. On deep lava, for example, 0 to 9 cools it to
    // shallow lava, 10 to 14 makes floor, and the rest changes nothing.
    int v = rand_div_int(100);
    bool changed = false;
    switch (h.c->feat) {
    case FEAT_FLOOR:
    case FEAT_DIRT:
    case FEAT_GRASS:
        if (v < 35) changed = set_feat(h, FEAT_SHAL_WATER);
        else if (v < 40) changed = set_feat(h, FEAT_DEEP_WATER);
        break;
    case FEAT_MAGMA:
    case FEAT_MAGMA_H:
    case FEAT_MAGMA_K:
    case FEAT_SHAL_LAVA:
        if (v < 15) changed = set_level_floor(h);
        break;
    case FEAT_DEEP_LAVA:
        if (v < 10) changed = set_feat(h, FEAT_SHAL_LAVA);
        else if (v < 15) changed = set_level_floor(h);
        break;
    case FEAT_SHAL_WATER:
    case FEAT_DARK_PIT:
        if (v < 10) changed = set_feat(h, FEAT_DEEP_WATER);
        break;
    default:
        break;
    }
    return noticed_change(h, changed);
}

void monster_sees_again(const grid_hit& h) {
    // An index of 0 means the grid has no monster. For others the light has changed, so whether
    // the player sees them is worked out again.
    if (h.c->m_idx) update_monster_view(h.c->m_idx, false);
}

bool grid_light(grid_hit& h) {
    // The glow is set before the grid is remembered and redrawn, so both work with the lit state.
    cave_info_add(h.y, h.x, CAVE_GLOW);
    remember_grid(h.y, h.x);
    redraw_grid(h.y, h.x);
    monster_sees_again(h);
    return h.seen;
}

bool grid_darken(grid_hit& h) {
    cave_info_remove(h.y, h.x, CAVE_GLOW);
    if (plain_floor(h)) {
        // Only plain floor is forgotten, then offered to the map again without its glow. Walls,
        // doors and other lasting features keep their mark.
        h.c->info &= ~CAVE_MARK;
        remember_grid(h.y, h.x);
    }
    redraw_grid(h.y, h.x);
    monster_sees_again(h);
    return h.seen;
}

void grid_to_mud(grid_hit& h, bool marked, const char* message) {
    // The message depends on the map mark, read by the caller before the wall changes, so an
    // unknown wall falls silently.
    if (marked) msg_print(message);
    set_feat(h, FEAT_FLOOR);
}

bool grid_kill_wall(grid_hit& h) {
    int feat = h.c->feat;
    if ((feat_has(feat, FF1_FLOOR) && feat != FEAT_MON_TRAP) || permanent(h)) return false;
    view_update(true);
    bool marked = h.c->info & CAVE_MARK;
    bool noticed = marked;
    if (feat >= FEAT_WALL_EXTRA && feat <= FEAT_WALL_SOLID) {
        grid_to_mud(h, marked, "The wall turns into mud!");
    } else if (feat == FEAT_MAGMA_H || feat == FEAT_QUARTZ_H || feat == FEAT_MAGMA_K || feat == FEAT_QUARTZ_K ||
               feat == FEAT_SANDWALL_K) {
        grid_to_mud(h, marked, "The vein turns into mud!");
        if (marked) msg_print("You have found something!");
        // The gold is placed after the vein has become floor, so it lands on an open grid.
        place_gold(h.y, h.x);
    } else if (feat == FEAT_MAGMA || feat == FEAT_QUARTZ || feat == FEAT_SANDWALL || feat == FEAT_SANDWALL_H) {
        grid_to_mud(h, marked, "The vein turns into mud!");
    } else if (feat == FEAT_RUBBLE) {
        grid_to_mud(h, marked, "The rubble turns into mud!");
        // One rubble grid in ten hides an object. Seeing the grid makes it noticed even when the
        // rubble was not on the map.
        if (rand_div_int(100) < 10) {
            if (h.seen) {
                msg_print("There was something buried in the rubble!");
                noticed = true;
            }
            place_object(h.y, h.x, false, false, OBJ_FOUND_RUBBLE);
        }
    } else if (feat >= FEAT_DOOR_HEAD && feat <= FEAT_SECRET) {
        grid_to_mud(h, marked, "The door turns into mud!");
        // A door may show another feature through mimic; without this reset the new floor would
        // keep that look.
        h.c->mimic = 0;
    } else {
        return false;
    }
    // Every grid that turned to mud loses its mark, so the map does not go on showing the old
    // wall.
    h.c->info &= ~CAVE_MARK;
    return noticed;
}

// A trap, a monster trap or a door goes; what stood there becomes the level's floor.
void grid_clear_trap(grid_hit& h, bool monster_trap) {
    h.c->info &= ~(CAVE_MARK | CAVE_TRDT);
    h.c->t_idx = 0;
    // The two special fields are cleared only for a monster trap; other grids keep what they hold
    // there.
    if (monster_trap) h.c->special = h.c->special2 = 0;
}

bool flash_of_light(const grid_hit& h) {
    // The answer tells the callers both that the message appeared and that the effect was noticed.
    if (!cave_in_view(h.y, h.x)) return false;
    msg_print("There is a bright flash of light!");
    return true;
}

bool grid_kill_door(grid_hit& h) {
    int feat = h.c->feat;
    bool door = is_door(feat);
    // Open and broken doors, closed doors, traps and monster traps are all taken; anything else is
    // left alone.
    if (feat != FEAT_OPEN && feat != FEAT_BROKEN && !h.c->t_idx && feat != FEAT_MON_TRAP && !door) return false;
    bool noticed = flash_of_light(h);
    if (noticed && door) view_update(false);
    grid_clear_trap(h, feat == FEAT_MON_TRAP);
    // A permanent grid loses its trap but keeps its feature.
    if (!permanent(h)) place_floor(h.y, h.x);
    remember_grid(h.y, h.x);
    redraw_grid(h.y, h.x);
    return noticed;
}

bool grid_kill_trap(grid_hit& h) {
    int feat = h.c->feat;
    if (!h.c->t_idx && feat != FEAT_MON_TRAP) {
        // Without a trap, the effect unlocks: a secret door or one numbered 1 to 7 above
        // FEAT_DOOR_HEAD becomes the plain closed door. Doors from 8 above on are not touched.
        if (feat != FEAT_SECRET && !(feat > FEAT_DOOR_HEAD && feat < FEAT_DOOR_HEAD + 8)) return false;
        bool noticed = cave_in_view(h.y, h.x);
        if (noticed) msg_print("Click!");
        h.c->mimic = 0;
        set_feat(h, FEAT_DOOR_HEAD);
        return noticed;
    }
    bool noticed = flash_of_light(h);
    grid_clear_trap(h, feat == FEAT_MON_TRAP);
    // An ordinary trap lies on top of its feature, so that feature stays; a monster trap is the
    // feature itself and needs a floor in its place.
    if (feat == FEAT_MON_TRAP && !permanent(h)) place_floor(h.y, h.x);
    remember_grid(h.y, h.x);
    redraw_grid(h.y, h.x);
    return noticed;
}

// A glyph asks for no new view, while a stone wall does because it blocks sight.
bool grid_make(grid_hit& h, int feat, bool update_view) {
    if (!open_floor(h)) return false;
    bool changed = set_feat(h, feat);
    if (update_view) view_update(false);
    return noticed_change(h, changed);
}

bool grid_make_door(grid_hit& h) {
    if (!open_floor(h)) return false;
    set_feat(h, FEAT_DOOR_HEAD);
    view_update(false);
    // The report rests on the map mark after the door is made, not on the sight taken beforehand.
    return h.c->info & CAVE_MARK;
}

bool grid_make_trap(grid_hit& h) {
    if (open_floor(h)) place_trap(h.y, h.x);
    // The new trap is never reported as noticed.
    return false;
}

bool grid_disintegrate(grid_hit& h) {
    int feat = h.c->feat;
    // The draw comes last, so only trees and floors that can change use one, and 30 in 100 turn to
    // ash.
    if (permanent(h) || !(is_trees(feat) || feat_has(feat, FF1_FLOOR)) || rand_div_int(100) >= 30) return false;
    if (feat == FEAT_TREES) player->update |= PU_FLOW;
    bool changed = set_feat(h, FEAT_ASH);
    // The copied feature is tested, since the grid itself now holds ash.
    if (is_trees(feat)) inc_piety(GOD_YAVANNA, -50);
    view_update(false);
    return noticed_change(h, changed);
}

// The door's number climbs to a stuck door and then to the most stuck one. Through the setter, so the
// grid's wall bit keeps following its feature.
bool grid_jam_door(grid_hit& h) {
    int feat = h.c->feat;
    if (!is_door(feat)) return false;
    // A door 3 above FEAT_DOOR_HEAD goes to 11 above it and then to 12. One already at
    // FEAT_DOOR_TAIL stays there, yet still gives the message when in view.
    if (feat < FEAT_DOOR_HEAD + 8) feat += 8;
    if (feat < FEAT_DOOR_TAIL) feat += 1;
    set_feat(h, feat);
    if (!cave_in_view(h.y, h.x)) return false;
    msg_print("The door seems stuck.");
    return true;
}

bool grid_destroy(grid_hit& h) {
    cave_info_remove(h.y, h.x, CAVE_ICKY | CAVE_ROOM | CAVE_MARK | CAVE_GLOW);
    // The player's own grid loses its flags but keeps its terrain; the flash is left for
    // project_grid to carry out.
    if (h.y == player->py && h.x == player->px) {
        h.flash = true;
        return false;
    }
    // Monsters go even from a permanent grid, whose terrain is then left standing.
    delete_monster_at(h.y, h.x);
    if (permanent(h)) return false;
    if (grid_is_destructible(h.y, h.x)) {
        delete_object(h.y, h.x);
        int v = rand_div_int(200);
        // Out of 200 draws, 20 give granite, 40 quartz, 30 magma, 20 sand wall and 90 floor, so a
        // little under half the area stays open.
        int feat = v < 20 ? FEAT_WALL_EXTRA : v < 60 ? FEAT_QUARTZ : v < 90 ? FEAT_MAGMA : v < 110 ? FEAT_SANDWALL : FEAT_FLOOR;
        set_feat(h, feat);
        view_update(true);
    }
    return true;
}

bool grid_lava_flow(grid_hit& h) {
    if (permanent(h) || !h.dam) return false;
    // Reduced damage of exactly 1 is the gentle case, shallow lava on open floor without a
    // monster. Any other amount but 0 puts deep lava on every grid that is not permanent.
    if (h.dam != 1) return noticed_change(h, set_feat(h, FEAT_DEEP_LAVA));
    if (!open_floor(h) || h.c->m_idx) return false;
    return noticed_change(h, set_feat(h, FEAT_SHAL_LAVA));
}

// A plain, impermanent floor may hold a void gate.
bool gate_feat_ok(int feat) {
    return feat_has(feat, FF1_FLOOR) && !feat_has(feat, FF1_REMEMBER) && !feat_has(feat, FF1_PERMANENT);
}
bool gate_end_ok(const grid_hit& h, int y, int x) {
    // The bounds are tested first because scattered coordinates are used to index cave_grid right
    // after.
    return in_bounds(y, x) && !(y == h.y && x == h.x) && gate_feat_ok(cave_grid[y][x].feat);
}

// Two void gates, each leading to the other. The far end is never the gate's own grid: a gate that
// leads onto itself would hold whoever steps in.
bool grid_between_gate(grid_hit& h) {
    if (!gate_feat_ok(h.c->feat)) return false;
    int ty = rand_div_int(cur_hgt), tx = rand_div_int(cur_wid);
    for (int draws = 1; !gate_end_ok(h, ty, tx); draws++) {
        // A level may have no other fitting grid, so the search gives up after 1000 draws, before
        // either end has been changed.
        if (draws >= 1000) return false;
        ty = rand_div_int(cur_hgt);
        tx = rand_div_int(cur_wid);
        scatter(&ty, &tx, ty, tx, 20);
    }
    cave_type* far = &cave_grid[ty][tx];
    // Sight of the far end is taken before its feature changes, as it is for the near end.
    bool far_seen = cave_seen(ty, tx);
    set_feat(h, FEAT_BETWEEN);
    cave_set_feat(ty, tx, FEAT_BETWEEN);
    // The target is packed as row times 256 plus column: row 10, column 30 is stored as 2590.
    h.c->special = static_cast<s16>(ty * 256 + tx);
    far->special = static_cast<s16>(h.y * 256 + h.x);
    if (h.seen) remember_grid(h.y, h.x);
    if (far_seen) remember_grid(ty, tx);
    return h.seen || far_seen;
}

// Below 256 the winds feed the grid's mana; from 256 on they give the player some of it and set it anew.
bool grid_winds_mana(grid_hit& h) {
    int before = h.c->mana;
    if (h.dam < 256) {
        int mana = before + h.dam;
        h.c->mana = static_cast<byte>(mana < 0 ? 0 : mana > 255 ? 255 : mana);
    } else {
        // A grid holding 200 mana gives the player 200 / 80 = 2, up to the maximum.
        int csp = player->csp + before / 80;
        player->csp = static_cast<s16>(csp > player->msp ? player->msp : csp);
        player->redraw |= PR_MANA;
        // The low byte becomes the grid's new mana: 256 empties it and 300 leaves 44.
        h.c->mana = static_cast<byte>(h.dam & 0xFF);
    }
    return noticed_change(h, h.c->mana != before);
}

// A type the engine does not know: the scripts may give it a meaning.
bool grid_by_script(grid_hit& h) {
    if (!process_hooks_results(HOOK_GF_EXEC, "dd", "(s,d,d,d,d,d,d)", "grid", h.who, h.typ, h.dam, h.r, h.y, h.x))
        return false;
    // The script answers with two numbers: the first says whether the player noticed, the second
    // asks for the searing flash.
    h.flash = hook_results[1].num != 0;
    return hook_results[0].num != 0;
}

bool grid_row(grid_hit& h) {
    // Types with no effect on terrain are listed by name, so they return here and do not reach the
    // scripts through the default case.
    switch (h.typ) {
    case GF_ELEC:
    case GF_SOUND:
    case GF_MANA:
    case GF_PSI:
    case GF_PSI_DRAIN:
    case GF_TELEKINESIS:
    case GF_DOMINATION:
        return false;
    case GF_ACID:
    case GF_SHARDS:
    case GF_FORCE:
    case GF_NETHER:
    case GF_NEXUS:
    case GF_TIME:
    case GF_NUKE:
        return grid_wither(h);
    case GF_COLD:
        return grid_freeze(h, 20);
    case GF_ICE:
        return grid_freeze(h, 50);
    case GF_FIRE:
    case GF_PLASMA:
    case GF_METEOR:
    case GF_HOLY_FIRE:
    case GF_HELL_FIRE:
        return grid_burn(h);
    case GF_WAVE:
    case GF_WATER:
        return grid_flood(h);
    case GF_LITE:
    case GF_LITE_WEAK:
        return grid_light(h);
    case GF_DARK:
    case GF_DARK_WEAK:
        return grid_darken(h);
    case GF_KILL_WALL:
        return grid_kill_wall(h);
    case GF_KILL_DOOR:
        return grid_kill_door(h);
    case GF_KILL_TRAP:
        return grid_kill_trap(h);
    case GF_MAKE_DOOR:
        return grid_make_door(h);
    case GF_MAKE_TRAP:
        return grid_make_trap(h);
    case GF_MAKE_GLYPH:
        return grid_make(h, FEAT_GLYPH, false);
    case GF_STONE_WALL:
        return grid_make(h, FEAT_WALL_EXTRA, true);
    case GF_DISINTEGRATE:
        return grid_disintegrate(h);
    case GF_JAM_DOOR:
        return grid_jam_door(h);
    case GF_DESTRUCTION:
        return grid_destroy(h);
    case GF_LAVA_FLOW:
        return grid_lava_flow(h);
    case GF_BETWEEN_GATE:
        return grid_between_gate(h);
    case GF_WINDS_MANA:
        return grid_winds_mana(h);
    default:
        return grid_by_script(h);
    }
}

} // namespace

bool project_grid(int who, int r, int y, int x, int dam, int typ) {
    // Without a level, or outside its bounds, nothing happens and nothing is noticed.
    if (!cave_grid || !in_bounds(y, x)) return false;
    cave_type* c = &cave_grid[y][x];
    // Damage falls with distance and is rounded up: 100 at distance 2 gives 102 / 3 = 34, and
    // distance 0 keeps it whole. The sum is made in 64 bits so that a huge damage plus r cannot
    // overflow.
    grid_hit h{.who = who, .r = r, .y = y, .x = x, .dam = static_cast<int>((s64(dam) + r) / (r + 1)), .typ = typ, .c = c,
               .seen = cave_seen(y, x)};
    bool noticed = grid_row(h);
    // The flash waits until the terrain is done. Resistance to either blindness or light prevents
    // it from blinding; otherwise 11 to 20 is added to the blindness already there.
    if (h.flash) {
        msg_print("There is a searing blast of light!");
        if (!player->resist_blind && !player->resist_lite) set_blind(player->blind + 11 + rand_div_int(10));
    }
    return noticed;
}
