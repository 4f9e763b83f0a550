// The small rules every effect type on monsters shares: lore, saving throws, resistances and rolls.
#include "magic/monster_hit.h"

#include <algorithm>

#include "foundation/random.h"
#include "player/player_type.h"

void monster_hit::learn(int word, u32 flag) const {
    if (!seen || !lore) return;
    u32* words[9] = {&lore->r_flags1, &lore->r_flags2, &lore->r_flags3, &lore->r_flags4, &lore->r_flags5,
                     &lore->r_flags6, &lore->r_flags7, &lore->r_flags8, &lore->r_flags9};
    // A word outside 1 to 9 is ignored instead of indexing past the array.
    if (word >= 1 && word <= 9) *words[word - 1] |= flag;
}

bool monster_hit::saves() const {
    // With dam 50 the roll gives 11 to 50: level 11 or less never saves, level 30 does 19 times in
    // 40, and level 51 always.
    int c = std::max(dam - 10, 1);
    return m->level > rand_div_int(c) + 11;
}

void hit_resist(monster_hit& h, int mult) {
    // Multiplying before dividing keeps precision: 90 with mult 3 becomes 270 / 7..12, that is 38
    // down to 22.
    h.dam = h.dam * mult / (rand_div_int(6) + 7);
}

int hit_ring_roll(const monster_hit& h, int n) {
    return (h.r + rand_div_int(n) + 11) / (h.r + 1);
}

int hit_gravity_stun(const monster_hit& h) {
    return damroll(player->lev / 10 + 3, h.dam) + 1;
}

int hit_three_dice(const monster_hit& h) {
    return damroll(3, h.dam / 2) + 1;
}

bool hit_resists_teleport(monster_hit& h) {
    if (!(h.race.flags3 & RF3_RES_TELE)) return false;
    if (h.unique()) {
        h.learn(3, RF3_RES_TELE);
        h.note = " is unaffected!";
        return true;
    }
    // A level 50 monster resists 49 times in 100, and one above level 100 always.
    if (rand_div_int(100) + 1 < h.m->level) {
        h.learn(3, RF3_RES_TELE);
        h.note = " resists!";
        return true;
    }
    return false;
}

void hit_change_speed(monster_type* m, int delta) {
    // The sum is clamped as an int: 250 + 10 gives 255, where a bare cast to byte would wrap to 4.
    m->mspeed = static_cast<byte>(std::clamp(m->mspeed + delta, 0, 255));
}

void hit_death_note(monster_hit& h) {
    h.note = " shudders.";
    h.note_dies = " dissolves!";
}

bool run_monster_effect(const monster_effect_table& rules, monster_hit& h) {
    // The range test must come before the lookup, which has no bounds check.
    if (h.typ < 0 || h.typ >= MONSTER_EFFECT_TYPES) return false;
    monster_effect_fn rule = rules[static_cast<size_t>(h.typ)];
    if (!rule) return false;
    rule(h);
    return true;
}
