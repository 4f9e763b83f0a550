// The possessor's command: using the worn body's powers, or leaving a body and taking another.
#include "foundation/colors.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "gamedata/monster_info.h"
#include "magic/monster_power_menu.h"
#include "magic/skill_power_use.h"
#include "magic/skill_powers.h"
#include "player/commands.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "player/skills.h"

namespace {

void use_body_powers() {
    const int r_idx = player->body_monster;
    // A body of a race past the module's table has no powers the player can use.
    const int level = r_idx < max_r_idx ? r_info[r_idx].level : 0;
    if (r_idx < max_r_idx)
        use_monster_powers(r_idx, get_skill_scale(SKILL_POSSESSION, 100) >= level, false, false);
    if (player->csp >= 0) return;
    msg_print("You lose control of your body!");
    if (do_cmd_leave_body(false)) return;
    cmsg_print(TERM_VIOLET,
               "You are forced back into your body by your cursed items, you suffer a system shock!");
    player->chp = 1;
    player->redraw |= PR_HP;
}

} // namespace

void do_cmd_possessor() {
    if (skill_antimagic_refused()) return;
    const char key = skill_choice_key("Use your [R]ace powers or your [I]ncarnating powers?", "ri");
    if (key == 'r') {
        if (player->disembodied) {
            msg_print("You don't currently own a body to use.");
            return;
        }
        use_body_powers();
    } else if (key == 'i') {
        if (player->disembodied)
            do_cmd_incarnate();
        else
            do_cmd_leave_body(true);
    }
    energy_use = 100;
}
