// The shared frame of the skill powers: refusals, failure and backlash, the price.
#include "magic/skill_power_use.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "gamedata/options.h"
#include "magic/player_side_effects.h"
#include "magic/project.h"
#include "magic/spell_projection.h"
#include "magic/stat_change.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

constexpr int fail_sound = 55;
// The storm's source: the player's own power, which strikes the player too and is no monster's.
constexpr int storm_source = -1;

// Everything scales with the skill: at 50 the storm has radius 7 and damage 100 and burns 50 * 5 =
// 250 mana.
void mana_storm(int skill) {
    msg_print("Your mind unleashes its power in an uncontrollable storm!");
    spell_project(storm_source, skill / 10 + 2, player->py, player->px, skill * 2, GF_MANA,
            PROJECT_JUMP | PROJECT_KILL | PROJECT_GRID | PROJECT_ITEM);
    // The inner max keeps a skill below 10 from costing nothing; the outer one stops the pool at
    // 0.
    player->csp = s16(std::max(0, player->csp - skill * std::max(1, skill / 10)));
}

// One roll of 1 to 100 picks the harm: 4 in 100 forget, 10 hallucinate, 30 are confused, 45
// stunned, and the last 11 raise the storm, or stun as well when storm is false.
void backlash(int skill, bool storm) {
    const int b = rand_div_int(100) + 1;
    if (b < 5) {
        msg_print("Oh, no! Your mind has gone blank!");
        lose_all_info();
    } else if (b < 15) {
        msg_print("Weird visions seem to dance before your eyes...");
        set_image(player->image + 6 + rand_div_int(10));
    } else if (b < 45) {
        msg_print("Your brain is addled!");
        set_confused(player->confused + 1 + rand_div_int(8));
    } else if (b < 90 || !storm) {
        set_stun(player->stun + 1 + rand_div_int(8));
    } else {
        mana_storm(skill);
    }
}

// The excess must be above 0. It sets how long the faint can last: 4 missing mana add 1 to 21 to
// the paralysis.
void faint(int excess, int stat, const char* damage) {
    player->csp = 0;
    player->csp_frac = 0;
    msg_print("You faint from the effort!");
    set_paralyzed(player->paralyzed + 1 + rand_div_int(5 * excess + 1));
    // Half of all faints end here; a quarter of the rest do permanent damage, about one faint in
    // eight.
    if (rand_div_int(100) >= 50) return;
    const bool permanent = rand_div_int(100) < 25;
    msg_print(damage);
    dec_stat(stat, 16 + rand_div_int(10), permanent ? 3 : 2);
}

} // namespace

bool skill_antimagic_refused() {
    if (player->antimagic) {
        msg_print("Your anti-magic field disrupts any magic attempts.");
        return true;
    }
    if (player->anti_magic) {
        msg_print("Your anti-magic shell disrupts any magic attempts.");
        return true;
    }
    return false;
}

bool skill_power_refused() {
    if (skill_antimagic_refused()) return true;
    if (player->confused) {
        msg_print("You are too confused!");
        return true;
    }
    return false;
}

// Spends nothing. A yes to the question only lets the power go on; skill_power_pay then makes the
// player faint.
bool skill_power_affordable(const magic_power& power) {
    if (player->csp >= power.mana_cost) return true;
    msg_print("You do not have enough mana to use this power.");
    return get_check("Attempt it anyway? ");
}

bool skill_power_fail_roll(int chance) {
    if (rand_div_int(100) >= chance) return false;
    if (flush_failure) flush();
    msg_printf("You failed to concentrate hard enough!");
    play_sound(fail_sound);
    return true;
}

// Two separate rolls: at chance 40, 40 in 100 fail, and of those 19 in 100 (rolls 1 to 19) also
// bring a backlash. A chance of 3 or less can't cause one.
bool skill_power_failed(int chance, int skill, bool storm) {
    if (!skill_power_fail_roll(chance)) return false;
    if (rand_div_int(100) + 1 < chance / 2) backlash(skill, storm);
    return true;
}

void skill_power_pay(const magic_power& power, int stat, const char* damage) {
    energy_use = 100;
    if (player->csp >= power.mana_cost)
        player->csp = s16(player->csp - power.mana_cost);
    else
        faint(power.mana_cost - player->csp, stat, damage);
    player->redraw |= PR_MANA;
    player->window |= PW_PLAYER;
}

char skill_choice_key(const char* prompt, const char* keys) {
    char key;
    while (prompt_for_key(prompt, &key)) {
        const char lower = char(std::tolower(static_cast<unsigned char>(key)));
        // strchr also finds the closing zero of the list, so a zero key must be turned away first
        // or it would read as ESC.
        if (lower && std::strchr(keys, lower)) return lower;
    }
    return 0;
}
