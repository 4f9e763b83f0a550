// The map-file test bench.
#include "map_support.h"

#include <cstring>

#include "cave/level_state.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/map_limits.h"
#include "gamedata/monster_info.h"
#include "gamedata/object_info.h"
#include "player/player_type.h"

// Prepares the globals the map reader works on, runs it on text or a file, and offers checks on
// the result. The quest and town globals borrow vectors owned by the bench, and the destructor
// clears them instead of restoring earlier values, so benches must not overlap.
map_bench::map_bench() : old_edit_dir(OSTVALE_DIR_EDIT) {
    OSTVALE_DIR_EDIT = edit.path.data();
    player_record_wipe();
    map_mode = MAP_MODE_PLAYER;
    map_measure_width = false;
    map_limits_allowed = false;
    dun_level = 0;
    level_flags1 = level_flags2 = 0;
    leaving_quest = 0;
    max_r_idx = 10;
    max_k_idx = 10;
    max_a_idx = 0;
    std::strcpy(quests[2].name, "The Old Mill");
    quests[2].status = 1;
    quests[3].status = 2;
    quest_aux = quests.data();
    // Matches the four quest records, so indexes 0 to 3 are valid.
    max_q_idx = 4;
    towns[3].destroyed = 1;
    town_info = towns.data();
    max_towns = 4;
}

map_bench::~map_bench() {
    // Must happen before the members go, since the global points into edit.path.
    OSTVALE_DIR_EDIT = old_edit_dir;
    quest_aux = nullptr;
    max_q_idx = 0;
    town_info = nullptr;
    max_towns = 0;
    max_r_idx = max_k_idx = 0;
    map_mode = 0;
}

int map_bench::run(const std::string& text, int y0, int x0, int xmax, bool reset) {
    y = y0;
    x = x0;
    return process_map_file(text.c_str(), "test map", &y, &x, MAX_HGT, xmax, reset);
}

int map_bench::run_file(const char* name, int y0, int x0) {
    y = y0;
    x = x0;
    // With null text the reader takes its lines from the named file.
    return process_map_file(nullptr, name, &y, &x, MAX_HGT, MAX_WID, true);
}

std::string map_bench::feats(int row, int x0, int n) const {
    std::string out;
    for (int i = 0; i < n; i++) {
        if (i) out += ' ';
        out += std::to_string(cave_grid[row][x0 + i].feat);
    }
    return out;
}

// Only a whole message counts as a match, not a part of one.
bool map_bench::said(const std::string& text) const {
    for (const auto& t : messages.texts)
        if (t == text) return true;
    return false;
}
