// The necromancy command: its six powers, its backlashes and the undead state they may leave.
#include "magic/necromancy.h"

#include <algorithm>

#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "foundation/inkey.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/name_lookups.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/effect_types.h"
#include "magic/magic_power.h"
#include "magic/monster_area_effects.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "magic/spell_failure.h"
#include "monsters/monster_summon.h"
#include "objects/item_use.h"
#include "objects/object_flags.h"
#include "objects/object_magic.h"
#include "objects/object_make.h"
#include "objects/object_record.h"
#include "player/derived_pools.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {

// Runs the necromancy command from choosing a power to paying for it. The player picks a row, the
// failure roll sends control either to the effect or to a possible backlash, and both outcomes end
// in the same payment of mana and energy. An effect that reports a cancelled aim leaves before
// that payment, so it costs nothing. The backlash and the last power share necro_become_undead,
// which records the kills owed in the player's necro fields. The info texts restate the dice of
// the effects and have to be kept in step with them by hand.
constexpr int info_size = 80;
constexpr int success_sound = 12;

bool aim(int* dir) {
    return get_aim_dir(dir);
}

void necro_backlash(int s) {
    // The roll runs from 1 to 100: 9 results make the player undead, 30 summon undead and the
    // remaining 61 do damage.
    const int b = rand_div_int(100) + 1;
    if (b < 10) {
        msg_print("Oh, no! You become an undead !");
        necro_become_undead(2 * s);
    } else if (b < 40) {
        msg_print("Suddenly you feel that you're in bad situation...");
        // The summon uses the deepest level recorded for this dungeon; when the table is absent or
        // the index lies outside it, the current level stands in.
        const int deepest = max_dlv && current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx
                                ? max_dlv[current_dungeon_idx]
                                : dun_level;
        summon_specific(player->py, player->px, deepest, s < 30 ? SUMMON_UNDEAD : SUMMON_HI_UNDEAD);
    } else {
        msg_print("Your body is damaged by the horrible forces of the spell!");
        take_hit(damroll(5, s), "using necromancy unwisely");
    }
}

bool horrify(int s) {
    // Skill 30 with to_s 3 rolls 22d4+6. The one roll serves both the stun and the turning.
    const int m = damroll(2 * s / 3 + 2, 4) + 2 * player->to_s;
    // The shape grows with skill: a bolt up to 20, a beam from 21, a ball from 36 (radius 7 at
    // skill 40), and from 46 all in line of sight, with no aim asked for.
    if (s >= 46) {
        project_los(GF_STUN, m);
        project_los(GF_TURN_ALL, m);
        return true;
    }
    int dir;
    if (!aim(&dir)) return false;
    for (int typ : {GF_STUN, GF_TURN_ALL}) {
        if (s >= 36)
            fire_ball(typ, dir, m, s / 10 + 3);
        else if (s >= 21)
            fire_beam(typ, dir, m);
        else
            fire_bolt(typ, dir, m);
    }
    return true;
}

void necromantic_teeth(int s) {
    const int k_idx = test_item_name("& Necromantic Teeth~");
    // The module may have no such kind: then nothing is conjured.
    if (k_idx <= 0 || k_idx >= max_k_idx) return;
    object_type teeth;
    // The kind is allowed only while apply_magic runs; the mark is cleared straight afterwards.
    if (k_allow_special) k_allow_special[k_idx] = 1;
    object_prep(&teeth, k_idx);
    apply_magic(&teeth, 2 * s, true, true, true);
    if (k_allow_special) k_allow_special[k_idx] = 0;
    teeth.art_flags5 |= TR5_TEMPORARY;
    // At skill 10 this gives 231 to 370, the same range as the "d140+230" that necro_info shows.
    teeth.timeout = s16(3 * s + 201 + rand_div_int(4 * s + 100));
    teeth.ident |= IDENT_MENTAL;
    teeth.number = 1;
    item_use_make_known(&teeth);
    item_use_give(&teeth, false);
}

void vampirism(int s, int dir) {
    // Skill 45 with to_s 4 gives 3 + 2 + 1 = 6 drains. Each one that succeeds heals a fixed 100.
    const int times = s / 15 + player->to_s / 2 + 1;
    for (int i = 0; i < times; i++)
        if (drain_monster_life(dir, 100)) hp_player(100);
}

bool death_word(int s) {
    if (!get_check("Using the Death word will leave you undead, with 1 DP. Do you *really* want to use it? "))
        return true;
    int dir;
    if (!aim(&dir)) return false;
    fire_bolt(GF_DEATH, dir, 1);
    // At skill 40 the kills owed run from 30 to 49. This comes after the aim, so cancelling leaves
    // the player's state untouched.
    necro_become_undead(s + rand_div_int(s / 2) - s / 4);
    return true;
}

// The effect of the row; FALSE when the player cancelled an aim.
bool necro_effect(int row, int s) {
    const int t = player->to_s / 2;
    int dir;
    switch (row) {
    case 0:
        return horrify(s);
    case 1:
        fire_ball(GF_RAISE, 0, 3 * s, s / 10 + t + 1);
        return true;
    case 2:
        necromantic_teeth(s);
        return true;
    case 3:
        set_absorb_soul(s + 51 + rand_div_int(2 * s + 30));
        return true;
    case 4:
        if (!aim(&dir)) return false;
        vampirism(s, dir);
        return true;
    case 5:
        return death_word(s);
    default:
        msg_print("Zap?");
        return true;
    }
}

} // namespace

void necro_become_undead(int kills) {
    player->necro_flags |= NECRO_UNDEAD;
    // The clamp keeps a negative count from wrapping to a huge number in the unsigned field.
    player->necro_state = u32(std::max(0, kills));
    msg_printf("You have to kill %d monster%s to be brought back to life.", int(player->necro_state),
               player->necro_state == 1 ? "" : "s");
    calc_hp();
    // The copy must follow calc_hp, so that the player is filled to the recalculated maximum and
    // not the old one.
    player->chp = player->mhp;
    player->chp_frac = 0;
    player->redraw |= PR_HP;
    player->window |= PW_PLAYER;
}

void necro_info(char* out, int row) {
    const int s = get_skill(SKILL_NECROMANCY);
    // Rows without a text of their own leave an empty string, never the buffer's old contents.
    out[0] = '\0';
    switch (row) {
    case 0:
        if (player->to_s)
            format_into(out, info_size, " power %dd%d+%d", 2 * s / 3 + 2, 4, 2 * player->to_s);
        else
            format_into(out, info_size, " power %dd%d", 2 * s / 3 + 2, 4);
        break;
    case 2:
        format_into(out, info_size, " dur d%d+%d", 4 * s + 100, 3 * s + 200);
        break;
    case 3:
        format_into(out, info_size, " dur d%d+%d", 2 * s + 30, s + 50);
        break;
    default:
        break;
    }
}

void do_cmd_necromancer() {
    if (skill_power_refused()) return;
    const int s = get_skill(SKILL_NECROMANCY);
    int row;
    if (!select_magic_power_aux(&row, necro_powers, MAX_NECRO_POWERS, necro_info, s, A_CON)) return;
    const magic_power& power = necro_powers[row];
    if (!skill_power_affordable(power)) return;
    const int chance = magic_power_chance(&power, s, A_CON);
    if (skill_power_fail_roll(chance)) {
        // Only some failures bite: with a failure chance of 40, a roll of 1 to 19 in 100 brings
        // the backlash.
        if (rand_div_int(100) + 1 < chance / 2) necro_backlash(s);
    } else {
        play_sound(success_sound);
        if (!necro_effect(row, s)) return;
    }
    skill_power_pay(power, A_CON, "You have damaged your body!");
    energy_use = made_spell_energy();
}
