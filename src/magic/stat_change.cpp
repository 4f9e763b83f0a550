// Raising, lowering and restoring stats; disenchantment, stat scrambling and nexus on the player.
#include "magic/stat_change.h"

#include <utility>

#include "cave/level_state.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/init_tables.h"
#include "magic/elemental_damage.h"
#include "magic/teleport.h"
#include "monsters/monster_list.h"
#include "objects/item_labels.h"
#include "objects/object_desc.h"
#include "player/pending_work.h"
#include "player/player_type.h"
#include "objects/object_record.h"

namespace {

// One lowering of a stat value by amount (percent-like, as the drains give it); never below 3.
int lowered_value(int v, int amount) {
    // A value already at 3 or less comes back unchanged, and dec_stat reads that as no loss.
    if (v <= 3) return v;
    if (v <= 18) {
        // Up to 18 the amount only picks a step: 1 point for 20 or less, 2 up to 50, 3 up to 90
        // and 4 above that.
        int loss = 1 + (amount > 20) + (amount > 50) + (amount > 90);
        v -= loss;
    } else {
        // Above 18 the loss grows with the distance from 18 but is at least half the amount. For
        // 118 and amount 10, base is 26, the roll gives 2 to 5, and the floor makes it 5, leaving
        // 113.
        int base = ((v - 18) / 2 + 1) / 2 + 1;
        if (base < 1) base = 1;
        int loss = (rand_div_int(base) + base + 1) * amount / 100;
        if (loss < amount / 2) loss = amount / 2;
        v -= loss;
        // A loss that crosses 18 stops there for a small amount and at 17 for a larger one: 20
        // less 5 would be 15, but amount 10 leaves 18.
        if (v < 18) v = amount <= 20 ? 18 : 17;
    }
    return v < 3 ? 3 : v;
}

} // namespace

bool raise_stat(int stat) {
    int v = player->stat_cur[stat];
    // The ceiling for raising is 118; a current value already there or beyond is left alone.
    if (v >= 118) return false;
    if (v < 18) {
        v += rand_div_int(100) < 75 ? 1 : 2;
    } else if (v < 116) {
        // The gain shrinks towards the ceiling: at 18, g is 26 and the gain 14 to 39; at 115, g is
        // 2 and the gain 2 or 3.
        int g = ((118 - v) / 2 + 3) / 2;
        if (g < 1) g = 1;
        v += rand_div_int(g) + g / 2 + 1;
        // A rolled gain stops at 117, so 118 is reached only by the single-point branch below.
        if (v > 117) v = 117;
    } else {
        v++;
    }
    player->stat_cur[stat] = (s16)v;
    // The maximum follows the current value up but is not lowered here.
    if (player->stat_max[stat] < v) player->stat_max[stat] = (s16)v;
    player->update |= PU_BONUS;
    return true;
}

bool dec_stat(int stat, int amount, int mode) {
    int cur = player->stat_cur[stat], max = player->stat_max[stat];
    // Taken before any lowering: a stat that stood at its maximum must still stand at it after a
    // mode 3 loss.
    bool same = cur == max;
    int new_cur = lowered_value(cur, amount);
    int new_max = max;
    if (mode == 3) {
        // The maximum gets a roll of its own, which may differ from the current value's. It is
        // tied to the current value when the two were equal or when it would fall below it.
        new_max = lowered_value(max, amount);
        if (new_max < new_cur || same) new_max = new_cur;
    }
    if (new_cur == cur && new_max == max) return false;
    if (mode == 1) {
        // The count added is 50 plus a roll that widens with the deepest level reached: a depth of
        // 10 gives 50 to 549. A depth of 0 skips the roll.
        int depth_limit = max_dlv[current_dungeon_idx] * 50;
        int t = (depth_limit > 0 ? rand_div_int(depth_limit) : 0) + 50;
        // While an earlier temporary loss is outstanding, count and lost points add up, so
        // res_stat without full can give the whole sum back at once. Otherwise both are
        // overwritten.
        if (player->stat_los[stat] > 0) {
            player->stat_cnt[stat] = (s16)(player->stat_cnt[stat] + t);
            player->stat_los[stat] = (s16)(player->stat_los[stat] + cur - new_cur);
        } else {
            player->stat_cnt[stat] = (s16)t;
            player->stat_los[stat] = (s16)(cur - new_cur);
        }
    }
    player->stat_cur[stat] = (s16)new_cur;
    player->stat_max[stat] = (s16)new_max;
    player->update |= PU_BONUS;
    return true;
}

bool res_stat(int stat, bool full) {
    bool changed = false;
    // Without full only the recorded temporary loss comes back, so a current value of 12 with 2
    // lost becomes 14. With full the current value is set to the maximum, which also brings down a
    // value above it.
    if (!full && player->stat_los[stat]) {
        player->stat_cur[stat] = (s16)(player->stat_cur[stat] + player->stat_los[stat]);
        changed = true;
    } else if (full && player->stat_cur[stat] != player->stat_max[stat]) {
        player->stat_cur[stat] = player->stat_max[stat];
        changed = true;
    }
    if (!changed) return false;
    // Both are cleared on either path; points left here after a full restore would be added a
    // second time later.
    player->stat_los[stat] = 0;
    player->stat_cnt[stat] = 0;
    player->update |= PU_BONUS;
    return true;
}

bool apply_disenchant(int slot) {
    static const int slots[8] = {INVEN_WIELD, INVEN_BOW,   INVEN_BODY,  INVEN_OUTER,
                                 INVEN_ARM,   INVEN_HEAD, INVEN_HANDS, INVEN_FEET};
    // A slot outside the equipment (a script's or a caller's mistake) is answered as a random one.
    if (slot < INVEN_WIELD || slot >= INVEN_TOTAL) slot = slots[rand_div_int(8)];
    object_type* o = &player->inventory_real[slot];
    // Only positive bonuses can be lost, so an empty slot or an item with none ends here without a
    // message.
    if (!o->k_idx || (o->to_h <= 0 && o->to_d <= 0 && o->to_a <= 0)) return false;
    char name[160];
    object_desc_buf(name, o, 0, 0);
    // An artifact resists 71 times in 100 and still answers true, because the item was hit.
    if (object_is_artifact(o) && rand_div_int(100) < 71) {
        msg_printf("Your %s (%c) resist%s disenchantment!", name, index_to_label(slot), o->number == 1 ? "s" : "");
        return true;
    }
    // Each positive bonus loses 1, and one still above 5 has a 20 in 100 chance of losing another:
    // 7 may end at 5, while 6 always ends at 5.
    for (s16* v : {&o->to_h, &o->to_d, &o->to_a}) {
        if (*v <= 0) continue;
        (*v)--;
        if (*v > 5 && rand_div_int(100) < 20) (*v)--;
    }
    msg_printf("Your %s (%c) %s disenchanted!", name, index_to_label(slot), o->number == 1 ? "was" : "were");
    player->update |= PU_BONUS;
    player->window |= PW_EQUIP | PW_PLAYER;
    return true;
}

void corrupt_player() {
    int i = rand_div_int(STAT_COUNT), j;
    // Rolled again until it differs from the first, so two different stats always trade.
    do j = rand_div_int(STAT_COUNT);
    while (j == i);
    // Maximum and current value move as a pair, which keeps a drained stat drained under its new
    // name.
    std::swap(player->stat_max[i], player->stat_max[j]);
    std::swap(player->stat_cur[i], player->stat_cur[j]);
    player->update |= PU_BONUS;
}

void apply_nexus(int m_idx) {
    // The index must name a live monster, since two of the outcomes below read its position.
    if (m_idx <= 0 || m_idx >= max_m_idx || !m_list[m_idx].r_idx || (level_flags2 & DF2_NO_TELEPORT)) return;
    const monster_type* m = &m_list[m_idx];
    // Of seven equal chances, three teleport the player, two pull the player to the monster, one
    // changes level and one scrambles stats. Only the last two allow a saving throw.
    switch (rand_div_int(7)) {
    case 0: case 1: case 2: teleport_player(200); break;
    case 3: case 4: teleport_player_to(m->fy, m->fx); break;
    case 5:
        if (rand_div_int(100) < player->skill_sav) msg_print("You resist the effects!");
        else teleport_player_level();
        break;
    default:
        if (rand_div_int(100) < player->skill_sav) {
            msg_print("You resist the effects!");
        } else {
            msg_print("Your body starts to scramble...");
            corrupt_player();
        }
        break;
    }
}
