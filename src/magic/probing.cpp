// Probing: what the player learns of a monster, and of every visible monster in view.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/view_plane.h"
#include "foundation/messages.h"
#include "game/game_state.h"
#include "magic/monster_area_effects.h"
#include "monsters/monster_list.h"
#include "monsters/monster_lore.h"
#include "monsters/monster_names.h"
#include "monsters/monster_place.h"

namespace {

constexpr int probe_name_mode = 0x04;
constexpr int highest_exp_level = 150;

// The monster's target by name, "you" for the player, "nothing" for none; a target that names no live
// monster (a stale index, a savefile's value) is nothing too.
void describe_target(const monster_type& m, char* out) {
    if (m.target == 0) {
        std::snprintf(out, MONSTER_DESC_SIZE, "you");
        return;
    }
    if (m.target < 0 || m.target >= m_max || !m_list[m.target].r_idx) {
        std::snprintf(out, MONSTER_DESC_SIZE, "nothing");
        return;
    }
    describe_monster(out, &m_list[m.target], probe_name_mode);
}

// Everything a companion (or a wizard) may know of the monster.
void probe_in_full(const monster_type& m, const char* name) {
    msg_printf("%^s has %d(%d) hit points, %d ac, %d speed.", name, m.hp, m.maxhp, m.ac, m.mspeed - 110);
    msg_printf("%^s attacks with:", name);
    for (int i = 0; i < 4; i++)
        msg_printf("    Blow %d: %dd%d", i, m.blow[i].d_dice, m.blow[i].d_side);
    char target[MONSTER_DESC_SIZE];
    describe_target(m, target);
    msg_printf("%^s target is %s.", name, target);
    s32 level = std::min(m.level + 1, highest_exp_level);
    msg_printf("%^s has %ld exp and needs %ld.", name, m.exp, 6 * level * level * level);
}

} // namespace

void probe_monster(int m_idx) {
    const monster_type& m = m_list[m_idx];
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, &m, probe_name_mode);
    if (wizard || m.status == MSTATUS_COMPANION)
        probe_in_full(m, name);
    else
        msg_printf("%^s has %d hit points.", name, m.hp);
    probe_monster_lore(m_idx);
}

bool probing() {
    bool probed = false;
    for (int i = 1; i < m_max; i++) {
        const monster_type& m = m_list[i];
        if (!m.r_idx || !m.ml || !cave_in_view(m.fy, m.fx)) continue;
        if (!probed) msg_print("Probing...");
        probe_monster(i);
        probed = true;
    }
    if (probed) msg_print("That's all.");
    return probed;
}
