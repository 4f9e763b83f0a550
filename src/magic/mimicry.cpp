// Mimicry: the command, its info texts, the limbs, the cloak's shape-change and the travel hook.
#include "magic/mimicry.h"

#include <algorithm>

#include "cave/grid_tests.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "gamedata/object_info.h"
#include "magic/magic_power.h"
#include "magic/script_functions.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "objects/object_flags.h"
#include "player/mimic_forms.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/power_stat_tables.h"
#include "player/skills.h"
#include "player/timed_effects.h"

namespace {

// Runs the mimicry powers and the player's changes of form. do_cmd_mimic goes from the refusal
// checks through the menu and the mana check to the failure roll, and a success goes to
// mimic_effect; its row 0 leads on to do_cmd_mimic_cloak, which has checks and a failure roll of
// its own. Forms are changed by set_mimic followed by shape_changed, which asks for the redraw and
// the new bonuses. Borrowed limbs live in player->mimic_flags instead, with the kind in the low 16
// bits and the turns left in the high 16.
constexpr int info_size = 80;
constexpr int success_sound = 12;
constexpr u32 limb_bits = MIMIC_LEGS | MIMIC_ARMS | MIMIC_WALLS;

// The cloak of mimicry in the cloak slot, or null.
const object_type* worn_mimic_cloak() {
    const object_type* o = &player->inventory_real[INVEN_OUTER];
    if (!o->k_idx || o->tval != TV_CLOAK || o->sval != SV_MIMIC_CLOAK) return nullptr;
    return o;
}

// The base duration is the pval2 of the object's kind, while the pval2 of the cloak itself names
// the form. An index outside the kind table gives 0, so the duration then rests on skill alone.
s32 cloak_kind_duration(const object_type* o) {
    return k_info && o->k_idx > 0 && o->k_idx < int(max_k_idx) ? k_info[o->k_idx].pval2 : 0;
}

// Only one kind of limbs at a time; the same kind again only lengthens the turns left.
void change_limbs(u32 bit, const char* message, int s) {
    const u32 bits = player->mimic_flags & 0xFFFF;
    u32 turns = player->mimic_flags >> 16;
    // At s = 10 this is 51 to 120 turns, the "50+d70" that mimic_info shows.
    const u32 extra = u32(rand_div_int(2 * s + 50) + 51);
    if (bits & bit) {
        turns += extra;
    } else {
        // Taking on another kind of limb drops the turns the old kind had left.
        msg_print(message);
        turns = extra;
    }
    // The cap also keeps the count inside the 16 bits it is shifted into.
    turns = std::min<u32>(turns, MIMIC_LIMBS_MAX_TURNS);
    // All limb kinds are cleared before the new one is set; other bits of the low half are kept.
    player->mimic_flags = ((bits & ~limb_bits) | bit) + (turns << 16);
    player->update |= PU_BODY;
}

void invisibility(int s) {
    // One roll lengthens both timers by the same amount: with s = 10 and to_s = 5 it is 26 to 45
    // turns.
    const int t = rand_div_int(20) + s + player->to_s + 11;
    set_invis(player->tim_invisible + t, 50);
    set_tim_invis(player->tim_invis + t);
}

void mimic_effect(int row, int s) {
    switch (row) {
    case 0:
        do_cmd_mimic_cloak();
        break;
    case 1:
        invisibility(s);
        break;
    case 2:
        change_limbs(MIMIC_LEGS, "You mimic a new pair of legs.", s);
        break;
    case 3:
        change_limbs(MIMIC_WALLS, "You grow an affinity for walls.", s);
        break;
    case 4:
        change_limbs(MIMIC_ARMS, "You mimic a new pair of arms.", s);
        break;
    default:
        msg_print("Zap?");
        break;
    }
}

void shape_changed() {
    player->redraw |= PR_TITLE;
    player->update |= PU_BONUS;
}

// A shape-change gone wrong: the player's saving throw keeps the body, else it becomes the
// module's abomination (when the module has none, the body stays as it is).
void shape_change_gone_wrong() {
    msg_print("Your shape-change goes horribly wrong!");
    const int abomination = get_mimic_form("Abomination");
    // A skill_sav of 40 saves on rolls of 1 to 39. A missing abomination ends here too, so
    // set_mimic is not given an index of 0 or less.
    if (rand_div_int(100) + 1 < player->skill_sav || abomination <= 0) {
        msg_print("You manage to wrest your body back under control.");
        return;
    }
    set_mimic(30, abomination, get_skill(SKILL_MIMICRY));
    shape_changed();
}

} // namespace

void mimic_info(char* out, int row) {
    const int s = get_skill(SKILL_MIMICRY);
    out[0] = '\0';
    switch (row) {
    case 0: {
        const object_type* o = &player->inventory_real[INVEN_OUTER];
        const s32 base = o->k_idx ? cloak_kind_duration(o) : 0;
        format_into(out, info_size, " dur %d", int(base + get_skill_scale(SKILL_MIMICRY, 70)));
        break;
    }
    case 1:
        format_into(out, info_size, " dur %d+d20", s + 10);
        break;
    case 2:
    case 3:
    case 4:
        format_into(out, info_size, " dur 50+d%d", 2 * s + 50);
        break;
    default:
        break;
    }
}

int mimic_cloak_chance(int form) {
    const int level = lua_get_mimic_level(form);
    const int dex = std::clamp<int>(player->stat_ind[A_DEX], 0, STAT_INDEX_MAX);
    // A form of level 20, a scaled skill of 30 and a stat bonus of 2 give 60 - 30 - 6 = 24.
    int chance = 3 * level - get_skill_scale(SKILL_MIMICRY, 150) - 3 * stat_fail_bonus[dex];
    // The floor of 2 comes before the stun penalty, so a stunned player has at least 17, or 27
    // when stun is above 50.
    chance = std::max(chance, 2);
    if (player->stun > 50)
        chance += 25;
    else if (player->stun > 0)
        chance += 15;
    return std::min(chance, 95);
}

void do_cmd_mimic_cloak() {
    // Sight and confusion are tested before anything else, so they also stop a player who wants to
    // change back.
    if (player->blind || no_lite()) {
        msg_print("You cannot see!");
        return;
    }
    if (player->confused) {
        msg_print("You are too confused!");
        return;
    }
    // Returning to the natural form needs neither a worn cloak nor a roll.
    if (player->mimic_form) {
        msg_print("You morph back to your natural form!");
        set_mimic(0, 0, 0);
        shape_changed();
        return;
    }
    const object_type* cloak = worn_mimic_cloak();
    if (!cloak) {
        msg_print("You are not wearing any cloaks of mimicry.");
        return;
    }
    const int form = cloak->pval2;
    const int chance = mimic_cloak_chance(form);
    if (chance > 75) {
        msg_print("You feel uneasy with this shape-change.");
        if (!get_check("Try it anyway? ")) return;
    }
    // The roll must be below the chance, so a chance of 24 fails on 1 to 23.
    if (rand_div_int(100) + 1 < chance) {
        shape_change_gone_wrong();
        return;
    }
    set_mimic(cloak_kind_duration(cloak) + get_skill_scale(SKILL_MIMICRY, 1000), form,
              get_skill(SKILL_MIMICRY));
    shape_changed();
}

bool mimic_forbid_travel(const char*) {
    // Limb bits count only while turns are left in the high half, and an affinity for walls does
    // not hinder travel.
    if ((player->mimic_flags >> 16) == 0 || !(player->mimic_flags & (MIMIC_ARMS | MIMIC_LEGS))) return false;
    msg_print("You had best not travel with your extra limbs.");
    return true;
}

void do_cmd_mimic() {
    // add_hook keeps one entry per name, so registering on every use leaves the hook there once.
    add_hook(HOOK_FORBID_TRAVEL, mimic_forbid_travel, "mimic_forbid_travel");
    if (skill_power_refused()) return;
    const int s = get_skill(SKILL_MIMICRY);
    int row;
    if (!select_magic_power_aux(&row, mimic_powers, MAX_MIMIC_POWERS, mimic_info, s, A_DEX)) return;
    const magic_power& power = mimic_powers[row];
    if (!skill_power_affordable(power)) return;
    const int chance = magic_power_chance(&power, s, A_DEX);
    if (!skill_power_failed(chance, s, false)) {
        play_sound(success_sound);
        mimic_effect(row, s);
    }
    // Success and failure both reach the payment; the returns above it, all before the roll, skip
    // it.
    skill_power_pay(power, A_DEX);
}
