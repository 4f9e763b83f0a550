// Putting monsters on the level.
#include "monsters/monster_place.h"

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/grid_tests.h"
#include "cave/level_state.h"
#include "cave/straight_path.h"
#include "cave/wilderness.h"
#include "foundation/colors.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "game/energy_table.h"
#include "game/turn_globals.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/game_modules.h"
#include "gamedata/level_desc.h"
#include "gamedata/options.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_level.h"
#include "monsters/monster_list.h"
#include "monsters/monster_summon.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_view.h"
#include "objects/object_flags.h"
#include "objects/object_alloc.h"
#include "objects/object_make.h"
#include "objects/object_list.h"
#include "objects/object_record.h"
#include "objects/random_artifacts.h"
#include "player/monster_death.h"
#include "player/player_type.h"

// Creates monsters on the level, singly or as packs, escorts and hordes, with the objects they
// carry. The placing functions lead to place_monster_one, which tests the grid and base race, then
// the race with its ego, and only then takes a slot, marks the grid and fills the record.
// place_monster_aux adds the pack and escorts once the leader stands; a horde gathers its kin
// through summon_specific. Results are also left in globals: new_m_idx becomes 0 when no slot is
// free, while last_placed_m_idx changes only on success.
byte* m_allow_special = nullptr;
s16 new_m_idx = 0;
s16 last_placed_m_idx = 0;
// Lasts for one successful placement: place_monster_one clears it after the drop step, and a
// refused attempt returns earlier and leaves it set.
bool place_monster_no_drop = false;
bool unique_limit_override = false;
// The leader's race, read by race_ok_escort, so it must be set before that filter is used to
// prepare a draw.
s16 place_monster_idx = 0;

bool grid_open_for_monster(int y, int x) {
    if (!in_bounds(y, x)) return false;
    const cave_type* c = &cave_grid[y][x];
    if (!(f_info[c->feat].flags1 & FF1_FLOOR) || c->feat == FEAT_MON_TRAP || c->m_idx) return false;
    // The player is not found through the grid's m_idx, so the position is compared separately.
    return !(player && y == player->py && x == player->px);
}

void take_race_numbers(monster_type* m, const monster_race* r) {
    m->maxhp = (r->flags1 & RF1_FORCE_MAXHP) ? maxroll(r->hdice, r->hside) : damroll(r->hdice, r->hside);
    m->hp = m->maxhp;
    for (int b = 0; b < 4; b++)
        m->blow[b] = r->blow[b];
    m->ac = r->ac;
    m->level = r->level;
    m->speed = r->speed;
    // Derived from the level, so it has to follow the level's assignment.
    m->exp = monster_exp_for_level(m->level);
}

bool feature_refuses_monsters(int feat) {
    // The altar and pattern tests are inclusive ranges, so they rely on those feature numbers
    // being contiguous.
    return feat == FEAT_GLYPH || feat == FEAT_MINOR_GLYPH || feat == FEAT_BETWEEN ||
           (feat >= FEAT_ALTAR_HEAD && feat <= FEAT_ALTAR_TAIL) ||
           (feat >= FEAT_PATTERN_START && feat <= FEAT_PATTERN_XTRA2);
}

namespace {

bool special_allowed(int r_idx) {
    // With no table set, no race has special permission.
    return m_allow_special && m_allow_special[r_idx];
}

// Refusals are explained only in wizard mode.
template <typename... Args> bool refuse(const char* fmt, Args&&... args) {
    if (wizard) cmsg_printf(TERM_L_RED, fmt, std::forward<Args>(args)...);
    return false;
}

// Refusals 1-8, on the base race.
bool grid_and_race_allowed(int y, int x, int r_idx, int ego) {
    if (player && player->wild_mode) return false;
    if (!in_bounds_inner(y, x)) return false;
    if (!grid_open_for_monster(y, x)) return refuse("WARNING: Refused monster(%d): EMPTY BOLD", r_idx);
    const cave_type* c = &cave_grid[y][x];
    if ((c->info & CAVE_FREE) && !special_allowed(r_idx))
        return refuse("WARNING: Refused monster(%d): CAVE_FREE", r_idx);
    if (feature_refuses_monsters(c->feat)) return false;
    if (r_idx <= 0 || r_idx >= max_r_idx || !r_info[r_idx].name) return false;
    // The scripts are asked only after the index is known to name a real race; a nonzero answer
    // vetoes the monster.
    if (process_hooks(HOOK_NEW_MONSTER, "(d)", r_idx)) return false;
    if ((r_info[r_idx].flags1 & RF1_UNIQUE) && ego) return false;
    return true;
}

// Refusals 9-16, on the effective race.
bool effective_race_allowed(int y, int x, int r_idx, const monster_race* r) {
    // The counts and the saved-level mark are kept on the base race, whereas r may be a copy
    // merged with an ego. Flags and level come from r, the bookkeeping from base.
    const monster_race* base = &r_info[r_idx];
    if (!monster_can_cross_terrain(cave_grid[y][x].feat, r))
        return refuse("WARNING: Refused monster: cannot cross terrain");
    if ((r->flags9 & RF9_SPECIAL_GENE) && !special_allowed(r_idx))
        return refuse("WARNING: Refused monster(%d): SPECIAL_GENE", r_idx);
    if ((r->flags7 & RF7_SPIRIT) && current_dungeon_idx != 11)
        return refuse("WARNING: Refused monster(%d): SPIRIT in non VOID", r_idx);
    if (r->flags9 & RF9_NEVER_GENE) return refuse("WARNING: Refused monster: NEVER_GENE");
    bool unique = r->flags1 & RF1_UNIQUE;
    if (unique && base->max_num == -1 && !special_allowed(r_idx))
        return refuse("WARNING: Refused monster %d: unique not unique", r_idx);
    if (base->on_saved) return refuse("WARNING: Refused monster: unique already on saved level");
    // A max_num of 0 refuses the unique even when none is present, as 0 >= 0. The value -1 has to
    // be left out, because any count would reach it; the test above deals with it.
    if (unique && base->cur_num >= base->max_num && base->max_num != -1 && !unique_limit_override)
        return refuse("WARNING: Refused monster %d: cur_num >= max_num", r_idx);
    if ((r->flags1 & RF1_FORCE_DEPTH) && dun_level < r->level) return refuse("WARNING: FORCE_DEPTH");
    return true;
}

// The rating grows whether or not the notice is shown.
void note_unusual_monster(int r_idx, const monster_race* r) {
    bool tell = cheat_hear || (player && player->precognition);
    const char* name = r_name + r_info[r_idx].name;
    bool unique = r->flags1 & RF1_UNIQUE;
    if (r->level > dun_level) {
        int deeper = r->level - dun_level;
        // A unique weighs double: level 30 at depth 20 adds 20 to the rating, an ordinary monster
        // 10.
        level_rating = static_cast<s16>(level_rating + (unique ? 2 * deeper : deeper));
        if (tell) msg_printf(unique ? "Deep Unique (%s)." : "Deep Monster (%s).", name);
    } else if (unique && tell) {
        msg_printf("Unique (%s).", name);
    }
}

int starting_status(int status, const monster_race* r) {
    // A status already at or above friend is kept, so the race flag does not weaken what the
    // caller asked for.
    if (status < MSTATUS_FRIEND && (r->flags7 & RF7_PET)) status = MSTATUS_FRIEND;
    if (status < 0 && (r->flags7 & RF7_NEUTRAL)) status = MSTATUS_NEUTRAL;
    return status;
}

// A sleepy race's counter, worked in int: a large or negative sleep value from the data neither wraps
// nor starts the monster awake by accident.
s16 starting_sleep(bool slp, const monster_race* r) {
    int s = r->sleep;
    if (!slp || s <= 0) return 0;
    // A sleep value of 10 gives 20 + (0 to 99) + 1, so 21 to 120. The cap is the largest value an
    // s16 holds.
    long long v = 2LL * s + rand_div_int(10 * s) + 1;
    return static_cast<s16>(v > 32767 ? 32767 : v);
}

void fill_find_record(object_type* o, int r_idx, int ego) {
    o->found = OBJ_FOUND_MONSTER;
    o->found_aux1 = static_cast<s16>(r_idx);
    o->found_aux2 = static_cast<s16>(ego);
    o->found_aux3 = current_dungeon_idx;
    s16 depth = dun_level;
    // Outside the dungeons the record keeps the feat of the wilderness square instead of a depth,
    // so found_aux4 has to be read together with found_aux3. The range tests guard the map read.
    if (current_dungeon_idx == 0 && player && wild_map && player->wilderness_y >= 0 &&
        player->wilderness_x >= 0 && player->wilderness_y < max_wild_y && player->wilderness_x < max_wild_x)
        depth = static_cast<s16>(wild_map[player->wilderness_y][player->wilderness_x].feat);
    o->found_aux4 = depth;
}

int drop_count(const monster_race* r) {
    int n = 0;
    if ((r->flags1 & RF1_DROP_60) && rand_div_int(100) < 60) n++;
    if ((r->flags1 & RF1_DROP_90) && rand_div_int(100) < 90) n++;
    if (r->flags1 & RF1_DROP_1D2) n += damroll(1, 2);
    if (r->flags1 & RF1_DROP_2D2) n += damroll(2, 2);
    if (r->flags1 & RF1_DROP_3D2) n += damroll(3, 2);
    if (r->flags1 & RF1_DROP_4D2) n += damroll(4, 2);
    // Must stay last: it replaces whatever the flags above added up to, so a mimic has exactly one
    // drop. For others the flags add up, for example DROP_90 with DROP_2D2 gives 2 to 5.
    if (r->flags9 & RF9_MIMIC) n = 1;
    return n;
}

// The random-artifact drop leaves the object draw's hook and theme as it found them.
void drop_random_artifact(s16 m_idx, int r_idx, int ego) {
    bool (*saved_hook)(int) = get_obj_num_hook;
    obj_theme saved_theme = current_obj_theme;
    current_obj_theme = obj_theme{101, 101, 101, 101};
    get_obj_num_hook = kind_is_legal;
    // The preparation has to follow the change of hook and theme, since the draws below depend on
    // both.
    get_obj_num_prep();
    s16 k = 0;
    for (int tries = 0; tries < 1000 && !k; tries++) {
        s16 drawn = get_obj_num(dun_level);
        if (drawn && is_randart_kind(drawn)) k = drawn;
    }
    // The table is about to be prepared for another hook, so it must not go on counting as
    // prepared for the legal kinds.
    kind_legal_prepared = false;
    get_obj_num_hook = saved_hook;
    set_object_theme(saved_theme);
    // Hook, theme and table are restored before the test for an empty draw, so a failed search
    // leaves no trace in later object draws.
    get_obj_num_prep();
    if (!k) return;
    object_type o{};
    object_prep(&o, k);
    create_artifact(&o, false, true);
    fill_find_record(&o, r_idx, ego);
    monster_carry(&m_list[m_idx], m_idx, &o);
}

bool make_one_drop(object_type* o, const monster_race* r) {
    bool good = r->flags1 & RF1_DROP_GOOD, great = r->flags1 & RF1_DROP_GREAT;
    if (r->flags9 & RF9_MIMIC) {
        // A mimic needs a real object, so gold is not considered and a failed make is retried;
        // other monsters get a single attempt per drop.
        for (int tries = 0; tries < 1000; tries++)
            if (make_object(o, good, great, r->drops)) return true;
        return false;
    }
    // ONLY_ITEM wins if both flags are set; with neither, gold and objects are equally likely.
    bool gold = !(r->flags1 & RF1_ONLY_ITEM) && ((r->flags1 & RF1_ONLY_GOLD) || rand_div_int(100) < 50);
    return gold ? make_gold(o) : make_object(o, good, great, r->drops);
}

// Starting objects.
void give_starting_objects(s16 m_idx, int r_idx, int ego, const monster_race* r) {
    // The first half switches the rule off if DUNGEON_DEATH is 0, which would otherwise match
    // dungeon index 0. Returning here is harmless to the globals, as they are not yet changed.
    if ((DUNGEON_DEATH && current_dungeon_idx == DUNGEON_DEATH) || place_monster_no_drop) return;
    coin_type = static_cast<s16>(get_coin_type(r));
    // Halfway between the depth and the race's level, rounded down: 20 and 35 give 27. This and
    // coin_type are globals for the object makers, so both are reset after the loop.
    object_level = static_cast<s16>((dun_level + r->level) / 2);
    int n = drop_count(r);
    if (r->flags7 & RF7_DROP_RANDART) drop_random_artifact(m_idx, r_idx, ego);
    for (int i = 0; i < n; i++) {
        object_type o{};
        if (!make_one_drop(&o, r)) continue;
        fill_find_record(&o, r_idx, ego);
        monster_carry(&m_list[m_idx], m_idx, &o);
    }
    object_level = dun_level;
    coin_type = 0;
}

void roll_numbers(monster_type* m, const monster_race* r) {
    bool unique = r->flags1 & RF1_UNIQUE;
    // Has to come first, since the spread below starts from the speed it sets.
    take_race_numbers(m, r);
    // The spread is worked in int and kept in the byte: speed 254 plus a spread used to wrap to almost 0.
    int mspeed = m->speed;
    // An energy entry of 30 gives i = 3 and a spread of -3 to +3. Uniques keep the race's exact
    // speed, and m->speed itself stays unspread.
    int i = energy_table[m->speed] / 10;
    if (!unique && i > 0) mspeed += rand_div_int(2 * i + 1) - i;
    m->mspeed = static_cast<byte>(mspeed < 0 ? 0 : (mspeed > 255 ? 255 : mspeed));
}

// Some dungeons bring their monsters to their own depth or the player's.
void adjust_level_to_dungeon(s16 m_idx) {
    // The base is twice the player's level or the depth, and the flags combine into a range around
    // it. With b = 20, the half flag alone gives 10; together with DF1_ADJUST_LEVEL_2 the minimum
    // stays 10 and the maximum becomes 40, so the level falls between 10 and 40.
    int b = (level_flags2 & DF2_ADJUST_LEVEL_PLAYER) ? 2 * (player ? player->lev : 0) : dun_level;
    int min = 0, max = 0;
    // A separate mark is needed because 0 can be a computed level as well as the starting value.
    bool applied = false;
    if (level_flags2 & DF2_ADJUST_LEVEL_1_2) {
        min = max = b / 2;
        applied = true;
    }
    if (level_flags1 & DF1_ADJUST_LEVEL_1) {
        max = b;
        if (!min) min = b;
        applied = true;
    }
    if (level_flags1 & DF1_ADJUST_LEVEL_2) {
        max = 2 * b;
        if (!min) min = 2 * b;
        applied = true;
    }
    if (!applied) return;
    int span = max + 1 - min;
    monster_set_level(m_idx, min + rand_div_int(span > 0 ? span : 1));
}

void count_in(int r_idx, const monster_race* r) {
    if (r->flags4 & RF4_MULTIPLY) breeder_count++;
    if (r->flags1 & RF1_ATTR_MULTI) monsters_shimmer = true;
    monster_race* base = &r_info[r_idx];
    // The count stops at 255 rather than going past it.
    if (base->cur_num < 255) base->cur_num++;
    char save[LEVEL_DESC_LINE_SIZE];
    // On a level that has a save of its own, the unique is marked so that effective_race_allowed
    // refuses a second one while the mark stands.
    if ((r->flags1 & RF1_UNIQUE) && get_dungeon_save(save)) base->on_saved = 1;
}

} // namespace

s16 place_monster_one(int y, int x, int r_idx, int ego, bool slp, int status) {
    // Must run before the race lookup below, because it is what checks that r_idx is in range.
    if (!grid_and_race_allowed(y, x, r_idx, ego)) return 0;
    // A copy: the drops below run object code and scripts that may ask for another ego race.
    const monster_race race = *race_info_idx(r_idx, ego);
    const monster_race* r = &race;
    if (!effective_race_allowed(y, x, r_idx, r)) return 0;
    note_unusual_monster(r_idx, r);

    // 18-19.
    s16 m_idx = m_pop();
    // Writing before the test for 0 does no harm: the grid was found empty, so with no free slot
    // it merely keeps its 0.
    cave_grid[y][x].m_idx = m_idx;
    new_m_idx = m_idx;
    if (!m_idx) return 0;
    monster_type* m = &m_list[m_idx];
    *m = monster_type{};
    m->r_idx = static_cast<s16>(r_idx);
    m->ego = static_cast<u16>(ego);
    m->fy = static_cast<byte>(y);
    m->fx = static_cast<byte>(x);
    m->target = -1;
    m->status = static_cast<s16>(starting_status(status, r));

    // 20-26.
    m->csleep = starting_sleep(slp, r);
    // Carrying goes through m_list and the slot number, so the slot and the grid position are
    // filled in before this.
    give_starting_objects(m_idx, r_idx, ego, r);
    place_monster_no_drop = false;
    roll_numbers(m, r);
    // Must follow roll_numbers, which would otherwise put the race's own level and hit points
    // back.
    adjust_level_to_dungeon(m_idx);
    // A random start from 0 to 99 keeps monsters placed together from all acting at the same
    // moment.
    m->energy = static_cast<byte>(rand_div_int(100));

    // 27-31.
    if (r->flags1 & RF1_FORCE_SLEEP) {
        m->mflag |= MFLAG_NICE;
        monsters_need_repair = true;
    }
    // The comparison is by slot: while slot 40 acts, a newcomer in slot 12 is marked and one in
    // slot 55 is not.
    if (m_idx < acting_monster_idx) m->mflag |= MFLAG_BORN;
    update_monster_view(m_idx, true);
    // Counted only once the monster stands, so refused attempts leave the race's numbers alone.
    count_in(r_idx, r);
    last_placed_m_idx = m_idx;
    return m_idx;
}

bool place_race_group(int y, int x, int r_idx, bool slp, int status) {
    // Out-of-depth packs are smaller, shallow ones larger.
    int total = rand_div_int(13) + 1;
    int L = r_info[r_idx].level, extra = 0;
    // A level 30 race at depth 20 loses 1 to 10 members. A level 5 race there gains 1 to 15, cut
    // to 12 below.
    if (L > dun_level) extra = -(rand_div_int(L - dun_level) + 1);
    if (L < dun_level) extra = rand_div_int(dun_level - L) + 1;
    total += extra < 12 ? extra : 12;
    // The upper limit is also the size of the coordinate arrays, and the lower one stands for the
    // leader alone.
    total = total < 1 ? 1 : (total > MONSTER_GROUP_MAX ? MONSTER_GROUP_MAX : total);

    // 2-3. The length is tested before each neighbour, so the list never passes total.
    s16 saved_rating = level_rating;
    int ys[MONSTER_GROUP_MAX], xs[MONSTER_GROUP_MAX];
    int n = 1;
    // The leader's grid is entry 0 and counts towards total, but nothing is placed on it here.
    ys[0] = y;
    xs[0] = x;
    // The list doubles as a queue: each member placed becomes a centre whose neighbours are tried
    // later, so the pack spreads outward until it is full or no centre is left.
    for (int i = 0; i < n && n < total; i++) {
        for (int d = 0; d < 8 && n < total; d++) {
            int ny = ys[i] + ddy_ddd[d], nx = xs[i] + ddx_ddd[d];
            if (!grid_open_for_monster(ny, nx)) continue;
            if (!place_monster_one(ny, nx, r_idx, pick_monster_ego(r_idx), slp, status)) continue;
            ys[n] = ny;
            xs[n] = nx;
            n++;
        }
    }
    // Pack members raise the rating as they are placed; restoring it means only the leader counts.
    level_rating = saved_rating;
    return true;
}

namespace {

// A race for the grid with the grid's own filter in place for the draw only.
s16 draw_race_for_grid(int y, int x, int level) {
    choose_mon_num_filter2(y, x);
    get_mon_num_prep();
    s16 r = get_mon_num(level);
    mon_num_filter2 = nullptr;
    // Prepared a second time so that the table no longer reflects the filter for this one grid.
    get_mon_num_prep();
    return r;
}

void place_escorts(int y, int x, int r_idx, bool slp, int status) {
    // The filter set below is not put back by hand; that is left to this object, so it must stand
    // before the first change.
    race_filters_kept kept;
    place_monster_idx = static_cast<s16>(r_idx);
    mon_num_filter = race_ok_escort;
    get_mon_num_prep();
    bool leader_escorts = r_info[r_idx].flags1 & RF1_ESCORTS;
    for (int i = 0; i < 50; i++) {
        int ny = y, nx = x;
        scatter(&ny, &nx, y, x, 3);
        if (!grid_open_for_monster(ny, nx)) continue;
        s16 z = draw_race_for_grid(ny, nx, r_info[r_idx].level);
        // With no race fitting the filters the search ends, whereas an unsuitable grid or a
        // refused monster only costs one of the fifty tries.
        if (!z) break;
        // The escort's own pack only around an escort that stands.
        if (!place_monster_one(ny, nx, z, pick_monster_ego(z), slp, status)) continue;
        if ((r_info[z].flags1 & RF1_FRIENDS) || leader_escorts) place_race_group(ny, nx, z, slp, status);
    }
}

} // namespace

bool race_ok_escort(int r_idx) {
    const monster_race* leader = &r_info[place_monster_idx];
    const monster_race* r = &r_info[r_idx];
    // The flag must match on both sides: both races have it or both lack it.
    if ((leader->flags8 & RF8_DUNGEON) != (r->flags8 & RF8_DUNGEON)) return false;
    // A level 30 leader admits races of its own symbol up to level 30. The next test drops uniques
    // and the leader's own race, which is the business of place_race_group.
    if (r->d_char != leader->d_char || r->level > leader->level) return false;
    if ((r->flags1 & RF1_UNIQUE) || r_idx == place_monster_idx) return false;
    return true;
}

bool place_monster_aux(int y, int x, int r_idx, bool slp, bool grp, int status) {
    if (r_idx <= 0 || r_idx >= max_r_idx) return false;
    // Only the leader decides the result; a pack or escort that finds no room still leaves it
    // true.
    if (!place_monster_one(y, x, r_idx, pick_monster_ego(r_idx), slp, status)) return false;
    if (!grp) return true;
    if (r_info[r_idx].flags1 & RF1_FRIENDS) place_race_group(y, x, r_idx, slp, status);
    if (r_info[r_idx].flags1 & RF1_ESCORT) place_escorts(y, x, r_idx, slp, status);
    return true;
}

bool place_monster(int y, int x, bool slp, bool grp) {
    s16 r = draw_race_for_grid(y, x, monster_level);
    if (!r) return false;
    return place_monster_aux(y, x, r, slp, grp, MSTATUS_ENEMY);
}

bool place_monster_horde(int y, int x) {
    s16 r = 0;
    {
        // The block ends before anything is placed, so the grid's filter is confined to the draw
        // and does not govern the kin summoned later.
        race_filters_kept kept;
        choose_mon_num_filter2(y, x);
        get_mon_num_prep();
        for (int tries = 0; tries < 999 && !r; tries++) {
            s16 drawn = get_mon_num(monster_level);
            if (!drawn) return false;
            // Uniques and races with RF1_ESCORTS are drawn again; an empty draw above gives up at
            // once.
            if (!(r_info[drawn].flags1 & (RF1_UNIQUE | RF1_ESCORTS))) r = drawn;
        }
    }
    if (!r) return false;
    bool placed = false;
    // Each try picks an ego afresh, so a refusal caused by one ego may not recur.
    for (int tries = 0; tries < 999 && !placed; tries++)
        placed = place_monster_aux(y, x, r, false, false, MSTATUS_ENEMY);
    if (!placed) return false;

    // The leader is read once: the kin gather round it.
    summon_kin_type = r_info[r].d_char;
    // The leader was placed without a group, so new_m_idx still names it. The position is copied
    // because the summons below change that global.
    const monster_type* leader = &m_list[new_m_idx];
    int ly = leader->fy, lx = leader->fx;
    // Six to fifteen summons; their failures are ignored, since the leader already makes the horde
    // count as placed.
    for (int i = rand_div_int(10) + 6; i > 0; i--)
        summon_specific(ly, lx, dun_level, SUMMON_KIN);
    return true;
}

bool place_random_monster(int dis, bool slp) {
    int y = 0, x = 0;
    bool found = false;
    for (int tries = 0; tries < 10000 && !found; tries++) {
        y = rand_div_int(cur_hgt);
        x = rand_div_int(cur_wid);
        // The distance must be strictly greater than dis; without a player any open grid will do.
        found = grid_open_for_monster(y, x) && (!player || distance(y, x, player->py, player->px) > dis);
    }
    if (!found) {
        if (cheat_xtra || cheat_hear) msg_print("Warning! Could not allocate a new monster. Small level?");
        return false;
    }
    // The chance is the depth in 5000: depth 50 gives one in a hundred, depth 0 none. A horde
    // takes no notice of slp, as its leader is placed awake.
    if (rand_div_int(5000) + 1 <= dun_level) {
        bool placed = place_monster_horde(y, x);
        if (placed && (cheat_hear || (player && player->precognition))) msg_print("Monster horde.");
        return placed;
    }
    return place_monster(y, x, slp, true);
}

void monster_carry(monster_type* m_ptr, int m_idx, const object_type* o_ptr) {
    s16 o_idx = o_pop();
    if (!o_idx) {
        // With no free slot the object is lost, so an artifact has to be released rather than
        // remain claimed by an object that does not exist.
        object_release_artifact(o_ptr);
        return;
    }
    object_type* o = &o_list[o_idx];
    *o = *o_ptr;
    // Set after the copy, which would overwrite it. The object goes to the head of the list, so
    // the last one carried is the first that drop_monster_objects reaches.
    o->next_o_idx = m_ptr->hold_o_idx;
    o->held_m_idx = static_cast<s16>(m_idx);
    o->iy = o->ix = 0;
    m_ptr->hold_o_idx = o_idx;
}

bool is_randart_kind(int k_idx) {
    if (!kind_is_legal(k_idx) || k_idx <= 0 || k_idx >= max_k_idx) return false;
    // These object types are the ones drop_random_artifact accepts; a draw of another type is
    // discarded and repeated.
    switch (k_info[k_idx].tval) {
    case TV_MSTAFF:
    case TV_BOOMERANG:
    case TV_DIGGING:
    case TV_HAFTED:
    case TV_POLEARM:
    case TV_AXE:
    case TV_SWORD:
    case TV_BOOTS:
    case TV_GLOVES:
    case TV_HELM:
    case TV_CROWN:
    case TV_SHIELD:
    case TV_CLOAK:
    case TV_SOFT_ARMOR:
    case TV_HARD_ARMOR:
    case TV_LITE:
    case TV_AMULET:
    case TV_RING:
        return true;
    default:
        return false;
    }
}
