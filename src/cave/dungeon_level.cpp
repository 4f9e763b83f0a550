// The classic dungeon generator: rooms on the block map, a ring of tunnels, junction doors, veins,
// rivers and streams, and now and then an empty border, a cavern underlay or a destroyed level.
#include <cstring>

#include "cave/cave_grid.h"
#include "cave/dungeon_flags.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/level_border.h"
#include "cave/level_fill.h"
#include "cave/level_generators.h"
#include "cave/level_quest.h"
#include "cave/level_state.h"
#include "cave/room_plan.h"
#include "cave/rooms.h"
#include "cave/wilderness.h"
#include "foundation/messages.h"
#include "foundation/random.h"
#include "gamedata/cave_info.h"
#include "gamedata/game_modules.h"
#include "gamedata/level_desc.h"
#include "gamedata/options.h"
#include "player/player_type.h"

// Simple rooms tried at block (0, 0) before a fixed small room is carved at the centre instead.
#define FIRST_ROOM_TRIES 100

namespace {

// Builds a level in a fixed order. choose_level_kind rolls the level's kind into a dungeon_plan
// and may carve a cavern, then room_try makes fifty attempts at random blocks. join_rooms links
// the centres held in room_plan by tunnels, and veins, ruin, town, rivers and streams are laid
// over the result. The border is sealed and the player placed last. room_plan is the state these
// steps share: it must exist beforehand and is reset before the first room.
struct dungeon_plan {
    int branch;
    int vault_budget;
    int town;
    bool empty, cavern, destroyed;
};

bool peek() {
    return cheat_room || player->precognition;
}

int dungeon_town_here() {
    const dungeon_info_type* d = &d_info[current_dungeon_idx];
    int town = 0;
    // If several of the four slots name this level, the last one wins.
    for (int i = 0; i < 4; i++)
        if (d->t_level[i] == dun_level) town = d->t_idx[i];
    // 0 stands for no town, and an index outside the town table is treated the same way.
    return town > 0 && town < max_towns ? town : 0;
}

// What kind of level this is.
dungeon_plan choose_level_kind() {
    dungeon_plan p{};
    p.branch = get_branch();
    p.vault_budget = 2;
    p.town = dungeon_town_here();
    // The one-in-fifteen roll is drawn only when DF1_EMPTY is not set and the option is on.
    p.empty = (level_flags1 & DF1_EMPTY) || (empty_levels && rand_div_int(15) == 0);
    if (p.empty && peek()) msg_print("Arena level.");
    // The roll must reach 31, so caverns start at level 64, where 1 roll in 32 succeeds; at level
    // 100 it is 19 in 50.
    p.cavern = (level_flags1 & DF1_CAVERN) && rand_div_int(dun_level / 2) > 30;
    if (p.cavern) {
        if (cheat_room) msg_print("Cavern on level.");
        carve_cavern();
    }
    // One level in eighteen below level 10, and only at full size and without a quest.
    p.destroyed = dun_level > 10 && rand_div_int(18) == 0 && !get_level_quest(dun_level) &&
                  cur_hgt >= MAX_HGT && cur_wid >= MAX_WID && !(level_flags1 & DF1_NO_DESTROY);
    return p;
}

void reset_room_plan() {
    room_plan->block_rows = cur_hgt / BLOCK_HGT;
    room_plan->block_cols = cur_wid / BLOCK_WID;
    std::memset(room_plan->block_used, 0, sizeof(room_plan->block_used));
    room_plan->crowded = false;
    room_plan->centre_count = 0;
}

// DF1_CAVE tries kind 10 alone. Otherwise kind 1 is built when DF1_CIRCULAR_ROOMS is clear or when
// kind 9 was refused. The result is not reported, so an attempt may leave no room.
void build_fallback_room(int by, int bx) {
    if (level_flags1 & DF1_CAVE)
        build_room_of_kind(by, bx, 10);
    else if (!(level_flags1 & DF1_CIRCULAR_ROOMS) || !build_room_of_kind(by, bx, 9))
        build_room_of_kind(by, bx, 1);
}

// The kinds offered in order for k; true when one was eligible and built.
bool offer_room_kinds(int by, int bx, int k, int vault_budget) {
    // A second depth roll on top of the one in room_try: at level 97 each passes half the time, so
    // a quarter of the attempts get this far.
    if (ironman_rooms || rand_div_int(194) < dun_level) {
        if (k < 10) {
            if (vault_budget > 1) {
                if (build_room_of_kind(by, bx, 8)) return true;
            } else if (cheat_room) {
                msg_print("Refusing a greater vault.");
            }
        }
        if (k < 25) {
            if (vault_budget > 0) {
                if (build_room_of_kind(by, bx, 7)) return true;
            } else if (cheat_room) {
                msg_print("Refusing a lesser vault.");
            }
        }
        if (k < 40 && build_room_of_kind(by, bx, 5)) return true;
        if (k < 55 && build_room_of_kind(by, bx, 6)) return true;
        if (k < 60 && build_room_of_kind(by, bx, 11)) return true;
    }
    // The limits overlap so that a refused kind falls through to the next. With k = 50, kind 2 is
    // tried here first, then 10, then the kinds under 90, then 12.
    if (k < 25 && build_room_of_kind(by, bx, 4)) return true;
    if (k < 45 && build_room_of_kind(by, bx, 3)) return true;
    if (k < 65 && build_room_of_kind(by, bx, 2)) return true;
    if (k < 80 && build_room_of_kind(by, bx, 10)) return true;
    if (k < 90) {
        if (level_flags1 & DF1_CIRCULAR_ROOMS) {
            if (build_room_of_kind(by, bx, 1) || build_room_of_kind(by, bx, 9)) return true;
        } else if (build_room_of_kind(by, bx, 9)) {
            return true;
        }
    }
    return k < 100 && build_room_of_kind(by, bx, 12);
}

void room_try(const dungeon_plan& p) {
    int by = rand_div_int(room_plan->block_rows), bx = rand_div_int(room_plan->block_cols);
    // Moves the block to the middle column of its group of three: 3 and 5 both become 4.
    if (dungeon_align) {
        if (bx % 3 == 0)
            bx++;
        else if (bx % 3 == 2)
            bx--;
    }
    if (p.destroyed) {
        // A level to be ruined gets simple kinds only. At level 40 without a cavern, k from 1 to
        // 39 picks kind 10.
        int k = 1 + rand_div_int(100);
        if (!p.cavern && dun_level > k)
            build_room_of_kind(by, bx, 10);
        else if (!(level_flags1 & DF1_CIRCULAR_ROOMS) || !build_room_of_kind(by, bx, 9))
            build_room_of_kind(by, bx, 1);
        return;
    }
    // At level 30, 164 rolls in 194 end here with a plain room.
    if (p.town || (!ironman_rooms && rand_div_int(194) >= dun_level)) {
        build_fallback_room(by, bx);
        return;
    }
    // 0 passes every limit, so ironman_rooms offers every kind in turn, starting with kind 8.
    int k = ironman_rooms ? 0 : rand_div_int(100);
    if (!offer_room_kinds(by, bx, k, p.vault_budget)) build_fallback_room(by, bx);
}

// A block (0, 0) that can never hold a simple room (a script answering every simple room
// itself) would keep this going for ever; after the tries a small room is carved at the centre.
void ensure_a_room() {
    // Does nothing if the fifty attempts already recorded a centre.
    for (int i = 0; i < FIRST_ROOM_TRIES && !room_plan->centre_count; i++)
        build_room_of_kind(0, 0, 1);
    if (room_plan->centre_count) return;
    // The carved room is 5 by 9 with its walls, which leaves 3 by 7 of floor.
    int yval = cur_hgt / 2, xval = cur_wid / 2;
    for (int y = yval - 2; y <= yval + 2; y++)
        for (int x = xval - 4; x <= xval + 4; x++) {
            if (!in_bounds_inner(y, x)) continue;
            bool edge = y == yval - 2 || y == yval + 2 || x == xval - 4 || x == xval + 4;
            if (edge)
                cave_set_feat(y, x, feat_wall_outer);
            else
                place_floor(y, x);
            cave_grid[y][x].info |= CAVE_ROOM;
        }
    // Without this entry join_rooms would have no centre to work from.
    room_plan_add(room_plan->centres, &room_plan->centre_count, ROOM_PLAN_CENTRES, yval, xval);
}

// Shuffle the centres, join them in a ring, undo the piercing guards, doors.
void join_rooms() {
    room_plan_type* plan = room_plan;
    int n = plan->centre_count;
    for (int i = 0; i < n; i++) {
        int a = rand_div_int(n), b = rand_div_int(n);
        plan_grid t = plan->centres[a];
        plan->centres[a] = plan->centres[b];
        plan->centres[b] = t;
    }
    // reset_room_plan leaves this count alone, so it is cleared here before digging and read once
    // all tunnels are done.
    plan->junction_count = 0;
    for (int i = 0; i < n; i++) {
        const plan_grid& here = plan->centres[i];
        // Adding n keeps the index from going negative: with four centres, 0 pairs with 3, which
        // closes the ring.
        const plan_grid& prev = plan->centres[(i + n - 1) % n];
        dig_tunnel(here.y, here.x, prev.y, prev.x, false);
    }
    for (int y = 0; y < cur_hgt; y++)
        for (int x = 0; x < cur_wid; x++)
            if (cave_grid[y][x].feat == FEAT_WALL_SOLID) cave_set_feat(y, x, feat_wall_outer);
    for (int i = 0; i < plan->junction_count; i++)
        place_junction_doors(plan->junctions[i].y, plan->junctions[i].x);
}

void add_rivers() {
    if ((level_flags1 & DF1_WATER_RIVER) && rand_div_int(4) == 0) {
        if (peek()) msg_print("River of water.");
        add_river(FEAT_DEEP_WATER, FEAT_SHAL_WATER);
    }
    if ((level_flags1 & DF1_LAVA_RIVER) && rand_div_int(4) == 0) {
        if (peek()) msg_print("River of lava.");
        add_river(FEAT_DEEP_LAVA, FEAT_SHAL_LAVA);
    }
    struct {
        u32 flag;
        int base;
        const char* text;
        int deep, shallow;
    } many[] = {{DF1_WATER_RIVERS, 3, "Rivers of water.", FEAT_DEEP_WATER, FEAT_SHAL_WATER},
                {DF1_LAVA_RIVERS, 2, "Rivers of lava.", FEAT_DEEP_LAVA, FEAT_SHAL_LAVA}};
    for (const auto& m : many) {
        if (!(level_flags1 & m.flag)) continue;
        bool told = false;
        // Three or four tries for water, two or three for lava, each succeeding one time in three,
        // so a flagged level may still get no river.
        for (int i = m.base + rand_div_int(2); i > 0; i--) {
            if (rand_div_int(3) != 0) continue;
            if (!told && peek()) msg_print(m.text);
            // Keeps the message to one per liquid, however many rivers follow.
            told = true;
            add_river(m.deep, m.shallow);
        }
    }
}

bool stream_roll() {
    // Rolls 16 to 20 succeed, a chance of one in four.
    return 1 + rand_div_int(20) > 15;
}

void streams_of(int feature, bool kill_walls, int count) {
    for (int i = 0; i < count; i++)
        draw_stream(feature, kill_walls);
}

void add_streams() {
    if (level_flags1 & DF1_NO_STREAMERS) return;
    // Stands before the depth test, so flat levels can get trees at any depth.
    if ((level_flags1 & DF1_FLAT) && stream_roll()) streams_of(FEAT_SMALL_TREES, true, 1 + rand_div_int(2));
    if (dun_level <= 33) return;
    // At most one branch runs. Out of 64 levels, water comes up in 25 (16 from the first branch, 9
    // from the last), lava in 12 and neither in 27.
    if (stream_roll()) {
        streams_of(FEAT_SHAL_WATER, false, 1);
        if (stream_roll()) streams_of(FEAT_DEEP_WATER, true, 1 + rand_div_int(2));
    } else if (stream_roll()) {
        streams_of(FEAT_SHAL_LAVA, false, 1 + rand_div_int(2));
        if (stream_roll()) streams_of(FEAT_DEEP_LAVA, true, 1);
    } else if (stream_roll()) {
        streams_of(FEAT_SHAL_WATER, false, 1);
        if (stream_roll()) streams_of(FEAT_DEEP_WATER, true, 1 + rand_div_int(2));
    }
}

} // namespace

bool build_dungeon_level(const char*) {
    // create_level takes false from a builder as a failed attempt.
    if (!room_plan) return false;
    dungeon_plan p = choose_level_kind();
    reset_room_plan();
    for (int i = 0; i < 50; i++)
        room_try(p);
    ensure_a_room();
    join_rooms();
    if (game_module && !std::strcmp(game_module, "Vyre") &&
        (current_dungeon_idx == 2 || current_dungeon_idx == 3)) {
        for (int i = 0; i < 3; i++)
            draw_vein(FEAT_MAGMA, 90);
        for (int i = 0; i < 2; i++)
            draw_vein(FEAT_QUARTZ, 40);
    }
    if ((level_flags1 & DF1_SAND_VEIN) && rand_div_int(4) == 0) {
        if (peek()) msg_print("Sand vein.");
        draw_vein(FEAT_SANDWALL, 10);
    }
    // Ruin comes before the town, rivers and streams, so it does not touch them.
    if (p.destroyed) ruin_level();
    if (p.town) town_gen(p.town);
    add_rivers();
    add_streams();
    // Sealed after the last step that changes terrain, so no river or stream can overwrite the
    // border.
    seal_level_border(p.empty);
    return new_player_spot(p.branch);
}

bool level_build_dungeon(const char* name) {
    return build_dungeon_level(name);
}
