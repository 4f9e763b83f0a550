// Stand-ins until monsters can be controlled: no command does anything; a control a savefile kept is
// found again.
#include "monsters/control.h"
#include "monsters/monster_list.h"
#include "player/player_type.h"

// No monster is controlled yet, so nothing chooses a spell for one.
s32 controlled_monster_spell = -1;

void do_control_move(int) {}
void do_control_list_items() {}
void do_control_pick_up() {}
void do_control_drop_all() {}
void do_control_powers() {}

bool do_control_reconnect() {
    for (int i = m_max - 1; i >= 1; i--) {
        if (!m_list[i].r_idx || !(m_list[i].mflag & MFLAG_CONTROL)) continue;
        player->control = static_cast<s16>(i);
        return true;
    }
    return false;
}
