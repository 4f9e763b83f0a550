// Regeneration of the player's pools in 16.16 fixed point, and of the monsters.
#include "game/world.h"

#include "cave/tracking.h"
#include "gamedata/monster_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "player/pending_work.h"
#include "player/player_type.h"

// Gives back hit points, mana and monster health a little per call. The player's two pools go
// through regenerate_pool, which adds a gain counted in 1/65536 points and keeps the remainder in
// the pool's fraction field, so small gains add up over calls. Monsters and the carried symbiote
// have no fraction and gain whole points, at least one a call. Redraw flags are raised only when
// there is a change to show.
const byte con_recovery_table[38] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 0..10
    1, 1, 1, 1,                      // 11..14
    2, 2, 2, 2, 2,                   // 15..19
    3, 3, 3, 3, 3,                   // 20..24
    4, 4, 5, 6, 6, 7, 7, 8, 8, 8, 9, 9, 9,
};

const byte int_mana_table[38] = {
    3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 20, 30, 40, 50,
    60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240,
};

namespace {

// Added whatever the maximum is: alone it makes a hit point in 46 calls, and mana_base makes a
// point of mana in 126.
constexpr int hp_base = 1442;
constexpr int mana_base = 524;

// The pool regains (max × rate + base) / 65536; the fraction carries into whole points.
void regenerate_pool(s16& current, u16& fraction, s16 maximum, s64 gain) {
    s32 before = current;
    s32 whole = current + s32(gain >> 16);
    if (whole < 0 && before > 0) whole = 32767;
    // With 50 points, a fraction of 40000 and a gain of 100000, the whole part gives 51; the
    // fractions sum to 74464, which carries to 52 and leaves 8928.
    u32 frac = u32(fraction) + u32(gain & 0xFFFF);
    if (frac >= 0x10000) {
        frac -= 0x10000;
        whole++;
    }
    if (whole > 32767) whole = 32767;
    current = s16(whole);
    fraction = u16(frac);
    // A full pool drops its fraction, and a pool above its maximum is pulled down to it.
    if (current >= maximum) {
        current = maximum;
        fraction = 0;
    }
}

} // namespace

void regenerate_hp(int rate) {
    if (player->necro_flags & NECRO_UNDEAD) return;
    s16 before = player->chp;
    regenerate_pool(player->chp, player->chp_frac, player->mhp, s64(player->mhp) * rate + hp_base);
    if (player->chp != before) {
        player->redraw |= PR_HP;
        player->window |= PW_PLAYER;
    }
}

void regenerate_mana(int rate) {
    s16 before = player->csp;
    int index = player->stat_ind[A_INT];
    if (index < 0) index = 0;
    if (index > 37) index = 37;
    // With msp 100, rate 197 and index 10 the gain is 100 * (197 + 39) + 524 = 24124, a point
    // about every third call.
    s64 gain = s64(player->msp) * (rate + 3 * int_mana_table[index]) + mana_base;
    regenerate_pool(player->csp, player->csp_frac, player->msp, gain);
    if (player->csp != before) {
        player->redraw |= PR_MANA;
        player->window |= PW_PLAYER;
    }
}

void regenerate_monsters() {
    object_type& symbiote = player->inventory_real[INVEN_CARRY];
    if (symbiote.k_idx && symbiote.pval2 < symbiote.pval3) {
        // In this slot pval2 is the current health, pval3 the maximum and pval the race: a maximum
        // of 350 gives 3 points, or 6 for a regenerating race.
        int gain = symbiote.pval3 / 100 > 1 ? symbiote.pval3 / 100 : 1;
        if (r_info && symbiote.pval > 0 && symbiote.pval < max_r_idx && (r_info[symbiote.pval].flags2 & RF2_REGENERATE))
            gain *= 2;
        int hp = symbiote.pval2 + gain;
        symbiote.pval2 = s16(hp > symbiote.pval3 ? symbiote.pval3 : hp);
        player->redraw |= PR_MH;
    }
    for (int i = 1; i < m_max; i++) {
        monster_type& m = m_list[i];
        // Bleeding or poisoned monsters do not recover, and empty slots are passed over.
        if (!m.r_idx || m.bleeding || m.poisoned || m.hp >= m.maxhp) continue;
        s32 gain = m.maxhp / 100 > 1 ? m.maxhp / 100 : 1;
        if (r_info[m.r_idx].flags2 & RF2_REGENERATE) gain *= 2;
        m.hp = m.hp + gain > m.maxhp ? m.maxhp : m.hp + gain;
        if (i == tracked_monster) player->redraw |= PR_HEALTH;
    }
}
