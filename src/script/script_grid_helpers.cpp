// Grids, targets, map files, rooms and scripted level generators for the scripts.
#include "script/script_grid_helpers.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cave/level_generators.h"
#include "cave/rooms.h"
#include "cave/view_plane.h"
#include "foundation/random.h"
#include "foundation/script_host.h"
#include "gamedata/map_file.h"
#include "interface/targeting.h"
#include "monsters/monster_alloc.h"
#include "monsters/monster_place.h"
#include "player/player_type.h"

namespace {

const char* const EMBEDDED_MAP_NAME = "embeded map script";

// Runs the map through the interpreter with the given mode and the measuring flag; the mode and the
// flag are put back afterwards, so the caller's own use of the interpreter is not disturbed.
void run_map(s32 is_text, const char* map, s32* y, s32* x, int mode) {
    int saved_mode = map_mode;
    bool saved_measure = map_measure_width;
    map_mode = mode;
    map_measure_width = true;
    int row = *y, col = *x;
    const char* text = is_text ? (map ? map : "") : nullptr;
    const char* name = is_text ? EMBEDDED_MAP_NAME : (map ? map : "");
    process_map_file(text, name, &row, &col, cur_hgt, cur_wid, true);
    *y = row;
    *x = col;
    map_measure_width = saved_measure;
    map_mode = saved_mode;
}

bool scripted_generator(const char* name) {
    s32 built = 0;
    if (!call_lua("level_generate", "(s)", "d", name, &built)) return false;
    return (built & 0xFF) != 0;
}

} // namespace

cave_type* cave(s32 y, s32 x) {
    if (!cave_grid || y < 0 || y >= MAX_HGT || x < 0 || x >= MAX_WID) return nullptr;
    return &cave_grid[y][x];
}

namespace {

// The grid of the array whose info word lies at place, or -1 for a record elsewhere.
std::ptrdiff_t grid_of_info(const char* place) {
    auto at = reinterpret_cast<std::uintptr_t>(place - offsetof(cave_type, info));
    auto first = reinterpret_cast<std::uintptr_t>(cave_grid[0]);
    std::uintptr_t i = (at - first) / sizeof(cave_type);
    if (at >= first && i < std::uintptr_t(MAX_HGT) * MAX_WID) return std::ptrdiff_t(i);
    return -1;
}

} // namespace

void cave_info_stored(char* place) {
    std::ptrdiff_t i = grid_of_info(place);
    if (i < 0) return;
    int y = int(i / MAX_WID), x = int(i % MAX_WID);
    // A script writes the whole word: its view marks replace the plane's, as they once replaced the word's.
    cave_set_info_shown(y, x, cave_grid[y][x].info);
}

u32 cave_info_as_read(const char* place) {
    u16 info;
    std::memcpy(&info, place, sizeof info);
    std::ptrdiff_t i = grid_of_info(place);
    if (i < 0) return info;
    return cave_info_shown(int(i / MAX_WID), int(i % MAX_WID));
}

void set_target(s32 y, s32 x) {
    target_who = -1;
    target_col = static_cast<s16>(x);
    target_row = static_cast<s16>(y);
}

void get_target(s32 dir, s32* y, s32* x) {
    if (dir < 0 || dir > 9) dir = 0;
    s32 ty = player->py + ddy[dir] * 100;
    s32 tx = player->px + ddx[dir] * 100;
    if (dir == 5 && target_okay()) {
        ty = target_row;
        tx = target_col;
    }
    *y = ty;
    *x = tx;
}

void get_map_size(s32 is_text, const char* map, s32* y, s32* x) {
    *y = 0;
    *x = 0;
    run_map(is_text, map, y, x, MAP_MODE_MEASURE);
}

void load_map(s32 is_text, const char* map, s32* y, s32* x) {
    choose_mon_num_filter();
    get_mon_num_prep();
    run_map(is_text, map, y, x, MAP_MODE_PLAYER);
}

bool alloc_room(s32 block_y, s32 block_x, s32 height, s32 width, s32* y1, s32* x1, s32* y2, s32* x2) {
    if (height < 1 || width < 1 || height > MAX_HGT || width > MAX_WID || !cave_grid) return false;
    int cx = 0, cy = 0;
    if (!alloc_room_space(width + 2, height + 2, false, block_y, block_x, &cx, &cy)) return false;
    *y1 = cy - height / 2;
    *x1 = cx - width / 2;
    *y2 = cy + height / 2;
    *x2 = cx + width / 2;
    for (s32 y = *y1 - 1; y <= *y2 + 1; y++) {
        for (s32 x = *x1 - 1; x <= *x2 + 1; x++) {
            if (!in_bounds(y, x)) continue;
            cave_set_feat(y, x, floor_mix[rand_div_int(100)]);
            cave_info_add(y, x, CAVE_ROOM | CAVE_GLOW);
        }
    }
    return true;
}

void add_scripted_generator(const char* name, bool stairs, bool monsters, bool objects, bool misc) {
    add_level_generator(name ? name : "", scripted_generator, stairs, monsters, objects, misc);
}
