// The dungeon-level builder: the named generator on a prepared grid, then stairs and population.
#include <cstdio>
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/generate.h"
#include "cave/level_border.h"
#include "cave/level_fill.h"
#include "cave/level_generators.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/room_plan.h"
#include "cave/way_off.h"
#include "foundation/format.h"
#include "foundation/hooks.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "cave/dungeon_flags.h"
#include "gamedata/game_modules.h"
#include "gamedata/level_desc.h"
#include "gamedata/options.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"

#define GENERATOR_NAME_SIZE 100

static level_generator_type* find_level_generator(const char* name) {
    for (level_generator_type* g = level_generators; g; g = g->next)
        if (!std::strcmp(g->name, name)) return g;
    return nullptr;
}

static void place_level_stairs() {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    bool flat = (level_flags1 & DF1_FLAT) != 0;
    bool shafts = !(level_flags2 & DF2_NO_SHAFT);
    int branch = get_branch();
    if (branch) scatter_stairs(FEAT_MORE, 5, 3, branch);
    int fbranch = get_fbranch();
    if (fbranch) scatter_stairs(FEAT_LESS, 5, 3, fbranch);
    if (dun_level < d->maxdepth || (dun_level == d->maxdepth && (d->flags1 & DF1_FORCE_DOWN))) {
        scatter_stairs(flat ? FEAT_WAY_MORE : FEAT_MORE, 3 + rand_div_int(2), 3, 0);
        if (shafts) scatter_stairs(flat ? FEAT_WAY_MORE : FEAT_SHAFT_DOWN, rand_div_int(2), 3, 0);
    }
    if (dun_level > d->mindepth || (dun_level == d->mindepth && !(d->flags1 & DF1_NO_UP))) {
        scatter_stairs(flat ? FEAT_WAY_LESS : FEAT_LESS, 1 + rand_div_int(2), 3, 0);
        if (shafts) scatter_stairs(flat ? FEAT_WAY_LESS : FEAT_SHAFT_UP, rand_div_int(2), 3, 0);
    }
}

static void place_level_monsters(int k) {
    int n = d_info[current_dungeon_idx].min_m_alloc_level;
    if (cur_hgt < MAX_HGT || cur_wid < MAX_WID) {
        int c = n * cur_hgt / MAX_HGT * cur_wid / MAX_WID + 1;
        if (n >= c) {
            if (cheat_hear) msg_printf("Reduced monsters base from %d to %d", n, c);
            n = c;
        }
    }
    n += 1 + rand_div_int(8) + k;
    for (int i = 0; i < n; i++)
        place_random_monster(0, true);
}

static int normal_count(int mean, int sd) {
    int n = rand_normal(mean, sd);
    return n < 0 ? 0 : n;
}

static void place_level_things(const level_generator_type* g, int k) {
    if (g->misc) {
        scatter_features(ALLOC_SET_BOTH, ALLOC_TYP_TRAP, 1 + rand_div_int(2 * k));
        scatter_features(ALLOC_SET_CORR, ALLOC_TYP_RUBBLE, 1 + rand_div_int(k));
    }
    if (g->objects && current_dungeon_idx != DUNGEON_DEATH) {
        scatter_features(ALLOC_SET_ROOM, ALLOC_TYP_OBJECT, normal_count(9, 3));
        scatter_features(ALLOC_SET_BOTH, ALLOC_TYP_OBJECT, normal_count(3, 3));
        scatter_features(ALLOC_SET_BOTH, ALLOC_TYP_GOLD, normal_count(3, 3));
    }
    if (g->misc) {
        scatter_features(ALLOC_SET_ROOM, ALLOC_TYP_ALTAR, normal_count(1, 3));
        scatter_features(ALLOC_SET_ROOM, ALLOC_TYP_BETWEEN, normal_count(2, 3));
        scatter_features(ALLOC_SET_ROOM, ALLOC_TYP_FOUNTAIN, normal_count(1, 3));
    }
}

// The rock of an evolving level never grows next to the player nor over his walk to a way off, but it
// cannot open what he never had. A player the builder left shut in is moved where a way off is in
// reach, unless he stands on the staircase he came by; failing that the level is built again. A level
// with no way off at all is the module's own design.
static bool evolving_level_lets_player_off() {
    if (!(level_flags1 & DF1_EVOLVE) || !level_has_way_off()) return true;
    if (grid_has_way_out(player->py, player->px) && way_off_in_reach()) return true;
    if (feat_is_way_off(cave_grid[player->py][player->px].feat)) return false;
    return move_player_within_reach_of_way_off();
}

// The generator's name, the halved size of a double level, the mix, filler and border.
static level_generator_type* prepare_level(char* name) {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    char text[LEVEL_DESC_LINE_SIZE];
    if (get_dungeon_generator(text))
        format_into(name, GENERATOR_NAME_SIZE, "%s", text);
    else
        format_into(name, GENERATOR_NAME_SIZE, "%s", d->generator);
    if (level_flags1 & DF1_DOUBLE) {
        cur_hgt = static_cast<s16>(cur_hgt / 2);
        cur_wid = static_cast<s16>(cur_wid / 2);
    }
    set_feature_mix();
    choose_mon_num_filter();
    get_mon_num_prep();
    room_plan_begin();
    fill_level(false, d->fill_method);
    seal_level_border(false);
    level_generator_type* g = find_level_generator(name);
    // Every attempt would fail the same way, so a name no generator answers to ends the game at once.
    if (!g)
        format_quit("The dungeon %d (%s) asks for the level generator '%s', which does not exist.",
                    current_dungeon_idx, d_name + d->name, name);
    return g;
}

bool create_level() {
    char name[GENERATOR_NAME_SIZE];
    level_generator_type* g = prepare_level(name);
    bool built = g->builder(name);
    if (built && g->stairs) place_level_stairs();
    if (built) process_hooks(HOOK_GEN_LEVEL, "(d)", get_level_quest(dun_level));
    if (seed_dungeon) Rand_quick = FALSE;
    if (built && !evolving_level_lets_player_off()) built = false;
    if (!built) {
        room_plan_end();
        return false;
    }
    int k = dun_level / 3;
    if (k < 2) k = 2;
    if (k > 10) k = 10;
    if (g->monsters) place_level_monsters(k);
    place_level_fates();
    place_level_things(g, k);
    place_dungeon_guardian();
    if (level_flags1 & DF1_DOUBLE) expand_double_level();
    room_plan_end();
    return true;
}
