// Monster experience and levels.
#include "monsters/monster_level.h"

#include <climits>

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"

// Turns experience into monster levels. Gained experience is added to the record, then a loop
// raises the level one step at a time while the next level's cubic threshold is met, rolling
// random growth at each step. Setting a level directly writes that level's exact threshold as
// experience and runs the same loop, so its growth is rolled alike.
u32 monster_exp_for_level(int level) {
    u32 l = static_cast<u32>(level < 0 ? 0 : (level > MONSTER_LEVEL_MAX ? MONSTER_LEVEL_MAX : level));
    return 6u * l * l * l;
}

namespace {

// Growth stays inside each field: a fast or tough monster stops at its field's top instead of wrapping.
void grow_speed(monster_type* m, int by) {
    m->speed = static_cast<byte>(m->speed + by > 255 ? 255 : m->speed + by);
    m->mspeed = static_cast<byte>(m->mspeed + by > 255 ? 255 : m->mspeed + by);
}

void grow_hp(monster_type* m, int by) {
    m->maxhp = m->maxhp > INT_MAX - by ? INT_MAX : m->maxhp + by;
    m->hp = m->hp > INT_MAX - by ? INT_MAX : m->hp + by;
}

void grow_one_blow(monster_type* m) {
    int i = rand_div_int(3);
    // Looks for a blow that has dice among the first three; the bound ends the search when none
    // has.
    for (int redraws = 0; redraws < 20 && !m->blow[i].d_dice; redraws++)
        i = rand_div_int(3);
    if (m->blow[i].d_dice < 255) m->blow[i].d_dice++;
}

void gain_one_level(monster_type* m, const monster_race* r) {
    if (rand_div_int(100) < 80) grow_hp(m, r->hside);
    if (rand_div_int(100) < 40) grow_speed(m, rand_div_int(2) + 1);
    if (rand_div_int(100) < 50) {
        // A tenth of the race's armour, but at least 1: 35 gives 3, 6 gives 1.
        int by = r->ac / 10 ? r->ac / 10 : 1;
        m->ac = static_cast<s16>(m->ac + by > SHRT_MAX ? SHRT_MAX : m->ac + by);
    }
    if (rand_div_int(100) < 30) grow_one_blow(m);
}

} // namespace

void raise_monster_level(int m_idx, bool silent) {
    monster_type* m = &m_list[m_idx];
    // The base race's numbers, not the ego's.
    const monster_race* r = &r_info[m->r_idx];
    char name[MONSTER_DESC_SIZE];
    describe_monster(name, m, 0);
    // Thresholds stop growing at level 150, so without the level test a monster at the top would
    // loop forever. At level 1 with 200 experience it passes 48 and 162, fails 384 and stops at
    // level 3.
    while (m->level < MONSTER_LEVEL_MAX && m->exp >= monster_exp_for_level(m->level + 1)) {
        m->level++;
        if (m->ml && !silent) cmsg_printf(TERM_L_BLUE, "%^s gains a level.", name);
        gain_one_level(m, r);
    }
}

void give_monster_exp(int m_idx, s32 exp, bool silent) {
    monster_type* m = &m_list[m_idx];
    // Summed in 64 bits so that a loss stops at 0 and a gain at the field's top.
    long long sum = static_cast<long long>(m->exp) + exp;
    m->exp = sum < 0 ? 0 : (sum > UINT_MAX ? UINT_MAX : static_cast<u32>(sum));
    if (wizard && !silent) {
        char name[MONSTER_DESC_SIZE];
        describe_monster(name, m, 0);
        msg_printf("%^s gains %ld exp.", name, exp);
    }
    raise_monster_level(m_idx, silent);
}

void monster_set_level(int m_idx, int level) {
    monster_type* m = &m_list[m_idx];
    if (level > MONSTER_LEVEL_MAX) level = MONSTER_LEVEL_MAX;
    if (m->level >= level) return;
    m->exp = monster_exp_for_level(level);
    raise_monster_level(m_idx, true);
}
