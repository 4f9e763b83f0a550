// A small world for level generation, and a compiled test generator of rooms and tunnels.
#include "support/level_fixture.h"

#include <cstring>

#include "cave/cave_grid.h"
#include "cave/features.h"
#include "cave/gen_helpers.h"
#include "cave/generate.h"
#include "cave/level_fill.h"
#include "cave/level_state.h"
#include "cave/room_plan.h"
#include "foundation/hooks.h"
#include "foundation/memory.h"
#include "foundation/random.h"
#include "game/game_state.h"
#include "cave/dungeon_flags.h"
#include "gamedata/file_paths.h"
#include "gamedata/init_tables.h"
#include "gamedata/level_desc.h"
#include "gamedata/options.h"
#include "monsters/monster_list.h"
#include "objects/object_flags.h"
#include "objects/object_list.h"
#include "player/fates.h"
#include "player/player_type.h"

namespace {

// Everything the fixture changes, kept to be put back.
struct saved_world {
    player_type player_copy;
    byte options[12];
    byte rand_quick;
    char* dir_dngn;
    s16* max_dlv_ptr;
    byte** special_ptr;
    s32 turn_value;
};
// One slot for the process, written by the level_fixture constructor and read by its destructor,
// so two fixtures must not be alive together.
saved_world saved;
// This table and the two below are the storage behind max_dlv and special_lvl while a fixture is
// in use. The destructor only points those globals back at their earlier storage.
std::vector<s16> depth_table;
std::vector<std::vector<byte>> special_rows;
std::vector<byte*> special_row_ptrs;

// saved_world::options holds the values in this order. Adding an option means raising the size
// here, in that array and in the fixture's save and restore loops.
byte* const option_vars[12] = {&auto_scum,        &small_levels,  &always_small_level, &dungeon_stair,
                               &cheat_room,       &cheat_hear,    &cheat_peek,         &cheat_xtra,
                               &view_perma_grids, &ironman_rooms, &dungeon_align,      &empty_levels};

// Each row gives one set of flags to a range of features, both ends included. A feature outside
// these ranges keeps whatever the cave fixture gave it.
void set_feature_flags(cave_fixture& cave) {
    const u32 wall = FF1_NO_WALK | FF1_NO_VISION | FF1_WALL;
    struct {
        int first, last;
        u32 flags;
    } rows[] = {
        {FEAT_FOUNTAIN, FEAT_FOUNTAIN, FF1_NO_WALK | FF1_REMEMBER},
        {FEAT_EMPTY_FOUNTAIN, FEAT_EMPTY_FOUNTAIN, FF1_NO_WALK | FF1_REMEMBER},
        {FEAT_OPEN, FEAT_BROKEN, FF1_DOOR | FF1_CAN_RUN | FF1_REMEMBER},
        {FEAT_LESS, FEAT_MORE, FF1_REMEMBER | FF1_NOTICE},
        {FEAT_SHAFT_DOWN, FEAT_SHAFT_UP, FF1_REMEMBER | FF1_NOTICE},
        {FEAT_WAY_MORE, FEAT_WAY_LESS, FF1_REMEMBER | FF1_NOTICE},
        {FEAT_DOOR_HEAD, FEAT_DOOR_TAIL, FF1_NO_WALK | FF1_NO_VISION | FF1_DOOR | FF1_REMEMBER},
        {FEAT_SECRET, FEAT_SECRET, wall | FF1_DOOR},
        {FEAT_RUBBLE, FEAT_RUBBLE, FF1_NO_WALK | FF1_NO_VISION | FF1_TUNNELABLE},
        {FEAT_MAGMA, FEAT_QUARTZ_K, wall | FF1_TUNNELABLE},
        {FEAT_WALL_EXTRA, FEAT_WALL_SOLID, wall | FF1_TUNNELABLE},
        {FEAT_PERM_EXTRA, FEAT_PERM_SOLID, wall | FF1_PERMANENT},
        {FEAT_SHAL_WATER, FEAT_SHAL_WATER, FF1_FLOOR},
        {FEAT_DEEP_LAVA, FEAT_DEEP_LAVA, FF1_CAN_LEVITATE},
        {FEAT_SHAL_LAVA, FEAT_SHAL_LAVA, FF1_FLOOR},
        {FEAT_DIRT, FEAT_GRASS, FF1_FLOOR},
        {FEAT_TREES, FEAT_TREES, FF1_CAN_PASS | FF1_NO_VISION},
        {FEAT_SANDWALL, FEAT_SANDWALL_K, wall | FF1_TUNNELABLE},
        {FEAT_BETWEEN, FEAT_BETWEEN, FF1_REMEMBER | FF1_NOTICE},
        {FEAT_ALTAR_HEAD, FEAT_ALTAR_TAIL, FF1_REMEMBER | FF1_NOTICE},
        {FEAT_MON_TRAP, FEAT_MON_TRAP, FF1_FLOOR},
        {FEAT_DEEP_WATER, FEAT_DEEP_WATER, FF1_CAN_LEVITATE},
    };
    for (const auto& r : rows)
        for (int f = r.first; f <= r.last; f++)
            cave.set_flags(f, r.flags);
}

// Starts from a zeroed record, so a field not set here is zero. The settings here are common
// defaults; install_dungeons() then changes single fields of some dungeons, such as the generator
// name or the size.
dungeon_info_type make_dungeon(int mindepth, int maxdepth, int floor, int fill, u32 flags1, u32 flags2) {
    dungeon_info_type d{};
    std::strcpy(d.generator, "rooms");
    d.floor1 = d.floor2 = d.floor3 = static_cast<s16>(floor);
    d.floor_percent1[0] = d.floor_percent1[1] = 100;
    d.fill_type1 = static_cast<s16>(fill);
    d.fill_type2 = FEAT_MAGMA;
    d.fill_type3 = FEAT_QUARTZ;
    // The third fill type gets no percentage here, so its share stays zero: the two written shares
    // add up to 95 in the first slot and 90 in the second.
    d.fill_percent1[0] = 90, d.fill_percent1[1] = 70;
    d.fill_percent2[0] = 5, d.fill_percent2[1] = 20;
    d.outer_wall = FEAT_WALL_OUTER;
    d.inner_wall = FEAT_WALL_INNER;
    d.fill_method = 2;
    d.mindepth = static_cast<s16>(mindepth);
    d.maxdepth = static_cast<s16>(maxdepth);
    d.min_m_alloc_level = 14;
    d.flags1 = flags1;
    d.flags2 = flags2;
    d.size_x = d.size_y = -1;
    return d;
}

// The position in this list is the index that generate() takes as its dungeon, so the entries, the
// names below and the LF_ constants must keep the same order.
void install_dungeons(level_fixture& fx) {
    fx.dungeons = {
        make_dungeon(0, 0, FEAT_GRASS, FEAT_TREES, 0, 0),
        make_dungeon(1, 50, FEAT_FLOOR, FEAT_WALL_EXTRA, 0, 0),
        make_dungeon(1, 20, FEAT_GRASS, FEAT_TREES, DF1_FLAT, 0),
        make_dungeon(1, 30, FEAT_FLOOR, FEAT_WALL_EXTRA, DF1_SMALLEST | DF1_DOUBLE, 0),
        make_dungeon(5, 10, FEAT_FLOOR, FEAT_WALL_EXTRA, DF1_NO_UP, DF2_NO_SHAFT),
        make_dungeon(1, 40, FEAT_FLOOR, FEAT_WALL_EXTRA, DF1_WATER_RIVER, 0),
        make_dungeon(1, 98, FEAT_FLOOR, FEAT_WALL_EXTRA, DF1_WATER_RIVERS, 0),
        make_dungeon(1, 60, FEAT_FLOOR, FEAT_WALL_EXTRA,
                     DF1_CIRCULAR_ROOMS | DF1_LAVA_RIVER | DF1_SAND_VEIN | DF1_NO_DOORS, 0),
        make_dungeon(1, 60, FEAT_FLOOR, FEAT_WALL_EXTRA, DF1_SMALLEST | DF1_DOUBLE | DF1_WATER_RIVER, 0),
        make_dungeon(1, 40, FEAT_FLOOR, FEAT_WALL_EXTRA, 0, 0),
        make_dungeon(1, 40, FEAT_FLOOR, FEAT_WALL_EXTRA, DF1_EVOLVE, 0),
        make_dungeon(60, 98, FEAT_FLOOR, FEAT_WALL_EXTRA, DF1_CAVERN, 0),
    };
    // Switches these dungeons from the default "rooms" builder to "dungeon". It runs before the
    // maze and life names are written, so that those stand.
    for (int i = LF_FIRST_CLASSIC; i < LF_DUNGEON_COUNT; i++)
        std::strcpy(fx.dungeons[i].generator, "dungeon");
    std::strcpy(fx.dungeons[LF_MAZE].generator, "maze");
    std::strcpy(fx.dungeons[LF_LIFE].generator, "life");
    fx.dungeons[LF_RIVERS].fill_method = 3;
    fx.dungeons[LF_SIZED].size_x = 2;
    fx.dungeons[LF_SIZED].size_y = 1;
    fx.dungeons[LF_FLAT].floor2 = FEAT_DIRT;
    // Offset 0 holds an empty string, so no dungeon's name starts there. The names follow with
    // their zero bytes: "Surface" at 1 takes 8 bytes, which puts "Classic" at 9.
    fx.names.assign(1, '\0');
    const char* names[LF_DUNGEON_COUNT] = {"Surface", "Classic", "Forest", "Double", "Sized", "Rivers",
                                           "Dungeon", "Round",   "Tiny",   "Maze",   "Life",  "Cavern"};
    for (int i = 0; i < LF_DUNGEON_COUNT; i++) {
        fx.dungeons[i].name = static_cast<u32>(fx.names.size());
        fx.names.insert(fx.names.end(), names[i], names[i] + std::strlen(names[i]) + 1);
    }
    // The globals are pointed at the vectors only after the last insertion, because growing a
    // vector may move its storage.
    d_info = fx.dungeons.data();
    d_name = fx.names.data();
    max_d_idx = LF_DUNGEON_COUNT;
}

void install_traps_and_kinds(level_fixture& fx) {
    // Slots that trap() does not fill keep a probability of zero. The last slot, 39, is filled, so
    // the end of the table is covered as well.
    fx.traps.assign(40, trap_type{});
    auto trap = [&](int t, int prob, int minlevel, u32 flags) {
        fx.traps[t].probability = static_cast<s16>(prob);
        fx.traps[t].minlevel = static_cast<byte>(minlevel);
        fx.traps[t].flags = flags;
    };
    trap(1, 60, 1, 0x4);
    trap(2, 50, 1, 0x2);
    trap(3, 50, 1, 0x1);
    trap(4, 30, 5, 0x6);
    trap(39, 40, 1, 0x4);
    tr_info = fx.traps.data();
    // Traps have no name text of their own here: tr_name shares the dungeon name block, so
    // install_dungeons() has to run first.
    tr_name = fx.names.data();
    max_t_idx = static_cast<u16>(fx.traps.size());

    fx.kinds.assign(5, object_kind{});
    auto kind = [&](int k, int tval, int sval, int level, u32 flags4) {
        fx.kinds[k].tval = static_cast<byte>(tval);
        fx.kinds[k].sval = static_cast<byte>(sval);
        fx.kinds[k].level = static_cast<byte>(level);
        fx.kinds[k].flags4 = flags4;
    };
    // Three potion kinds carry TR4_FOUNTAIN, at levels 1, 10 and 50, and kind 4 does not, so a
    // choice of fountain contents depends on both depth and flag.
    kind(1, TV_POTION, 3, 1, TR4_FOUNTAIN);
    kind(2, TV_POTION2, 4, 10, TR4_FOUNTAIN);
    kind(3, TV_POTION, 7, 50, TR4_FOUNTAIN);
    kind(4, 80, 1, 1, 0);
    k_info = fx.kinds.data();
    max_k_idx = static_cast<u16>(fx.kinds.size());
}

// Two lesser and one greater vault, small enough for any full-size level.
void install_vaults(level_fixture& fx) {
    // The literals of a plan join into one string without row breaks, so its length must be height
    // times width: 5 x 9 = 45 characters for the first. An edit to a row has to keep that product.
    struct {
        int type, rating, height, width;
        const char* plan;
    } plans[] = {
        {7, 5, 5, 9,
         "#########"
         "#..&.^..#"
         "#.*+.+,.#"
         "#..9..8.#"
         "#########"},
        {7, 8, 3, 11,
         "%%%%%%%%%%%"
         "%1.p.a.b.1%"
         "%%%%%%%%%%%"},
        {8, 20, 7, 13,
         "XXXXXXXXXXXXX"
         "X...........X"
         "X.#########.X"
         "X.#8.@.A.9#.X"
         "X.####+####.X"
         "X.....*.....X"
         "XXXXXXXXXXXXX"},
    };
    // Text offset 0 and vault 0 are blank entries. The plans follow, each with a zero byte: the
    // first at offset 1, the second at 1 + 46 = 47, the third at 47 + 34 = 81.
    fx.vault_text.assign(1, '\0');
    fx.vaults.assign(1, vault_type{});
    for (const auto& p : plans) {
        vault_type v{};
        v.type = static_cast<byte>(p.type);
        v.rating = static_cast<byte>(p.rating);
        v.height = static_cast<byte>(p.height);
        v.width = static_cast<byte>(p.width);
        v.text = static_cast<u32>(fx.vault_text.size());
        fx.vault_text += p.plan;
        fx.vault_text += '\0';
        fx.vaults.push_back(v);
    }
    // Taken after the loop, since appending to the text or the vault list can move the storage.
    v_info = fx.vaults.data();
    v_text = fx.vault_text.data();
    max_v_idx = static_cast<u16>(fx.vaults.size());
}

// A 3 x 3 overworld of grass with the player on the middle cell.
void install_overworld(level_fixture& fx) {
    fx.wild_features.assign(2, wilderness_type_info{});
    // Terrain type 1, the one the cells below use, has grass in its first 14 height slots and
    // trees in the rest. Type 0 stays blank.
    for (int h = 0; h < WILDERNESS_TERRAIN_HEIGHTS; h++)
        fx.wild_features[1].terrain[h] = static_cast<byte>(h < 14 ? FEAT_GRASS : FEAT_TREES);
    fx.wild_features[1].feat = FEAT_GRASS;
    wf_info = fx.wild_features.data();
    max_wf_idx = 2;
    fx.wild_cells.assign(9, wilderness_map{});
    fx.wild_rows.clear();
    for (int i = 0; i < 9; i++) {
        fx.wild_cells[i].feat = 1;
        // Gives each cell a fixed seed of its own, from 500 for cell 0 to 748 for cell 8; the
        // player's middle cell is number 4, with 624.
        fx.wild_cells[i].seed = 500u + 31u * i;
    }
    // The rows point into wild_cells, so that vector must not be resized once they are made.
    for (int y = 0; y < 3; y++)
        fx.wild_rows.push_back(&fx.wild_cells[y * 3]);
    wild_map = fx.wild_rows.data();
    max_wild_x = max_wild_y = 3;
    player->wilderness_x = player->wilderness_y = 1;
}

void install_lists(level_fixture& fx) {
    max_m_idx = 256;
    max_o_idx = 256;
    fx.monsters.assign(max_m_idx, monster_type{});
    fx.monsters_spare.assign(max_m_idx, monster_type{});
    fx.objects.assign(max_o_idx, object_type{});
    m_list = fx.monsters.data();
    m_list_spare = fx.monsters_spare.data();
    o_list = fx.objects.data();
    // Both tops start at 1 with no live monsters, so slot 0 lies below them from the outset.
    m_max = o_max = 1;
    m_cnt = 0;
    depth_table.assign(LF_DUNGEON_COUNT, 0);
    max_dlv = depth_table.data();
    // Indexed by depth first and dungeon second. The row pointers are collected once the rows have
    // their final size, because special_lvl needs a plain array of pointers.
    special_rows.assign(MAX_DUNGEON_DEPTH, std::vector<byte>(LF_DUNGEON_COUNT, 0));
    special_row_ptrs.clear();
    for (auto& row : special_rows)
        special_row_ptrs.push_back(row.data());
    special_lvl = special_row_ptrs.data();
    for (auto& f : fates)
        f = fate_type{};
}

} // namespace

// Saving comes first, before the helpers repoint globals at the fixture's own vectors. The info
// arrays and the monster and object lists are not among the things saved here; a
// level_world_keeper holds those.
level_fixture::level_fixture() : cave(206) {
    saved.player_copy = *player;
    for (int i = 0; i < 12; i++)
        saved.options[i] = *option_vars[i];
    saved.rand_quick = Rand_quick;
    saved.dir_dngn = OSTVALE_DIR_DNGN;
    saved.max_dlv_ptr = max_dlv;
    saved.special_ptr = special_lvl;
    saved.turn_value = turn;
    // Remembers the head of the generator list, which tells the destructor where the fixture's own
    // entries end.
    saved_generators = level_generators;

    set_feature_flags(cave);
    install_dungeons(*this);
    install_traps_and_kinds(*this);
    install_vaults(*this);
    install_overworld(*this);
    install_lists(*this);
    clear_hook_lists();
    // The earlier pointer is kept in saved rather than released. The copy made here belongs to the
    // fixture, which releases it in the destructor, as it does the edit directory's.
    OSTVALE_DIR_DNGN = string_dup(dungeon_dir.path.c_str());
    edit_dir.write("w_info.txt", "# The fixture's overworld is set up in code.\n");
    saved_edit_dir = OSTVALE_DIR_EDIT;
    OSTVALE_DIR_EDIT = string_dup(edit_dir.path.c_str());
    // Switches off the twelve options first, so a developer default cannot leak into a level, then
    // turns on the three that the fixture wants.
    for (byte* v : option_vars)
        *v = FALSE;
    dungeon_stair = TRUE;
    dungeon_align = TRUE;
    empty_levels = TRUE;
    Rand_quick = FALSE;
    // A fresh process starts with an all-zero state, which draws nothing but zeros.
    rand_state_table.index = 0;
    rand_seed_state(1);
    player->py = player->px = 0;
    player->lev = 10;
    player->inside_arena = player->inside_quest = 0;
    player->wild_mode = player->old_wild_mode = 0;
    player->precognition = 0;
    player->astral = 0;
    player->birth_preserve = 1;
    turn = 10000;
    old_turn = 0;
    old_dun_level = 0;
    seed_dungeon = 0;
    wizard = FALSE;
    // The names registered here must match the generator strings written by make_dungeon() and
    // install_dungeons(), as that is how a dungeon names its builder.
    add_generator("rooms", level_fixture_rooms_builder);
    add_generator("dungeon", level_build_dungeon);
    add_generator("maze", level_build_maze);
    add_generator("life", level_build_life);
}

level_fixture::~level_fixture() {
    // Takes entries off the head until the remembered one is reached, so generators registered
    // earlier stay. This also removes any that a test added. The next pointer is read before the
    // node is released.
    while (level_generators && level_generators != saved_generators) {
        level_generator_type* g = level_generators;
        level_generators = g->next;
        string_release(g->name);
        mem_release_array(g, 1);
    }
    clear_hook_lists();
    string_release(OSTVALE_DIR_DNGN);
    OSTVALE_DIR_DNGN = saved.dir_dngn;
    string_release(OSTVALE_DIR_EDIT);
    OSTVALE_DIR_EDIT = saved_edit_dir;
    *player = saved.player_copy;
    for (int i = 0; i < 12; i++)
        *option_vars[i] = saved.options[i];
    Rand_quick = saved.rand_quick;
    max_dlv = saved.max_dlv_ptr;
    special_lvl = saved.special_ptr;
    turn = saved.turn_value;
    level_ready = false;
}

namespace {

// Filled by position from the braced list in the keeper's constructor, so the two orders must
// agree. Swapping neighbours of one type, such as wx and wy, would still compile.
struct kept_arrays {
    feature_type* f;
    u16 max_f;
    dungeon_info_type* d;
    char* d_names;
    u16 max_d;
    trap_type* t;
    char* t_names;
    u16 max_t;
    object_kind* k;
    u16 max_k;
    vault_type* v;
    char* v_texts;
    u16 max_v;
    monster_type *m, *m_spare;
    u16 max_m;
    object_type* o;
    u16 max_o;
    s16 m_top, o_top, m_live;
    wilderness_type_info* wf;
    u16 max_wf;
    wilderness_map** wmap;
    u16 wx, wy;
};
kept_arrays kept;

} // namespace

// To bring back the world from before a level_fixture, the keeper must be made before the fixture
// and destroyed after it. It has a single slot, so keepers cannot be nested.
level_world_keeper::level_world_keeper() {
    kept = kept_arrays{f_info,       max_f_idx,  d_info,    d_name,     max_d_idx, tr_info,   tr_name,
                       max_t_idx,    k_info,     max_k_idx, v_info,     v_text,    max_v_idx, m_list,
                       m_list_spare, max_m_idx,  o_list,    max_o_idx,  m_max,     o_max,     m_cnt,
                       wf_info,      max_wf_idx, wild_map,  max_wild_x, max_wild_y};
}

// Puts back pointers, limits and counters only. The contents of the arrays were not copied, so
// changes written into them remain.
level_world_keeper::~level_world_keeper() {
    f_info = kept.f;
    max_f_idx = kept.max_f;
    d_info = kept.d;
    d_name = kept.d_names;
    max_d_idx = kept.max_d;
    tr_info = kept.t;
    tr_name = kept.t_names;
    max_t_idx = kept.max_t;
    k_info = kept.k;
    max_k_idx = kept.max_k;
    v_info = kept.v;
    v_text = kept.v_texts;
    max_v_idx = kept.max_v;
    m_list = kept.m;
    m_list_spare = kept.m_spare;
    max_m_idx = kept.max_m;
    o_list = kept.o;
    max_o_idx = kept.max_o;
    m_max = kept.m_top;
    o_max = kept.o_top;
    m_cnt = kept.m_live;
    wf_info = kept.wf;
    max_wf_idx = kept.max_wf;
    wild_map = kept.wmap;
    max_wild_x = kept.wx;
    max_wild_y = kept.wy;
}

void level_fixture::add_generator(const char* name, level_builder_fn builder) {
    add_level_generator(name, builder, true, true, true, true);
}

// Dungeon and depth are set before the build, which works from these globals. Reseeding on each
// call means that levels generated earlier in the test do not shift the random stream.
void level_fixture::generate(int dungeon, int depth, unsigned seed) {
    current_dungeon_idx = static_cast<s16>(dungeon);
    dun_level = static_cast<s16>(depth);
    // Seeding mixes from the current index, so the index is fixed first for a repeatable stream.
    rand_state_table.index = 0;
    rand_seed_state(seed);
    generate_level();
}

// One rectangular room with its outer wall, unless it would touch another room.
static bool fixture_room(int h, int w) {
    // Keeps the range of both draws below positive; a level too small for the room just gets none.
    if (cur_hgt - h - 4 <= 0 || cur_wid - w - 4 <= 0) return false;
    // Two separate declarators, so y1 is always drawn before x1. For a height of 66 and h = 8 the
    // range is 54: y1 runs from 2 to 55 and y2 reaches 62 at most, leaving the margin scanned
    // below inside the level.
    int y1 = 2 + rand_div_int(cur_hgt - h - 4), x1 = 2 + rand_div_int(cur_wid - w - 4);
    int y2 = y1 + h - 1, x2 = x1 + w - 1;
    for (int y = y1 - 1; y <= y2 + 1; y++)
        for (int x = x1 - 1; x <= x2 + 1; x++)
            if (cave_grid[y][x].info & CAVE_ROOM) return false;
    // Drawn only once the place is accepted, so a refused attempt uses up just the two position
    // draws.
    bool lit = rand_div_int(2) == 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            // The size includes the wall ring: a 4 x 5 room has 2 x 3 grids of floor.
            if (y == y1 || y == y2 || x == x1 || x == x2)
                cave_set_feat(y, x, feat_wall_outer);
            else
                place_floor(y, x);
            // The wall grids are marked as room too. With the one-grid margin of the scan above,
            // that keeps the walls of two rooms from touching.
            cave_info_add(y, x, static_cast<u16>(CAVE_ROOM | (lit ? CAVE_GLOW : 0)));
        }
    // Halves are rounded down: rows 10 to 17 give a centre at 13.
    room_plan_add(room_plan->centres, &room_plan->centre_count, ROOM_PLAN_CENTRES, (y1 + y2) / 2,
                  (x1 + x2) / 2);
    return true;
}

bool level_fixture_rooms_builder(const char*) {
    // The count grows with the area: a 66 x 198 level adds 13068 / 2000 = 6 to the 3 to 6 drawn,
    // so 9 to 12 rooms are wanted. At most four attempts per wanted room are made, so a crowded
    // level may end up with fewer.
    int want = 3 + rand_div_int(4) + cur_hgt * cur_wid / 2000;
    // Rooms are 4 to 8 grids high and 5 to 16 wide, walls included.
    for (int i = 0; i < want * 4 && room_plan->centre_count < want; i++)
        fixture_room(4 + rand_div_int(5), 5 + rand_div_int(12));
    // Joins each room to the one recorded before it, so the rooms form a chain: five centres give
    // four tunnels, and none or one gives no tunnel.
    for (int i = 1; i < room_plan->centre_count; i++) {
        const plan_grid& a = room_plan->centres[i - 1];
        const plan_grid& b = room_plan->centres[i];
        dig_tunnel(a.y, a.x, b.y, b.x, false);
    }
    // Doors wait until the last tunnel is dug and go to the junctions the plan holds by then.
    // Moving a step in this function also shifts the random draws after it, and so the level that
    // a seed gives.
    for (int i = 0; i < room_plan->junction_count; i++)
        place_junction_doors(room_plan->junctions[i].y, room_plan->junctions[i].x);
    if (!(level_flags1 & DF1_NO_STREAMERS)) {
        draw_vein(FEAT_MAGMA, 20);
        draw_vein(FEAT_QUARTZ, 40);
    }
    if (level_flags1 & DF1_WATER_RIVER) {
        add_river(FEAT_DEEP_WATER, FEAT_SHAL_WATER);
        draw_stream(FEAT_SHAL_WATER, false);
        draw_stream(FEAT_DEEP_WATER, true);
    }
    // The builder's result is whether the player could be placed, so a level with no spot for him
    // counts as a failed build.
    return new_player_spot(get_branch());
}

// Single features are matched in the switch and ranges after it, so a feature named in a case
// keeps its own character even if it lies within a range. The final '?' makes a feature without a
// character stand out in a picture.
static char feature_char(int f) {
    switch (f) {
    case FEAT_FLOOR:
        return '.';
    case FEAT_LESS:
    case FEAT_SHAFT_UP:
    case FEAT_WAY_LESS:
        return '<';
    case FEAT_MORE:
    case FEAT_SHAFT_DOWN:
    case FEAT_WAY_MORE:
        return '>';
    case FEAT_OPEN:
    case FEAT_BROKEN:
        return '\'';
    case FEAT_SECRET:
        return 's';
    case FEAT_RUBBLE:
        return ':';
    case FEAT_MAGMA:
    case FEAT_MAGMA_H:
    case FEAT_MAGMA_K:
        return 'm';
    case FEAT_QUARTZ:
    case FEAT_QUARTZ_H:
    case FEAT_QUARTZ_K:
        return 'q';
    case FEAT_SHAL_WATER:
        return '~';
    case FEAT_DEEP_WATER:
        return 'W';
    case FEAT_GRASS:
        return '"';
    case FEAT_DIRT:
        return ',';
    case FEAT_TREES:
        return 'T';
    case FEAT_BETWEEN:
        return 'g';
    case FEAT_FOUNTAIN:
    case FEAT_EMPTY_FOUNTAIN:
        return '{';
    default:
        break;
    }
    if (f >= FEAT_DOOR_HEAD && f <= FEAT_DOOR_TAIL) return '+';
    if (f >= FEAT_PERM_EXTRA && f <= FEAT_PERM_SOLID) return '%';
    if (f >= FEAT_WALL_EXTRA && f <= FEAT_WALL_SOLID) return '#';
    if (f >= FEAT_ALTAR_HEAD && f <= FEAT_ALTAR_TAIL) return '_';
    return '?';
}

std::string level_picture() {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            const cave_type& c = cave_grid[y][x];
            // The player hides a trap, and a trap hides the feature under it, so one grid is
            // always one character. The last row ends in a line break too, which makes the text
            // cur_hgt * (cur_wid + 1) characters long.
            if (y == player->py && x == player->px)
                out += '@';
            else if (c.t_idx)
                out += '^';
            else
                out += feature_char(c.feat);
        }
        out += '\n';
    }
    return out;
}
