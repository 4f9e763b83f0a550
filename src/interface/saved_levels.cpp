// The character's saved special levels, removed when the character is gone.
#include "interface/saved_levels.h"

#include <cstdio>
#include <cstring>

#include "cave/level_state.h"
#include "foundation/files.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/level_desc.h"
#include "interface/savefile_names.h"

bool saved_level_path(const char* save_name, char* path, size_t size) {
    if (std::strchr(save_name, '/') || std::strstr(save_name, "..")) return false;
    char file[1100];
    std::snprintf(file, sizeof file, "%s.%s", savefile_file_stem(), save_name);
    path_build(path, size, OSTVALE_DIR_SAVE ? OSTVALE_DIR_SAVE : "", file);
    return true;
}

void wipe_saved_levels() {
    // The save names depend on the current dungeon and depth: walk them all, then put both back.
    s16 old_dungeon = current_dungeon_idx, old_level = dun_level;
    for (int d = 0; d < max_d_idx; d++) {
        for (int l = d_info[d].mindepth; l <= d_info[d].maxdepth; l++) {
            current_dungeon_idx = (s16)d;
            dun_level = (s16)l;
            char save_name[1024] = "";
            if (!get_dungeon_save(save_name)) continue;
            char path[2048];
            if (saved_level_path(save_name, path, sizeof path)) file_delete(path);
        }
    }
    current_dungeon_idx = old_dungeon;
    dun_level = old_level;
}
