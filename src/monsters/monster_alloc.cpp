// Race allocation: the weighted draw of a random race for a level.
#include "monsters/monster_alloc.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/random.h"
#include "gamedata/init_tables.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_summon.h"
#include "player/player_type.h"

// Picks a random monster race for a level, with weights kept in race_alloc_table. The weights pass
// through three stages: prob1 is the base, get_mon_num_prep copies it to prob2 for races both
// filters accept, and get_mon_num copies that to prob3 for races allowed at this moment. The
// filters are shared globals, so after changing either one get_mon_num_prep must run again before
// the next draw, or the old choice still holds.
race_filter mon_num_filter = nullptr;
race_filter mon_num_filter2 = nullptr;

namespace {

const monster_race* race_at(int r_idx) {
    return &r_info[r_idx];
}

bool has8(int r_idx, u32 flag) {
    return race_at(r_idx)->flags8 & flag;
}

// The terrain class under the player, or -1 when the map cell or its type is out of range.
int terrain_under_player() {
    if (!player || !wild_map) return -1;
    s32 wy = player->wilderness_y, wx = player->wilderness_x;
    if (wy < 0 || wx < 0 || wy >= max_wild_y || wx >= max_wild_x) return -1;
    s32 feat = wild_map[wy][wx].feat;
    if (feat < 0 || feat >= max_wf_idx) return -1;
    return wf_info[feat].terrain_idx;
}

// Races marked with one of these three origins drop out when the matching option is off; unmarked
// races always pass.
bool race_origin_allowed(const monster_race* r) {
    if (!plmr_monsters && (r->flags8 & RF8_PELLMOOR)) return false;
    if (!grv_monsters && (r->flags8 & RF8_GRAVENHOLT)) return false;
    if (!lark_monsters && (r->flags8 & RF8_LARKMOOR)) return false;
    return true;
}

// The skip tests for one visited entry; the rule test (and its draw) comes last.
bool entry_may_be_drawn(const alloc_entry* e) {
    const monster_race* r = race_at(e->index);
    if ((r->flags1 & RF1_UNIQUE) && static_cast<int>(r->cur_num) >= static_cast<int>(r->max_num))
        return false;
    // Compares with the real dungeon level, not the raised one in get_mon_num, so a lucky deep
    // roll cannot bring such a race up early.
    if ((r->flags1 & RF1_FORCE_DEPTH) && r->level > dun_level) return false;
    if ((r->flags9 & RF9_ONLY_DEPTH) && r->level != dun_level) return false;
    if (!race_origin_allowed(r)) return false;
    // Comes last because race_allowed_by_rules uses up a random number; moving it would change the
    // sequence of later rolls.
    if (!summon_bypass_rules && dun_level != 0 && !race_allowed_by_rules(e->index)) return false;
    return true;
}

// Walks only the entries the draw visited (the later ones hold stale weights).
int pick_entry(int visited, long total) {
    long value = rand_div_int(static_cast<s32>(total));
    for (int i = 0; i < visited; i++) {
        if (value < race_alloc_table[i].prob3) return i;
        value -= race_alloc_table[i].prob3;
    }
    return visited - 1;
}

} // namespace

bool race_ok_dungeon(int r_idx) {
    return has8(r_idx, RF8_DUNGEON);
}
bool race_ok_town(int r_idx) {
    return has8(r_idx, RF8_WILD_TOWN);
}
bool race_ok_ocean(int r_idx) {
    return has8(r_idx, RF8_WILD_OCEAN);
}
bool race_ok_shore(int r_idx) {
    return has8(r_idx, RF8_WILD_SHORE);
}
bool race_ok_waste(int r_idx) {
    return has8(r_idx, RF8_WILD_WASTE);
}
bool race_ok_wood(int r_idx) {
    return has8(r_idx, RF8_WILD_WOOD);
}
bool race_ok_volcano(int r_idx) {
    return has8(r_idx, RF8_WILD_VOLCANO);
}
bool race_ok_mountain(int r_idx) {
    return has8(r_idx, RF8_WILD_MOUNTAIN);
}
bool race_ok_grass(int r_idx) {
    return has8(r_idx, RF8_WILD_GRASS);
}

bool race_ok_for_random_quest(int r_idx) {
    const monster_race* r = race_at(r_idx);
    return (r->flags8 & RF8_DUNGEON) && !(r->flags7 & RF7_AQUATIC) && !(r->flags4 & RF4_MULTIPLY);
}

bool race_ok_deep_water(int r_idx) {
    const monster_race* r = race_at(r_idx);
    return (r->flags8 & RF8_DUNGEON) && (r->flags7 & RF7_AQUATIC);
}

bool race_ok_shallow_water(int r_idx) {
    const monster_race* r = race_at(r_idx);
    return (r->flags8 & RF8_DUNGEON) && !(r->flags2 & RF2_AURA_FIRE);
}

// A race needs fire immunity or flight to be placed on lava, and one with a cold aura is refused
// in either case.
bool race_ok_lava(int r_idx) {
    const monster_race* r = race_at(r_idx);
    return (r->flags8 & RF8_DUNGEON) && ((r->flags3 & RF3_IM_FIRE) || (r->flags7 & RF7_CAN_FLY)) &&
           !(r->flags3 & RF3_AURA_COLD);
}

// Rebuilds prob2 from prob1 for the whole table, so nothing remains of an earlier filter. A null
// filter accepts every race.
int get_mon_num_prep() {
    for (int i = 0; i < race_alloc_size; i++) {
        alloc_entry* e = &race_alloc_table[i];
        bool rejected =
            (mon_num_filter && !mon_num_filter(e->index)) || (mon_num_filter2 && !mon_num_filter2(e->index));
        e->prob2 = rejected ? 0 : e->prob1;
    }
    return 0;
}

s16 get_mon_num(int level) {
    // Now and then a deeper monster.
    if (level > 0) {
        // The boost is a quarter of the level plus 2, at most 5, with two separate chances of 1 in
        // 50. The second starts from the level already raised: 8 can become 8 + 4 = 12 and then 12
        // + 5 = 17.
        int boost = level / 4 + 2 < 5 ? level / 4 + 2 : 5;
        if (rand_div_int(50) == 0) level = int(std::min<s64>(s64(level) + boost, INT32_MAX));
        boost = level / 4 + 2 < 5 ? level / 4 + 2 : 5;
        if (rand_div_int(50) == 0) level = int(std::min<s64>(s64(level) + boost, INT32_MAX));
    }

    // 2-3.
    long total = 0;
    int visited = 0;
    for (; visited < race_alloc_size; visited++) {
        alloc_entry* e = &race_alloc_table[visited];
        // Stopping here relies on the table being sorted by level; an entry out of order would
        // hide the shallower ones after it.
        if (e->level > level) break;
        // Cleared before the tests, so a refused entry counts as 0 in pick_entry instead of
        // keeping the weight of an earlier draw.
        e->prob3 = 0;
        if (e->index <= 0 || e->index >= max_r_idx || !entry_may_be_drawn(e)) continue;
        e->prob3 = e->prob2;
        total += e->prob3;
    }
    // Zero means that no race fits, so callers must be ready for it.
    if (total <= 0) return 0;

    // 4-5. The deeper of two now and then, of three more rarely.
    int chosen = pick_entry(visited, total);
    int p = rand_div_int(100);
    // Ten percent of draws get two more tries, fifty percent get one and forty percent none. A try
    // replaces the choice if it is at least as deep, so ties go to the newer one.
    for (int rounds = p < 10 ? 2 : (p < 60 ? 1 : 0); rounds > 0; rounds--) {
        int other = pick_entry(visited, total);
        if (race_alloc_table[chosen].level <= race_alloc_table[other].level) chosen = other;
    }
    return race_alloc_table[chosen].index;
}

// Mode 0 takes every race. Modes 1 and 2 want all the listed flags and symbols, while 3 and 4 are
// content with any one of them. The reversed sense of 2 and 4 is not applied here but in
// race_allowed_by_rules.
bool race_matches_rule(const rule_type* rule, const monster_race* race) {
    const u32 want[9] = {rule->mflags1, rule->mflags2, rule->mflags3, rule->mflags4, rule->mflags5,
                         rule->mflags6, rule->mflags7, rule->mflags8, rule->mflags9};
    const u32 have[9] = {race->flags1, race->flags2, race->flags3, race->flags4, race->flags5,
                         race->flags6, race->flags7, race->flags8, race->flags9};
    switch (rule->mode) {
    case 0:
        return true;
    case 1:
    case 2:
        for (int i = 0; i < 9; i++)
            if (want[i] && (have[i] & want[i]) != want[i]) return false;
        for (int i = 0; i < DUNGEON_RULE_CHARS; i++)
            if (rule->r_char[i] && rule->r_char[i] != race->d_char) return false;
        return true;
    case 3:
    case 4:
        for (int i = 0; i < 9; i++)
            if (want[i] && (have[i] & want[i])) return true;
        for (int i = 0; i < DUNGEON_RULE_CHARS; i++)
            if (rule->r_char[i] == race->d_char) return true;
        return false;
    default:
        return false;
    }
}

bool race_allowed_by_rules(int r_idx) {
    // A damaged dungeon number or rule index falls back to the first dungeon and rule.
    const dungeon_info_type* d =
        &d_info[current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx ? current_dungeon_idx : 0];
    // The table has 100 places, so a rule that fills 30 of them is used 30 percent of the time. It
    // is rolled anew on each call, and the same race can pass once and fail the next time.
    int r = d->rule_percents[rand_div_int(100)];
    if (r < 0 || r >= DUNGEON_RULES) r = 0;
    const rule_type* rule = &d->rules[r];
    bool match = race_matches_rule(rule, race_at(r_idx));
    return (rule->mode == 2 || rule->mode == 4) ? !match : match;
}

// The order of the tests matters. Both waters are settled first, so the next test can bar swimmers
// that cannot fly from all other ground, lava included, even if they are immune to fire.
bool monster_can_cross_terrain(int feat, const monster_race* race) {
    bool fly = race->flags7 & RF7_CAN_FLY;
    if (feat == FEAT_DEEP_WATER) return (race->flags7 & (RF7_AQUATIC | RF7_CAN_FLY | RF7_CAN_SWIM)) != 0;
    if (feat == FEAT_SHAL_WATER) return !(race->flags2 & RF2_AURA_FIRE);
    if ((race->flags7 & RF7_AQUATIC) && !fly) return false;
    if (feat == FEAT_SHAL_LAVA || feat == FEAT_DEEP_LAVA) return (race->flags3 & RF3_IM_FIRE) || fly;
    return true;
}

// Sets only the filter; the caller still has to run get_mon_num_prep. Outdoors, an unknown terrain
// or a position off the map falls back to the dungeon races.
void choose_mon_num_filter() {
    if (dun_level != 0) {
        mon_num_filter = race_ok_dungeon;
        return;
    }
    switch (terrain_under_player()) {
    case TERRAIN_TOWN:
        mon_num_filter = race_ok_town;
        break;
    case TERRAIN_DEEP_WATER:
        mon_num_filter = race_ok_ocean;
        break;
    case TERRAIN_SHALLOW_WATER:
        mon_num_filter = race_ok_shore;
        break;
    case TERRAIN_DIRT:
        mon_num_filter = race_ok_waste;
        break;
    case TERRAIN_GRASS:
        mon_num_filter = race_ok_grass;
        break;
    case TERRAIN_TREES:
        mon_num_filter = race_ok_wood;
        break;
    case TERRAIN_SHALLOW_LAVA:
    case TERRAIN_DEEP_LAVA:
        mon_num_filter = race_ok_volcano;
        break;
    case TERRAIN_MOUNTAIN:
        mon_num_filter = race_ok_mountain;
        break;
    default:
        mon_num_filter = race_ok_dungeon;
        break;
    }
}

void choose_mon_num_filter2(int y, int x) {
    // Cleared first, so a grid off the level or of ordinary ground does not keep the filter of the
    // grid before it.
    mon_num_filter2 = nullptr;
    if (!in_bounds(y, x)) return;
    switch (cave_grid[y][x].feat) {
    case FEAT_SHAL_WATER:
        mon_num_filter2 = race_ok_shallow_water;
        break;
    case FEAT_DEEP_LAVA:
    case FEAT_SHAL_LAVA:
        mon_num_filter2 = race_ok_lava;
        break;
    case FEAT_DEEP_WATER:
        mon_num_filter2 = race_ok_deep_water;
        break;
    default:
        break;
    }
}

u32 current_terrain_mask() {
    if (dun_level != 0) return 1;
    int t = terrain_under_player();
    // One bit for each terrain class: class 3 gives 8. A class that does not fit in 32 bits, or
    // the -1 for no terrain, gives 1, the same as in the dungeon.
    return (t >= 0 && t < 32) ? 1u << t : 1;
}
