// Mindcraft: the command, its info texts, the twelve effects and the void jumpgate.
#include "magic/mindcraft.h"

#include "cave/cave_grid.h"
#include "cave/area_mapping.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/sensing.h"
#include "gamedata/cave_info.h"
#include "interface/targeting.h"
#include "magic/aimed_spells.h"
#include "magic/detection.h"
#include "magic/item_identify.h"
#include "magic/monster_area_effects.h"
#include "magic/player_effects.h"
#include "magic/project.h"
#include "magic/spell_projection.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "magic/teleport.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {

// Carries out the mental powers, whose strength grows with the skill level s. do_cmd_mindcraft
// takes a row from the shared menu, checks that it can be paid, rolls for failure and passes a
// success to mindcraft_effect. Effects that ask for a direction or a spot return false when the
// player cancels, and that result travels back up so that the command ends before paying. Several
// formulas stand both in an effect and in mindcraft_info, so a change to one of them has to be
// made in both places.
constexpr int info_size = 80;
constexpr int success_sound = 12;

bool aim(int* dir) {
    return get_aim_dir(dir);
}

void precognition(int s) {
    // The level is mapped nearby from 20 on, and wiz_lite takes the place of map_area from 45 on.
    if (s > 44)
        wiz_lite();
    else if (s > 19)
        map_area();
    bool found;
    if (s < 30) {
        found = detect_monsters_normal(25);
        // The detection stands left of the || so that it runs even when something was already
        // found; the other way round it would be skipped.
        if (s > 14) found = detect_monsters_invis(25) || found;
        if (s > 4) found = detect_traps(25) || found;
    } else {
        found = detect_all(25);
    }
    // The added telepathy does not count as a find, so the message of safety can still follow it.
    if (s > 24) set_tim_esp(player->tim_esp + s);
    if (!found) msg_print("You feel safe.");
}

bool neural_blast(int s) {
    int dir;
    if (!aim(&dir)) return false;
    // At s = 20 this rolls 7d4: 19 / 4 + 3 dice with 20 / 15 + 3 sides.
    const int dam = damroll((s - 1) / 4 + 3, s / 15 + 3);
    // At s = 20 a roll of 1 to 39 makes a beam; from s = 51 on it is always a beam, otherwise a
    // ball of radius 0.
    if (rand_div_int(100) + 1 < s * 2)
        fire_beam(GF_PSI, dir, dam);
    else
        fire_ball(GF_PSI, dir, dam, 0);
    return true;
}

// Whether the chosen spot can take the far gate: a floor grid without monster, monster trap or
// vault mark, not the player's own, and within reach.
bool gate_exit_sound(int y, int x, int s) {
    if (!in_bounds(y, x)) return false;
    const cave_type& c = cave_grid[y][x];
    if (!(f_info[c.feat].flags1 & FF1_FLOOR) || c.feat == FEAT_MON_TRAP || c.m_idx) return false;
    if ((y == player->py && x == player->px) || (c.info & CAVE_ICKY)) return false;
    // With s = 30 and to_s = 2 the reach is 6 + 30 + 2 = 38 grids.
    if (distance(y, x, player->py, player->px) > 3 * player->to_s + s + 2) return false;
    // Even a good spot fails now and then, one time in 450 at s = 30. The only caller comes here
    // with s of 25 or more, so the bound is never zero.
    return rand_div_int(s * s / 2) != 0;
}

// FALSE only when the player cancels the choice of a destination.
bool void_jumpgate(int s) {
    msg_print("You open a Void Jumpgate. Choose a destination.");
    int y, x;
    if (!tgt_pt(&x, &y)) return false;
    // Opening the gate costs extra energy before the exit is tested: 35 at s = 25, 10 at s = 50.
    player->energy = s16(player->energy - (60 - s));
    if (!gate_exit_sound(y, x, s)) {
        msg_print("You fail to exit the void correctly!");
        player->energy = s16(player->energy - 100);
        // No free spot near the player: the gate leads nowhere, so none is opened.
        y = player->py;
        x = player->px;
        // The search starts from the player's own grid, so a result that is still that grid means
        // no other spot was found.
        if (!get_pos_player(player->to_s / 2 + 10, &y, &x) || (y == player->py && x == player->px))
            return true;
    }
    cave_set_feat(player->py, player->px, FEAT_BETWEEN);
    cave_set_feat(y, x, FEAT_BETWEEN);
    // Each gate stores the other end as y * 256 + x: row 10, column 30 becomes 2590. Whatever
    // reads it must unpack it the same way.
    cave_grid[player->py][player->px].special = s16(y * 256 + x);
    cave_grid[y][x].special = s16(player->py * 256 + player->px);
    return true;
}

bool minor_displacement(int s) {
    if (s < 25) {
        teleport_player(10);
        return true;
    }
    // The refusal returns true, which counts as a use, so the power is still paid for.
    if (level_flags2 & DF2_NO_TELEPORT) {
        msg_print("Not on special levels!");
        return true;
    }
    return void_jumpgate(s);
}

bool domination(int s) {
    // From 30 on no direction is asked, so the power can no longer be cancelled.
    if (s >= 30) {
        charm_monsters(s * 2);
        return true;
    }
    int dir;
    if (!aim(&dir)) return false;
    fire_ball(GF_DOMINATION, dir, s, 0);
    return true;
}

bool pulverise(int s) {
    int dir;
    if (!aim(&dir)) return false;
    // At s = 21 this is 12d8 with radius 1; up to 20 the radius is 0, and it grows by one every
    // eight levels after that.
    fire_ball(GF_SOUND, dir, damroll(8 + (s - 5) / 4, 8), s > 20 ? (s - 20) / 8 + 1 : 0);
    return true;
}

// The turns are added to what each timer has left. At s = 22 the player gets the shield and the
// resistances to acid and fire.
void character_armour(int s) {
    set_shield(player->shield + s, 50, 0, 0, 0);
    if (s > 14) set_oppose_acid(player->oppose_acid + s);
    if (s > 19) set_oppose_fire(player->oppose_fire + s);
    if (s > 24) set_oppose_cold(player->oppose_cold + s);
    if (s > 29) set_oppose_elec(player->oppose_elec + s);
    if (s > 34) set_oppose_pois(player->oppose_pois + s);
}

void mind_wave(int s) {
    msg_print("Mind-warping forces emanate from your brain!");
    // At s = 24 this is a burst of radius 4 for 36 damage; from 25 on it goes to project_los_psi
    // instead, with 25 * 3 = 75.
    if (s < 25)
        spell_project(0, s / 10 + 2, player->py, player->px, s * 3 / 2, GF_PSI, PROJECT_KILL);
    else
        project_los_psi(s * ((s - 5) / 10 + 1));
}

void adrenaline_channeling(int s) {
    set_afraid(0);
    set_stun(0);
    hp_player(s);
    // One roll sets the length of both the heroism or berserk and the speed: 11 to 40 turns at s =
    // 20.
    const int d = rand_div_int(s * 3 / 2) + 11;
    if (s < 35)
        set_hero(player->hero + d);
    else
        set_shero(player->shero + d);
    if (!player->fast)
        set_fast(d, 10);
    else
        set_fast(player->fast + d, 10);
}

bool psychic_drain(int s) {
    int dir;
    if (!aim(&dir)) return false;
    // The energy, 1 to 150, is lost only when fire_ball reports true.
    if (fire_ball(GF_PSI_DRAIN, dir, damroll(s / 2, 6), (s - 25) / 10))
        player->energy = s16(player->energy - (rand_div_int(150) + 1));
    return true;
}

void telekinetic_wave(int s) {
    msg_print("A wave of pure physical force radiates out from your body!");
    // Damage jumps from 117 at s = 39 to 160 at s = 40, where the radius also goes from 6 to 7.
    spell_project(0, s / 10 + 3, player->py, player->px, s * (s > 39 ? 4 : 3), GF_TELEKINESIS,
            PROJECT_GRID | PROJECT_ITEM | PROJECT_KILL);
}

// The effect of the row; FALSE when the player cancelled a direction or a spot.
bool mindcraft_effect(int row, int s) {
    switch (row) {
    case 0:
        precognition(s);
        return true;
    case 1:
        return neural_blast(s);
    case 2:
        return minor_displacement(s);
    case 3:
        // The banishing has to come before the teleport, which changes what is in the player's
        // line of sight.
        if (s > 29) project_los_banish_all(s);
        teleport_player(s * 5);
        return true;
    case 4:
        return domination(s);
    case 5:
        return pulverise(s);
    case 6:
        character_armour(s);
        return true;
    case 7:
        if (s < 40)
            meditate_on_item();
        else
            ident_spell();
        return true;
    case 8:
        mind_wave(s);
        return true;
    case 9:
        adrenaline_channeling(s);
        return true;
    case 10:
        return psychic_drain(s);
    case 11:
        telekinetic_wave(s);
        return true;
    default:
        msg_print("Zap?");
        return true;
    }
}

} // namespace

void mindcraft_info(char* out, int row) {
    const int s = get_skill(SKILL_MINDCRAFT);
    // Rows without a case below keep this empty text.
    out[0] = '\0';
    switch (row) {
    case 1:
        format_into(out, info_size, " dam %dd%d", (s - 1) / 4 + 3, s / 15 + 3);
        break;
    case 2:
        format_into(out, info_size, " range %d", s < 25 ? 10 : s + 2);
        break;
    case 3:
        format_into(out, info_size, " range %d", s * 5);
        break;
    case 5:
        format_into(out, info_size, " dam %dd8", (s - 5) / 4 + 8);
        break;
    case 6:
        format_into(out, info_size, " dur %d", s);
        break;
    case 8:
        format_into(out, info_size, " dam %d", s * ((s - 5) / 10 + 1));
        break;
    case 9:
        format_into(out, info_size, " dur 11-%d", s + s / 2);
        break;
    case 10:
        format_into(out, info_size, " dam %dd6", s / 2);
        break;
    case 11:
        format_into(out, info_size, " dam %d", s * (s < 40 ? 3 : 4));
        break;
    default:
        break;
    }
}

void do_cmd_mindcraft() {
    if (skill_power_refused()) return;
    const int s = get_skill(SKILL_MINDCRAFT);
    int row;
    if (!select_magic_power_aux(&row, mindcraft_powers, MAX_MINDCRAFT_POWERS, mindcraft_info, s, A_WIS))
        return;
    const magic_power& power = mindcraft_powers[row];
    if (!skill_power_affordable(power)) return;
    const int chance = magic_power_chance(&power, s, A_WIS);
    if (!skill_power_failed(chance, s, true)) {
        play_sound(success_sound);
        // A cancelled choice leaves before the payment; a failed roll does not, and is paid for
        // like a success.
        if (!mindcraft_effect(row, s)) return;
    }
    skill_power_pay(power, A_WIS);
}
