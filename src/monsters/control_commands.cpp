// The controlled monster's commands: its direction, its pick-up and drop, its list and its powers.
#include "monsters/control.h"

#include "cave/cave_grid.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_save.h"
#include "foundation/screen_text.h"
#include "game/game_state.h"
#include "interface/targeting.h"
#include "magic/monster_power_menu.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_pain.h"
#include "monsters/monster_spells.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/monster_inventory.h"
#include "player/player_type.h"

// Lets the player's keys steer the monster whose index is in player->control, 0 meaning none. A
// command returns true once it has taken the key, even if the player then cancels or the index
// turns out stale. Moving and choosing a power only record the wish, in control_dir and
// controlled_monster_spell, and spend the turn; neither acts on the monster here.
// do_control_reconnect finds the monster again by its MFLAG_CONTROL.
s32 controlled_monster_spell = -1;

namespace {

constexpr int carried_list_size = 23;

// The controlled monster, or null when the index names no live monster (a stale savefile or script
// value): then the commands take their key and do nothing.
monster_type* controlled() {
    const int i = player->control;
    if (!m_list || i <= 0 || i >= m_max || !m_list[i].r_idx) return nullptr;
    return &m_list[i];
}

// Ends control if the player agrees, either deleting the monster or leaving it on the map. It
// reads m_list without a check, so the caller must first know that controlled() is not null.
bool abandoned() {
    if (!get_check("Do you want to abandon the golem?")) return false;
    const int m_idx = player->control;
    if (get_check("Abandon it permanently?")) {
        delete_monster_idx(m_idx);
    } else {
        // Left on the map, it must not be taken for the controlled monster again after a load.
        m_list[m_idx].mflag &= ~u32(MFLAG_CONTROL);
    }
    player->control = 0;
    return true;
}

} // namespace

bool do_control_move() {
    if (!player->control) return false;
    int dir;
    // Cancelling the direction prompt costs no energy and keeps the old control_dir.
    if (get_rep_dir(&dir)) {
        energy_use = 100;
        player->control_dir = byte(dir);
    }
    return true;
}

bool do_control_list_items() {
    if (!player->control) return false;
    if (!controlled()) return true;
    screen_save();
    prt("Carried items", 0, 0);
    int slots[carried_list_size];
    show_monster_inven(player->control, slots);
    inkey();
    screen_load();
    return true;
}

bool do_control_pick_up() {
    if (!player->control) return false;
    monster_type* m = controlled();
    if (!m) return true;
    bool taken = false;
    for (s16 o_idx = cave_grid[m->fy][m->fx].o_idx, next; o_idx; o_idx = next) {
        object_type* o = &o_list[o_idx];
        // Read before the object is unlinked, since next_o_idx is overwritten below with the
        // monster's own list.
        next = o->next_o_idx;
        if (o->tval == TV_GOLD) continue;
        excise_object_idx(o_idx);
        o->marked = 0;
        o->iy = o->ix = 0;
        o->held_m_idx = player->control;
        // Each object goes to the head of the monster's list, so the pile ends up there in reverse
        // order.
        o->next_o_idx = m->hold_o_idx;
        m->hold_o_idx = o_idx;
        taken = true;
    }
    if (taken) msg_print("You pick up all objects on the floor.");
    return true;
}

bool do_control_drop_all() {
    if (!player->control) return false;
    if (monster_type* m = controlled()) drop_monster_objects(m);
    return true;
}

bool do_control_powers() {
    if (!player->control) return false;
    // The test for a live monster must come first, and the question is asked each time before the
    // menu; after a yes there is no monster left to choose a power for.
    if (!controlled() || abandoned()) return true;
    const std::vector<int> rows = monster_power_rows(controlled()->r_idx, true);
    if (rows.empty()) {
        msg_print("You have no powers you can use.");
        return true;
    }
    char prompt[120];
    format_into(prompt, sizeof prompt, "(Powers a-%c, *=List, ESC=exit) Use which power of your golem? ",
                monster_power_label(int(rows.size()) - 1));
    const int chosen = monster_power_menu(rows, prompt, monster_power_plain_line);
    if (chosen < 0) return true;
    energy_use = 100;
    // The rows count from 0, so the base is added to get the spell number. This is reached only
    // after a real choice, which leaves an earlier wish in place on escape.
    controlled_monster_spell = MONSTER_SPELL_FIRST + rows[size_t(chosen)];
    return true;
}

bool do_control_reconnect() {
    for (int i = m_max - 1; i >= 1; i--) {
        if (!m_list[i].r_idx || !(m_list[i].mflag & MFLAG_CONTROL)) continue;
        player->control = static_cast<s16>(i);
        return true;
    }
    return false;
}
