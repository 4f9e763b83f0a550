// The effects of potions, scrolls and rods loaded into a monster trap, by the load's kind.
#include "cave/monster_trap_effects.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "foundation/random.h"
#include "gamedata/monster_info.h"
#include "magic/earthquake.h"
#include "magic/effect_types.h"
#include "magic/monster_area_effects.h"
#include "magic/project_monster.h"
#include "magic/projection.h"
#include "magic/projection_path.h"
#include "magic/room_light.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_summon.h"
#include "objects/object_flags.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "cave/level_state.h"

namespace {

// Set in a monster's smart field by scroll 28 and by rods 6 and 29.
constexpr u32 knows_traps = 0x00800000;

// One projected row: the load's sub-type, the projection, its dice (sides 1 for a fixed amount), radius.
struct trap_projection {
    // The amount is damroll(dd, ds), so 8 and 6 give 8 to 48. The radius is used by project_row;
    // potions go through project_monster and ignore it.
    int sval, typ, dd, ds, rad;
};

// Potions 28, 32, 33, 39 and 59 have no row because potion_trap_effect handles them in its switch.
const trap_projection potion_rows[] = {
    {.sval = 4, .typ = GF_OLD_SLOW, .dd = 4, .ds = 6, .rad = 0},        // slowness
    {.sval = 6, .typ = GF_POIS, .dd = 8, .ds = 6, .rad = 0},            // poison
    {.sval = 7, .typ = GF_DARK, .dd = 10, .ds = 1, .rad = 0},           // blindness
    {.sval = 9, .typ = GF_CONFUSION, .dd = 4, .ds = 6, .rad = 0},       // confusion
    {.sval = 11, .typ = GF_OLD_SLEEP, .dd = 4, .ds = 6, .rad = 0},      // sleep
    {.sval = 13, .typ = GF_OLD_CONF, .dd = 10, .ds = 10, .rad = 0},     // lose memories
    {.sval = 22, .typ = GF_DISINTEGRATE, .dd = 20, .ds = 20, .rad = 0}, // detonations
    {.sval = 23, .typ = GF_NETHER, .dd = 100, .ds = 20, .rad = 0},      // death
    {.sval = 29, .typ = GF_OLD_SPEED, .dd = 5, .ds = 10, .rad = 0},     // speed
    {.sval = 34, .typ = GF_OLD_HEAL, .dd = 3, .ds = 4, .rad = 0},       // cure light wounds
    {.sval = 35, .typ = GF_OLD_HEAL, .dd = 4, .ds = 6, .rad = 0},       // cure serious wounds
    {.sval = 36, .typ = GF_OLD_HEAL, .dd = 6, .ds = 8, .rad = 0},       // cure critical wounds
    {.sval = 37, .typ = GF_OLD_HEAL, .dd = 300, .ds = 1, .rad = 0},     // healing
    {.sval = 38, .typ = GF_OLD_HEAL, .dd = 1000, .ds = 1, .rad = 0},    // *healing*
};

// Scrolls 0 and 24 also change the room's light before their row is projected.
const trap_projection scroll_rows[] = {
    {.sval = 0, .typ = GF_DARK_WEAK, .dd = 10, .ds = 1, .rad = 3},    // darkness
    {.sval = 8, .typ = GF_AWAY_ALL, .dd = 10, .ds = 1, .rad = 0},     // phase door
    {.sval = 9, .typ = GF_AWAY_ALL, .dd = 100, .ds = 1, .rad = 0},    // teleport
    {.sval = 24, .typ = GF_LITE_WEAK, .dd = 2, .ds = 8, .rad = 2},    // light
    {.sval = 33, .typ = GF_HOLY_FIRE, .dd = 1, .ds = 4, .rad = 0},    // blessing
    {.sval = 34, .typ = GF_HOLY_FIRE, .dd = 2, .ds = 4, .rad = 0},    // holy chant
    {.sval = 35, .typ = GF_HOLY_FIRE, .dd = 4, .ds = 4, .rad = 0},    // holy prayer
    {.sval = 36, .typ = GF_OLD_CONF, .dd = 5, .ds = 10, .rad = 0},    // monster confusion
    {.sval = 42, .typ = GF_DISP_UNDEAD, .dd = 60, .ds = 1, .rad = 5}, // dispel undead
};

// Rod 4 lights the room first and then projects its row. Rods 6 and 29 have no row, since they
// return before the lookup.
const trap_projection rod_rows[] = {
    {.sval = 4, .typ = GF_LITE_WEAK, .dd = 2, .ds = 15, .rad = 3}, // illumination
    {.sval = 8, .typ = GF_OLD_HEAL, .dd = 3, .ds = 4, .rad = 0},   // curing
    {.sval = 9, .typ = GF_OLD_HEAL, .dd = 300, .ds = 1, .rad = 0}, // healing
    {.sval = 11, .typ = GF_OLD_SPEED, .dd = 50, .ds = 1, .rad = 0},
    {.sval = 13, .typ = GF_AWAY_ALL, .dd = 100, .ds = 1, .rad = 0},
    {.sval = 15, .typ = GF_LITE_WEAK, .dd = 6, .ds = 8, .rad = 0},
    {.sval = 16, .typ = GF_OLD_SLEEP, .dd = 50, .ds = 1, .rad = 0},
    {.sval = 17, .typ = GF_OLD_SLOW, .dd = 50, .ds = 1, .rad = 0},
    {.sval = 18, .typ = GF_OLD_DRAIN, .dd = 75, .ds = 1, .rad = 0},
    {.sval = 19, .typ = GF_OLD_POLY, .dd = 50, .ds = 1, .rad = 0},
    {.sval = 20, .typ = GF_ACID, .dd = 6, .ds = 8, .rad = 0},
    {.sval = 21, .typ = GF_ELEC, .dd = 3, .ds = 8, .rad = 0},
    {.sval = 22, .typ = GF_FIRE, .dd = 8, .ds = 8, .rad = 0},
    {.sval = 23, .typ = GF_COLD, .dd = 5, .ds = 8, .rad = 0},
    {.sval = 24, .typ = GF_ACID, .dd = 60, .ds = 1, .rad = 2},
    {.sval = 25, .typ = GF_ELEC, .dd = 32, .ds = 1, .rad = 2},
    {.sval = 26, .typ = GF_FIRE, .dd = 72, .ds = 1, .rad = 2},
    {.sval = 27, .typ = GF_COLD, .dd = 48, .ds = 1, .rad = 2},
};

// The array is taken by reference so that its length N is deduced and tables of different sizes
// share one search. A null result means the load projects nothing.
template <size_t N> const trap_projection* row_for(const trap_projection (&rows)[N], int sval) {
    for (const trap_projection& r : rows)
        if (r.sval == sval) return &r;
    return nullptr;
}

// Compares the grid with the index that stood there before the effect, so it is true whether the
// monster died or was merely moved away. The coordinates must therefore be taken before the effect
// runs.
bool gone(int m_idx, int y, int x) {
    return cave_grid[y][x].m_idx != m_idx;
}

// The position is copied first because the projection may kill or move the monster. PROJECT_ITEM
// makes the blast affect objects as well as monsters.
bool project_row(int m_idx, const trap_projection& r) {
    int y = m_list[m_idx].fy, x = m_list[m_idx].fx;
    project(-2, r.rad, y, x, damroll(r.dd, r.ds), r.typ, PROJECT_JUMP | PROJECT_ITEM | PROJECT_KILL);
    return gone(m_idx, y, x);
}

bool summon_loop_at(int y, int x, int type) {
    // The limit is rolled again on each pass. The first summon always happens, the second needs a
    // roll of 2 or 3 and the third a 3, which gives one, two or three attempts with chances 3/9,
    // 4/9 and 2/9.
    for (int i = 0; i < 1 + rand_div_int(3); i++)
        summon_specific(y, x, dun_level, type);
    return false;
}

// Clears the three by three block around the trap, its centre included, so the trapped monster
// goes too and the answer is always true. Grids off the level are skipped.
bool mass_genocide_at(int y, int x) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (in_bounds(y + dy, x + dx)) delete_monster_at(y + dy, x + dx);
    return true;
}

} // namespace

// Returns true when the monster is no longer on its grid afterwards. A load that is not a potion,
// or a potion with neither a case nor a row, does nothing and returns false.
bool potion_trap_effect(int m_idx, object_type* load) {
    if (load->tval != TV_POTION) return false;
    monster_type* m = &m_list[m_idx];
    int y = m->fy, x = m->fx;
    switch (load->sval) {
    case 28:
        m->monfear = 0;
        return false; // boldness
    case 32:
    case 33: // heroism, berserk strength
        m->monfear = 0;
        // Fear is cleared before the healing of 2 to 20 points.
        project_monster(-2, 0, y, x, damroll(2, 10), GF_OLD_HEAL);
        return gone(m_idx, y, x);
    case 39: // life
        // The same potion harms the undead, with 20 to 400 points of holy fire, and heals any
        // other monster by 5000.
        if (monster_effective_race(m)->flags3 & RF3_UNDEAD)
            project_monster(-2, 0, y, x, damroll(20, 20), GF_HOLY_FIRE);
        else
            project_monster(-2, 0, y, x, 5000, GF_OLD_HEAL);
        return gone(m_idx, y, x);
    case 59: // experience
        // Monsters at level 150 or above gain nothing. Below that, experience is set from the next
        // level: level 10 gives l = 11 and 6 * 1331 = 7986. The largest value, at l = 150, is
        // 20,250,000 and fits in an s32.
        if (m->level < 150) {
            s32 l = std::min(m->level + 1, 150);
            m->exp = 6 * l * l * l;
            raise_monster_level(m_idx, false);
        }
        return false;
    default:
        break;
    }
    const trap_projection* r = row_for(potion_rows, load->sval);
    if (!r) return false;
    project_monster(-2, 0, y, x, damroll(r->dd, r->ds), r->typ);
    return gone(m_idx, y, x);
}

// Cases that break go on to the table lookup below; those that return skip it. True tells the
// caller that the monster has left its grid or been removed.
bool scroll_trap_effect(int m_idx, int sval) {
    monster_type* m = &m_list[m_idx];
    int y = m->fy, x = m->fx;
    switch (sval) {
    case 0:
        unlite_room(y, x);
        break;
    case 1:
        aggravate_monsters(m_idx);
        return false;
    case 4:
        // Type 0 names no particular kind of monster, unlike SUMMON_UNDEAD in the next case.
        return summon_loop_at(y, x, 0);
    case 5:
        return summon_loop_at(y, x, SUMMON_UNDEAD);
    case 10:
        // The monster's record must not be used after this call, so the case returns at once.
        delete_monster_idx(m_idx);
        return true;
    case 24:
        lite_room(y, x);
        break;
    case 28:
        // Or-ing the bit in keeps whatever else the monster has already learned.
        m->smart |= knows_traps;
        return false;
    case 41:
        destroy_area(y, x, 15, true, false);
        return false;
    case 44: {
        // Read before genocide_aux, which may remove this very monster and its record. The result
        // is then worked out from the flag, not from the grid: a unique counts as still there, any
        // other monster as gone.
        bool unique = monster_effective_race(m)->flags1 & RF1_UNIQUE;
        genocide_aux(false, monster_effective_race(m)->d_char);
        return !unique;
    }
    case 45:
        return mass_genocide_at(y, x);
    case 46:
        acquirement(y, x, 1, true, false);
        return false;
    case 47:
        // Makes 2 or 3 objects, as the roll adds 0 or 1.
        acquirement(y, x, 2 + rand_div_int(2), true, false);
        return false;
    default:
        break;
    }
    const trap_projection* r = row_for(scroll_rows, sval);
    // A scroll without a row, such as one with no effect on monsters, leaves the monster where it
    // is.
    return r ? project_row(m_idx, *r) : false;
}

// Uses the load's sval alone and does not test its tval, so the caller must pass a rod.
bool rod_trap_effect(int m_idx, object_type* load) {
    monster_type* m = &m_list[m_idx];
    switch (load->sval) {
    case 4:
        lite_room(m->fy, m->fx);
        break;
    case 6:
    case 29:
        m->smart |= knows_traps;
        return false;
    default:
        break;
    }
    const trap_projection* r = row_for(rod_rows, load->sval);
    // The result comes from gone through project_row, so a rod that teleports the monster away
    // reports true just as one that kills it does.
    return r ? project_row(m_idx, *r) : false;
}
