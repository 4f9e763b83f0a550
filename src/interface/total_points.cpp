// Total points, in the order of their steps.
#include "interface/total_points.h"

#include <algorithm>
#include <cstdint>

#include "game/bounties.h"
#include "game/game_end_state.h"
#include "game/quests.h"
#include "gamedata/cave_info.h"
#include "gamedata/init_tables.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "gamedata/options.h"
#include "monsters/monster_flags.h"
#include "objects/object_flags.h"
#include "objects/object_record.h"
#include "objects/object_type.h"
#include "objects/object_value.h"
#include "player/player_type.h"

namespace {

// Computes a character's score in steps whose order decides the result. Level, depth, experience
// and gold form a base that the options scale as a percentage; quest points are added, and that
// sum is divided by the value from here. Flavours, kills, bounties and the winner's bonus come
// after the division, so lost companions don't reduce them. The divisor is two fifths of the
// companions killed, at least 1: four deaths cost nothing, five halve the sum.
s64 companion_divisor(const player_type& p) {
    s64 d = s64(p.companion_killed) * 2 / 5;
    return d > 0 ? d : 1;
}

// A percentage. The options shown can only bring it between 20 and 200, so the floor of 10 matters
// only if penalties are added.
s64 option_multiplier(const player_type& p) {
    s64 m = 100;
    if (p.birth_preserve) m -= 5;
    if (p.birth_maximize) m -= 5;
    if (auto_scum) m -= 20;
    if (stupid_monsters) m -= 50;
    if (small_levels) m += always_small_level ? 20 : 50;
    if (empty_levels) m += 10;
    if (smart_learn) m += 20;
    if (smart_cheat) m += 20;
    return std::max<s64>(m, 10);
}

s64 deepest_level() {
    s64 deepest = 0;
    for (int d = 0; max_dlv && d < max_d_idx; d++)
        deepest = std::max<s64>(deepest, max_dlv[d]);
    return deepest;
}

s64 quest_points() {
    s64 points = 0;
    // A null table gives no points. Statuses above completed count too; a level 10 quest brings
    // 2000 + 1000 = 3000.
    for (int q = 0; quest_aux && q < max_q_idx; q++)
        if (quest_aux[q].status >= QUEST_STATUS_COMPLETED) points += 2000 + s64(quest_aux[q].level) * 100;
    return points;
}

s64 flavour_points() {
    s64 points = 0;
    for (int k = 1; k_info && k < max_k_idx; k++) {
        const object_kind& kind = k_info[k];
        if ((kind.flags3 & TR3_INSTA_ART) || !kind.flavor || !kind.aware) continue;
        // Each known flavoured kind is priced through a fresh object prepared from it, so nothing
        // the character carries is read.
        object_type o{};
        object_prep(&o, k);
        points += object_value_real(&o);
    }
    return points;
}

s64 kill_points() {
    s64 kills = 0;
    for (int r = 1; r_info && r < max_r_idx; r++) {
        const monster_race& race = r_info[r];
        if (race.flags1 & RF1_UNIQUE) {
            // A unique counts once its max_num is 0, whatever its r_pkills says. With the factor
            // below it is worth 50 * 50 = 2500, an ordinary kill 50.
            if (race.max_num == 0) kills += 50;
        } else if (race.r_pkills > 0) {
            kills += race.r_pkills;
        }
    }
    return kills * 50;
}

} // namespace

s32 compute_total_points() {
    const player_type& p = *player;
    s64 lev = p.lev;
    s64 base = lev * lev * lev * lev + deepest_level() * 100 + s64(p.max_exp) / 5 + s64(p.au) / 5;
    // Level 10, depth 20, 5000 experience and 500 gold make 10000 + 2000 + 1000 + 100 = 13100; at
    // 120 percent that is 15720.
    s64 total = base * option_multiplier(p) / 100;
    total += quest_points();
    total /= companion_divisor(p);
    total += flavour_points();
    total += kill_points();
    total += s64(bounty_count) * 100;
    if (total_winner) total += 1000000;
    return static_cast<s32>(std::clamp<s64>(total, INT32_MIN, INT32_MAX));
}
