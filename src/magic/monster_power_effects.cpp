// What each row of the monster power table does when the player uses it.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/monster_info.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/monster_area_effects.h"
#include "magic/monster_power_table.h"
#include "magic/player_effects.h"
#include "magic/project.h"
#include "magic/spell_projection.h"
#include "magic/room_light.h"
#include "magic/teleport.h"
#include "magic/touch_spells.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_summon.h"
#include "monsters/pet_summons.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

u32 race_flags_of_row(const monster_race& r, int row) {
    // Each flag word covers 32 rows, so a row's place in monster_power_table decides which word
    // its flag is tested against; moving a row across 32 or 64 changes the word.
    if (row < 32) return r.flags4;
    if (row < 64) return r.flags5;
    return r.flags6;
}

int row_damage(const monster_power& p, int lev) {
    // The parts add up, and a zero field leaves its part out; for lev_div that also avoids
    // dividing by zero. At level 20 with lev_mul 3, plus 10 and lev_div 4 the fixed part is 60 +
    // 10 + 5 = 75.
    int dam = lev * p.lev_mul + p.plus;
    if (p.dice) dam += damroll(p.dice, p.sides);
    if (p.lev_div) dam += lev / p.lev_div;
    if (p.rand_mul) dam += rand_div_int(lev * p.rand_mul);
    return dam;
}

int breath_radius(const monster_race& r, int lev) {
    // At level 45 a POWERFUL race breathes with radius 4 and another with radius 3.
    return (r.flags2 & RF2_POWERFUL) ? lev / 15 + 1 : lev / 20 + 1;
}

bool aimed(const monster_power& p, const monster_race& r, int lev) {
    int dir;
    // The direction is asked first, so cancelling returns false before any damage is rolled or
    // fired.
    if (!get_aim_dir(&dir)) return false;
    const int dam = row_damage(p, lev);
    switch (p.kind) {
    case MPK_BOLT:
        fire_bolt(p.typ, dir, dam);
        break;
    case MPK_BEAM:
        fire_beam(p.typ, dir, dam);
        break;
    case MPK_BREATH:
        fire_ball(p.typ, dir, dam, breath_radius(r, lev));
        break;
    default:
        // MPK_BALL lands here. MP_RAD_LEVEL is a marker, not a radius: it makes the radius grow
        // with level, 3 at level 50.
        fire_ball(p.typ, dir, dam, p.rad == MP_RAD_LEVEL ? lev / 20 + 1 : p.rad);
        break;
    }
    return true;
}

bool summon_pets(const monster_power& p, const monster_race& r) {
    const int level = r.level ? r.level : 1;
    // The kin type is shared state that must be set before the summoning calls below.
    if (p.typ == SUMMON_KIN) summon_kin_type = r.d_char;
    bool any = false;
    // For summoning rows p.rad is the number of attempts. The call stands to the left of ||, so
    // the later attempts still run after one has succeeded.
    for (int i = 0; i < p.rad; i++)
        any = summon_specific_friendly(player->py, player->px, level, p.typ, true) || any;
    return any;
}

bool teleport_to_destination_sound(int y, int x, int lev) {
    // The bounds test must come before cave_grid is indexed.
    if (!in_bounds(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    if (!(f_info[c.feat].flags1 & FF1_FLOOR) || c.feat == FEAT_MON_TRAP || c.m_idx) return false;
    if ((y == player->py && x == player->px) || (c.info & CAVE_ICKY)) return false;
    // At level 10 the reach is 202 grids.
    return distance(y, x, player->py, player->px) <= lev * 20 + 2;
}

bool teleport_to(int lev) {
    msg_print("You go between.");
    int y, x;
    // Giving up the targeting returns before any energy is spent.
    if (!tgt_pt(&x, &y)) return false;
    // At level 20 this costs 40 energy; a bad destination takes 100 more, 140 in all, and throws
    // the player a short way instead. Both outcomes count as a use of the power.
    player->energy = s16(player->energy - (60 - lev));
    if (teleport_to_destination_sound(y, x, lev)) {
        teleport_player_to(y, x);
        return true;
    }
    msg_print("You fail to show the destination correctly!");
    player->energy = s16(player->energy - 100);
    teleport_player(10);
    return true;
}

void haste_self(int lev) {
    // At level 30 a fresh haste lasts 31 to 80 turns; one already running is lengthened by 1 to 5,
    // so repeated use does not stack full durations.
    if (!player->fast)
        set_fast(rand_div_int(lev + 20) + lev + 1, 10);
    else
        set_fast(player->fast + rand_div_int(5) + 1, 10);
}

void darkness() {
    spell_project(-1, 3, player->py, player->px, 0, GF_DARK_WEAK, PROJECT_GRID | PROJECT_KILL);
    unlite_room(player->py, player->px);
}

bool special(int row, int r_idx, int lev) {
    int dir;
    // The cases are row positions in monster_power_table, so reordering that table means
    // renumbering them. A special row without a case returns false.
    switch (row) {
    case 0:
        aggravate_monsters(-1);
        return true;
    case 1:
        summon_race_as_pet(r_idx, 0);
        return true;
    case 59:
        if (!get_aim_dir(&dir)) return false;
        fear_monster(dir, lev);
        return true;
    case 64:
        haste_self(lev);
        return true;
    case 66:
        hp_player(damroll(8, 5));
        return true;
    case 68:
        teleport_player(10);
        return true;
    case 69:
        teleport_player(lev * 5);
        return true;
    case 70:
        return teleport_to(lev);
    case 72:
        teleport_player_level();
        return true;
    case 73:
        darkness();
        return true;
    case 74:
        trap_creation();
        return true;
    default:
        return false;
    }
}

} // namespace

bool monster_power_in_race(int row, int r_idx) {
    if (row < 0 || row >= MONSTER_POWER_COUNT || !r_info || r_idx <= 0 || r_idx >= max_r_idx) return false;
    const monster_power& p = monster_power_table[row];
    // A row with a zero flag belongs to no race.
    return p.flag && (race_flags_of_row(r_info[r_idx], row) & p.flag);
}

bool monster_power_perform(int row, int r_idx) {
    // The indexes are checked before either table is read. Whether the race has this power is not
    // tested here; monster_power_in_race answers that.
    if (row < 0 || row >= MONSTER_POWER_COUNT || !r_info || r_idx <= 0 || r_idx >= max_r_idx) return false;
    const monster_power& p = monster_power_table[row];
    const monster_race& r = r_info[r_idx];
    const int lev = player->lev;
    // The level's ban is checked ahead of the dispatch, so the player is not asked for a
    // destination first.
    if (p.teleport && (level_flags2 & DF2_NO_TELEPORT)) {
        msg_print("No teleport on special levels...");
        return false;
    }
    switch (p.kind) {
    case MPK_BOLT:
    case MPK_BEAM:
    case MPK_BALL:
    case MPK_BREATH:
        return aimed(p, r, lev);
    case MPK_SUMMON:
        // The result is dropped, so a summoning that brings nobody still counts as used.
        summon_pets(p, r);
        return true;
    case MPK_SPECIAL:
        return special(row, r_idx, lev);
    default:
        return false;
    }
}
