// The spell level a caster reaches and the failure chances of school spells, cast or from devices.
#include "magic/spell_chances.h"

#include <algorithm>

#include "foundation/colors.h"
#include "foundation/messages.h"
#include "magic/spell_tables.h"
#include "player/abilities.h"
#include "player/gods.h"
#include "player/player_type.h"
#include "player/skills.h"
#include "player/stat_tables.h"

s32 lua_get_level(s32 s, s32 v, s32 m, s32 n, s32 b) {
    const spell_type* sp = spell(s);
    if (!sp) return n;
    s64 level = s64(v) - (s64(sp->skill_level) - 1) * 100;
    if (level >= 100) level += b;
    // m * level * 100 / 5000 is m * level / 50; a level past any school's is held so the product fits.
    level = std::clamp<s64>(level, INT32_MIN, INT32_MAX);
    s64 t = (s64(m) * level) / 50;
    if (t < 0) t -= 99;
    return std::max<s32>(static_cast<s32>(std::clamp<s64>(t / 100, INT32_MIN, INT32_MAX)), n);
}

// A stun adds to any chance, more past 50.
static s32 spell_stun_penalty() {
    if (player->stun > 50) return 25;
    return player->stun ? 15 : 0;
}

s32 lua_spell_chance(s32 c, s32 l, s32, s32 k, s32 p, s32 s) {
    if (s < 0 || s >= STAT_COUNT) {
        cmsg_printf(TERM_VIOLET, "lua_spell_chance: there is no stat %d.", s);
        return 95;
    }
    const int index = player->stat_ind[s];
    s64 chance = s64(c) - 3 * (s64(l) - 1);
    chance -= 3 * (stat_adj(adj_mag_stat, index, false) - 1);
    if (chance < 0) chance = 0;
    if (p < k) chance += 15 * (s64(k) - p);
    int minimum = stat_adj(adj_mag_fail, index, false);
    if (!has_ability(AB_PERFECT_CASTING) && minimum < 5) minimum = 5;
    // Eru's followers cast badly with a blade he frowns on.
    if (worships_eru() && player->icky_wield) chance += 25;
    if (chance < minimum) chance = minimum;
    chance += spell_stun_penalty();
    return static_cast<s32>(std::min<s64>(chance, 95));
}

s32 lua_spell_device_chance(s32 c, s32 l, s32) {
    s64 chance = s64(c) - (s64(l) - 1);
    const int minimum = std::max(15 - get_skill_scale(SKILL_DEVICE, 25), 0);
    if (chance < minimum) chance = minimum;
    chance += spell_stun_penalty();
    return static_cast<s32>(std::min<s64>(chance, 95));
}
