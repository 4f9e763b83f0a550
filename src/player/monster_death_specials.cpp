// The deaths known by the race's name, the chosen drops of some races, the wyrm's protection and death
// explosions.
#include "player/monster_death_specials.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "cave/view_plane.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/quarks.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "gamedata/name_lookups.h"
#include "gamedata/object_info.h"
#include "magic/project.h"
#include "monsters/blow_effects.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_place.h"
#include "monsters/monster_sides.h"
#include "monsters/monster_summon.h"
#include "monsters/monster_type.h"
#include "objects/floor.h"
#include "objects/lookup_kind.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/blow_projection.h"
#include "player/player_type.h"

namespace {

// The name is an offset into the shared r_name text, and the match is a case-sensitive substring
// test. special_death uses it so that one word covers a whole family of races.
bool race_name_has(const monster_race* r, const char* text) {
    return std::strstr(r_name + r->name, text) != nullptr;
}

// Exact match, for drops that belong to one race; a change of spelling in the race data silently
// ends the match.
bool race_name_is(const monster_race* r, const char* text) {
    return std::strcmp(r_name + r->name, text) == 0;
}

// The origin is written first, so the object already carries it when it reaches the floor near (y,
// x).
void drop_from(object_type* o, const monster_type* m, int y, int x) {
    mark_monster_origin(o, m);
    drop_near(o, -1, y, x);
}

// A fresh object of the kind; false (and nothing made) when the module has no such kind.
bool prepare_kind(object_type* o, int tval, int sval) {
    int k = lookup_kind(tval, sval);
    // Leaves o untouched, so the caller must give up at once: its object_type has not been filled
    // in yet.
    if (!k) return false;
    *o = object_type{};
    object_prep(o, k);
    return true;
}

// Builds the sword by hand, with no artifact record behind it: the name, bonuses and flags live on
// the object itself, and no count of copies made is kept.
void drop_stormbringer(const monster_type* m, int y, int x) {
    object_type o;
    if (!prepare_kind(&o, TV_SWORD, 30)) return;
    // stormbringer_wielded in movement.cpp looks for this same text, quotes included, in the
    // wielded weapon's name. Change one and the blade no longer turns on friends.
    o.art_name = u16(quark_add("'Stormbringer'"));
    o.to_h = 16, o.to_d = 16;
    o.dd = 6, o.ds = 6;
    o.pval = 2;
    o.art_flags1 = TR1_STR | TR1_CON | TR1_BLOWS | TR1_VAMPIRIC;
    o.art_flags2 =
        TR2_FREE_ACT | TR2_HOLD_LIFE | TR2_RES_CONF | TR2_RES_NETHER | TR2_RES_NEXUS | TR2_RES_CHAOS;
    // The last term adds one of two drawbacks, each on half of the rolls: rand_div_int(2) giving 1
    // picks TR3_DRAIN_EXP, 0 picks TR3_AGGRAVATE.
    o.art_flags3 = TR3_NO_TELE | TR3_IGNORE_ACID | TR3_IGNORE_ELEC | TR3_IGNORE_FIRE | TR3_IGNORE_COLD |
                   TR3_CURSED | TR3_HEAVY_CURSE | (rand_div_int(2) ? TR3_DRAIN_EXP : TR3_AGGRAVATE);
    o.ident |= IDENT_CURSED;
    drop_from(&o, m, y, x);
}

// A grid within d of the player for a summons: inside the level, floor, not a monster trap. After tries
// failed attempts the last grid tried stands, as the wyrm's placement wants; false when none was good.
bool summon_grid(int cy, int cx, int d, int* y, int* x) {
    for (int tries = 0; tries < 100; tries++) {
        scatter(y, x, cy, cx, d);
        // Must come before the feature test, which indexes cave_grid with these coordinates.
        if (!in_bounds_inner(*y, *x)) continue;
        int feat = cave_grid[*y][*x].feat;
        if ((f_info[feat].flags1 & FF1_FLOOR) && feat != FEAT_MON_TRAP) return true;
    }
    return false;
}

bool grid_in_view(int y, int x) {
    return cave_in_view(y, x);
}

// The replacement appears within 20 grids of the player, not where the warrior fell, and it takes
// the side of the dead one: a friend's death brings a friendly summons.
void new_warrior(const monster_type* m) {
    // One roll in twenty brings no replacement, so the chain of warriors can end.
    if (1 + rand_div_int(20) == 13) return;
    int y = player->py, x = player->px;
    if (!summon_grid(player->py, player->px, 20, &y, &x)) return;
    bool made = is_friend(m) > 0 ? summon_specific_friendly(y, x, 100, SUMMON_DAWN, false)
                                 : summon_specific(y, x, 100, SUMMON_DAWN);
    if (made && grid_in_view(y, x)) msg_print("A new warrior steps forth!");
}

void blue_horrors() {
    for (int n = 0; n < 2; n++) {
        int y = player->py, x = player->px;
        // A failed search costs this horror alone; the other one still gets its own 100 tries.
        if (!summon_grid(player->py, player->px, 3, &y, &x)) continue;
        if (summon_specific(y, x, 100, SUMMON_BLUE_HORROR) && grid_in_view(y, x))
            msg_print("A blue horror appears!");
    }
}

// A named artifact from its record, when the record exists and the artifact was not made yet.
void drop_fixed_artifact(int a_idx, const monster_type* m, int y, int x) {
    // The range is tested before a_info is read. A nonzero cur_num means the artifact already
    // exists, so a second death drops nothing.
    if (a_idx <= 0 || a_idx >= max_a_idx || a_info[a_idx].cur_num) return;
    const artifact_type& a = a_info[a_idx];
    object_type o;
    if (!prepare_kind(&o, a.tval, a.sval)) return;
    // name1 takes a byte; the largest index in chosen_artifacts is 202, which fits.
    o.name1 = byte(a_idx);
    o.pval = a.pval;
    o.ac = a.ac;
    o.dd = a.dd, o.ds = a.ds;
    o.to_a = a.to_a, o.to_h = a.to_h, o.to_d = a.to_d;
    o.weight = a.weight;
    if (a.flags3 & TR3_CURSED) o.ident |= IDENT_CURSED;
    add_artifact_extras(&o);
    // Counted only once the kind is known to exist, so a missing kind leaves the artifact still to
    // be found.
    a_info[a_idx].cur_num = 1;
    drop_from(&o, m, y, x);
}

// A kind made with the given magic, artifact set first when a_idx is one.
void drop_made(int tval, int sval, int a_idx, bool great, const monster_type* m, int y, int x) {
    object_type o;
    if (!prepare_kind(&o, tval, sval)) return;
    // With a_idx 0 name1 keeps the zero that prepare_kind left, and the object is made without a
    // chosen artifact.
    if (a_idx > 0 && a_idx < max_a_idx) o.name1 = byte(a_idx);
    apply_magic(&o, -1, true, true, great);
    drop_from(&o, m, y, x);
}

// A Ringwraith's ring: a random artifact named for its bearer.
void drop_wraith_ring(const monster_type* m, const monster_race* r, int y, int x) {
    object_type o;
    if (!prepare_kind(&o, TV_RING, 5)) return;
    create_artifact(&o, true, false);
    // Set after create_artifact so that this name stands over one given there. A bearer called X
    // leaves a ring named "of X".
    o.art_name = u16(quark_add(format_shared("of %s", r_name + r->name)));
    drop_from(&o, m, y, x);
}

// One row ties a race, by its exact name, to an artifact index. The chance is compared with a roll
// of 1 to 99 and must exceed it, so 50 wins on 1 to 49, 49 rolls out of 99.
struct chosen_artifact {
    const char* race;
    int a_idx;
    int chance;
};

// The search stops at the first row whose name matches, so a second row for the same race would
// not be reached.
const chosen_artifact chosen_artifacts[] = {
    {"Marda, rider of the Gold Laronth", 26, 50},
    {"Saruman of Many Colours", 202, 30},
    {"Hagen, son of Alberich", 99, 66},
    {"Durin's Bane", 71, 60},
    {"Gothmog, the High Captain of Balrogs", 123, 50},
    {"Eol, the Dark Elf", 84, 50},
};

// The tests run from the most specific: two exact names, then the RF7_NAZGUL flag, then the table.
// A race with that flag gets its ring and does not reach the table, even if it has a row there.
void drop_chosen(const monster_type* m, const monster_race* r, int y, int x) {
    if (race_name_is(r, "Morgoth, Lord of Darkness")) {
        drop_made(TV_HAFTED, 50, 111, true, m, y, x);
        drop_made(TV_CROWN, 50, 34, true, m, y, x);
    } else if (race_name_is(r, "Smeagol")) {
        drop_made(TV_RING, 53, 0, false, m, y, x);
    } else if (r->flags7 & RF7_NAZGUL) {
        drop_wraith_ring(m, r, y, x);
    } else {
        for (const chosen_artifact& c : chosen_artifacts) {
            if (!race_name_is(r, c.race)) continue;
            // A wizard-mode player skips the roll, but drop_fixed_artifact still refuses an
            // artifact already made.
            if (wizard || 1 + rand_div_int(99) < c.chance) drop_fixed_artifact(c.a_idx, m, y, x);
            break;
        }
    }
}

// A great wyrm of power avenges its ward on a grid near the dead monster.
void wyrm_protection(const monster_type* m, int y, int x) {
    cmsg_print(TERM_VIOLET, "This monster was under the protection of a great wyrm of power!");
    int wyrm = test_monster_name("Great Wyrm of Power");
    // The message has been shown by now even when the race data holds no such wyrm.
    if (wyrm <= 0) return;
    int wy = y, wx = x;
    // The result is ignored because wy and wx hold a usable pair of numbers either way. The wyrm
    // is then placed with the dead monster's own status.
    summon_grid(y, x, 6, &wy, &wx);
    // The last grid tried may be a wall; the placement refuses what it cannot stand on.
    place_monster_aux(wy, wx, wyrm, false, false, m->status);
}

} // namespace

void mark_monster_origin(object_type* o, const monster_type* m) {
    o->found = OBJ_FOUND_MONSTER;
    o->found_aux1 = m->r_idx;
    o->found_aux2 = s16(m->ego);
    o->found_aux3 = current_dungeon_idx;
    const player_type& p = *player;
    // On the surface found_aux4 holds the wilderness feature under the player; in a dungeon it
    // holds the level. Without a map, or with the position outside it, dun_level is stored, which
    // is then 0.
    if (dun_level || !wild_map || p.wilderness_y < 0 || p.wilderness_y >= max_wild_y || p.wilderness_x < 0 ||
        p.wilderness_x >= max_wild_x)
        o->found_aux4 = dun_level;
    else
        o->found_aux4 = s16(wild_map[p.wilderness_y][p.wilderness_x].feat);
}

// The monster must still be in m_list. The first test that matches is the only one acted on: a
// race whose name contains "the Dawn" gets its new warrior and no chosen drop, even if it has
// RF1_DROP_CHOSEN.
void special_death(int m_idx, int y, int x) {
    const monster_type* m = &m_list[m_idx];
    const monster_race* r = &r_info[m->r_idx];
    if (race_name_has(r, "Stormbringer"))
        drop_stormbringer(m, y, x);
    else if (race_name_has(r, "the Dawn"))
        new_warrior(m);
    else if (race_name_has(r, "Unmaker"))
        blow_project(m_idx, 6, y, x, 100, GF_CHAOS, PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
    else if (race_name_has(r, "ink horror"))
        blue_horrors();
    else if (r->flags1 & RF1_DROP_CHOSEN)
        drop_chosen(m, r, y, x);
    else if (r->flags9 & RF9_WYRM_PROTECT)
        wyrm_protection(m, y, x);
}

void death_explosion(int m_idx, int y, int x) {
    const monster_type* m = &m_list[m_idx];
    for (const monster_blow& b : m->blow) {
        if (b.method != RBM_EXPLODE) continue;
        // Damage is rolled from the blow's own dice, so 3 dice of 6 sides give 3 to 18, and the
        // blow's effect selects the projection type.
        int dam = damroll(b.d_dice, b.d_side);
        blow_project(m_idx, 3, y, x, dam, death_explosion_projection(b.effect),
                     PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
        return;
    }
}
