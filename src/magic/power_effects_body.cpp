// The innate powers of the character's own body: bites, touches, resistances, recall and food.
#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/level_state.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "gamedata/init_tables.h"
#include "gamedata/cave_info.h"
#include "gamedata/object_info.h"
#include "interface/targeting.h"
#include "magic/aimed_effects.h"
#include "magic/aimed_spells.h"
#include "magic/effect_types.h"
#include "magic/player_damage.h"
#include "magic/player_effects.h"
#include "magic/power_effect_parts.h"
#include "magic/teleport.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "objects/floor.h"
#include "objects/object_record.h"
#include "player/commands.h"
#include "player/melee.h"
#include "player/player_type.h"
#include "player/timed_effects.h"

namespace {

// The kind the cooking power makes, by number: a food kind of the module.
constexpr int cooked_food_kind = 21;

// The monster on the grid the direction points at, 0 none; FALSE when the direction was cancelled.
bool power_target_monster(int* m_idx, int* y, int* x) {
    // On a cancelled direction the three outputs are left unset, so callers must test the result
    // before reading them.
    int dir;
    if (!get_rep_dir(&dir)) return false;
    power_target_grid(dir, y, x);
    *m_idx = cave_grid[*y][*x].m_idx;
    return true;
}

// Feeds the player after a successful bite. From 10000 food on there is no healing, but the food
// still rises.
void feed_on(int amount) {
    if (player->food >= 10000)
        msg_print("You were not hungry.");
    else
        hp_player(amount);
    // The gain is 100 per point, at most 5000, and the total stops at 14999. With 12000 food an
    // amount of 40 would reach 16000 and gives 14999; with 3000 food an amount of 80 gives 8000.
    if (player->food < 15000) set_food(std::min(player->food + std::min(amount * 100, 5000), 14999));
}

} // namespace

void power_target_grid(int dir, int* y, int* x) {
    *y = player->py + ddy[dir];
    *x = player->px + ddx[dir];
}

void power_vampirism() {
    int m_idx, y, x, dir;
    if (!get_rep_dir(&dir)) return;
    power_target_grid(dir, &y, &x);
    m_idx = cave_grid[y][x].m_idx;
    if (!m_idx) {
        msg_print("You bite into thin air!");
        return;
    }
    msg_print("You grin and bare your fangs...");
    const int lev = player->lev;
    // The factor is held at 1 below level 10, where the division gives 0. Level 30 gives 30 plus 1
    // to 30 times 3, so 33 to 120.
    const int amount = lev + (rand_div_int(lev) + 1) * std::max(lev / 10, 1);
    // The player is fed by the amount asked for, not by the life the monster had left.
    if (drain_monster_life(dir, amount))
        feed_on(amount);
    else
        msg_print("Yechh. That tastes foul.");
}

// Hands out level / 10 of the five resistances, each equally likely. n is the number still to
// give, and each test weighs it against the kinds left. At level 20, if acid, electricity and fire
// all miss, cold is certain (a draw below 2 is below 2) and poison takes the last one.
void power_resist() {
    int n = player->lev / 10;
    // One roll of 21 to 40, added to whatever time each chosen resistance still has.
    const int t = rand_div_int(20) + 21;
    if (rand_div_int(5) < n) {
        set_oppose_acid(player->oppose_acid + t);
        n--;
    }
    if (rand_div_int(4) < n) {
        set_oppose_elec(player->oppose_elec + t);
        n--;
    }
    if (rand_div_int(3) < n) {
        set_oppose_fire(player->oppose_fire + t);
        n--;
    }
    if (rand_div_int(2) < n) {
        set_oppose_cold(player->oppose_cold + t);
        n--;
    }
    // No draw is needed for the last kind: anything left over goes to poison. Below level 10 n
    // starts at 0 and nothing is given.
    if (n) set_oppose_pois(player->oppose_pois + t);
}

void power_sterility() {
    msg_print("You suddenly have a headache!");
    // Costs 31 to 60 hit points.
    take_hit(rand_div_int(30) + 31, "the strain of forcing abstinence");
    // The count of breeders only grows: wrapping past its top would let breeding start again.
    breeder_count = s16(std::min(breeder_count + 100, 0x7FFF));
}

void power_panic_hit() {
    int m_idx, y, x;
    if (!power_target_monster(&m_idx, &y, &x)) return;
    if (!m_idx) {
        msg_print("You don't see any monster in this direction");
        flush();
        return;
    }
    // The teleport follows whatever the outcome of the blows, so the attack has to come first
    // while the monster is still adjacent.
    melee_attack_grid(y, x, -1);
    teleport_player(30);
}

void power_recall() {
    // A dungeon type outside the table has no recall depth to reset.
    const bool known = current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx;
    // The question comes last in the condition, so it is asked only inside a known dungeon and
    // above its deepest recorded level.
    if (known && dun_level && dun_level < max_dlv[current_dungeon_idx] && get_check("Reset recall depth? "))
        max_dlv[current_dungeon_idx] = dun_level;
    // The power is a switch: a recall already counting down is cancelled, otherwise one starts
    // with a delay of 15 to 35.
    if (player->word_recall) {
        player->word_recall = 0;
        msg_print("A tension leaves the air around you...");
    } else {
        player->word_recall = s16(15 + rand_div_int(21));
        msg_print("The air about you becomes charged...");
    }
}

void power_banish() {
    int m_idx, y, x;
    if (!power_target_monster(&m_idx, &y, &x)) return;
    if (!m_idx) {
        msg_print("You sense no evil there!");
        return;
    }
    // Uses the effective race, not the base race, to decide. No saving throw is made here: an evil
    // monster is removed outright.
    if (monster_effective_race(&m_list[m_idx])->flags3 & RF3_EVIL) {
        delete_monster_idx(m_idx);
        msg_print("The evil creature vanishes in a puff of sulfurous smoke!");
    } else {
        msg_print("Your invocation is ineffectual!");
    }
}

void power_cold_touch() {
    int dir, y, x;
    if (!get_rep_dir(&dir)) return;
    power_target_grid(dir, &y, &x);
    // The bolt is fired only with a monster on the adjacent grid, for twice the level in damage.
    if (cave_grid[y][x].m_idx)
        fire_bolt(GF_COLD, dir, player->lev * 2);
    else
        msg_print("You wave your hands in the air.");
}

void power_launcher() {
    // The throw command reads its multiplier from the player, so it is raised just for this call:
    // 2 at level 1, 4 at level 32, 5 at level 50. It must go back to 1 afterwards, also when the
    // throw is cancelled, or ordinary throws would keep the bonus.
    player->throw_might = byte(player->lev / 16 + 2);
    do_cmd_throw();
    player->throw_might = 1;
}

void power_cook_food() {
    // The kind is the module's by number: a module without it gets no food.
    if (cooked_food_kind < max_k_idx && k_info[cooked_food_kind].tval) {
        // Built as a local object and handed to drop_near at the player's grid; the pack is not
        // touched.
        object_type food;
        object_prep(&food, cooked_food_kind);
        drop_near(&food, -1, player->py, player->px);
    }
    msg_print("You cook some food.");
}
