// The anti-magic skill's actions: disrupting the magic continuum, detecting traps, breaking doors.
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "magic/antimagic.h"
#include "magic/detection.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "magic/touch_spells.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

void antimagic_disrupt_toggle() {
    // The skill test sits here and not in the menu, which offers the choice at any skill; at 19
    // the flag stays as it was.
    if (get_skill(SKILL_ANTIMAGIC) < 20) {
        msg_print("You must have at least a level 20 antimagic skill to be able to disrupt the magic "
                  "continuum.");
        return;
    }
    // The flag is flipped first and then read back, so the message names the new state.
    player->antimagic_flags ^= ANTIMAGIC_DISRUPT;
    if (player->antimagic_flags & ANTIMAGIC_DISRUPT)
        msg_print("You start disrupting the magic continuum.");
    else
        msg_print("You stop disrupting the magic continuum.");
    player->update |= PU_BONUS;
}

void do_cmd_antimagic() {
    const char key = skill_choice_key("Disrupt [C]ontinuum or [D]etect Traps", "cd");
    // No key means no choice was made, and nothing happens.
    if (!key) return;
    if (key == 'c') {
        antimagic_disrupt_toggle();
        return;
    }
    const int s = get_skill(SKILL_ANTIMAGIC);
    // Detection begins at skill 25 and the doors join in at 35, so a skill of 30 finds traps but
    // leaves doors standing.
    if (s <= 24) {
        msg_print("You cannot use your detection abilities yet.");
        return;
    }
    detect_traps(25);
    if (s > 34) destroy_doors_touch();
}
