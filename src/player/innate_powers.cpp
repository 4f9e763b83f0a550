// Innate powers: recomputed from the permanent grants, the hooks, the equipment, the race or form and the
// class, then compared with what the character had.
#include "player/innate_powers.h"

#include <cstring>
#include <vector>

#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/script_host.h"
#include "game/game_state.h"
#include "gamedata/player_info.h"
#include "gamedata/startup_tables.h"
#include "objects/object_flags.h"
#include "player/derived_helpers.h"
#include "player/player_type.h"

// Rebuilds the player's power flags from the start and reports what changed. calc_powers copies
// the old flags, resets them, lets each source add its own and compares the result with the copy.
// The sources go through grant_power, which ignores numbers outside the table, so a negative entry
// in a race or class list does nothing.
static void grant_power(int power) {
    if (power >= 0 && power < power_max) player->powers[power] = 1;
}

static void grant_powers(const s16 powers[PLAYER_POWERS]) {
    for (int i = 0; i < PLAYER_POWERS; i++)
        grant_power(powers[i]);
}

static void announce_changes(const std::vector<s8>& before) {
    for (int i = 0; i < power_max; i++) {
        const power_type& pw = power_table[i];
        if (player->powers[i] > before[size_t(i)] && pw.gain_text) cmsg_print(TERM_GREEN, pw.gain_text);
        if (player->powers[i] < before[size_t(i)] && pw.lose_text) cmsg_print(TERM_RED, pw.lose_text);
    }
}

void calc_powers() {
    player_type& p = *player;
    // Leaving here keeps quiet_powers set, so the silence it asks for lasts until a recalculation
    // really runs.
    if (!character_ready || quiet_update || !p.powers || !power_table || power_max <= 0) return;
    // Must be copied before the reset below, or every power would look newly gained.
    std::vector<s8> before(p.powers, p.powers + power_max);
    // Permanent grants cover the first POWERS_MOD_COUNT powers; the rest start from 0.
    for (int i = 0; i < power_max; i++)
        p.powers[i] = i < POWERS_MOD_COUNT ? p.powers_mod[i] : 0;
    process_hooks(HOOK_CALC_POWERS, "()");
    for (int slot = INVEN_WIELD; slot < INVEN_TOTAL; slot++)
        if (const object_type* o = player_slot_object(slot)) grant_power(object_power(o));
    // A mimicked form or a monster's body replaces the powers of race and race modifier. The class
    // powers below are kept in either case.
    if (!p.tim_mimic && !p.body_monster) {
        if (race_ptr) grant_powers(race_ptr->powers);
        if (race_mod_ptr) grant_powers(race_mod_ptr->powers);
    } else if (p.mimic_form && script_has_function("calc_mimic_power")) {
        call_lua("calc_mimic_power", "d", "", int(p.mimic_form));
    }
    if (cp_ptr) grant_powers(cp_ptr->powers);
    if (p.disembodied) grant_power(PWR_INCARNATE);
    if (!quiet_powers) announce_changes(before);
    quiet_powers = false;
}
