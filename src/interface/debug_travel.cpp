// The debug commands that move the character to another level, dungeon type or town.
#include <algorithm>
#include <cstdlib>

#include "cave/level_state.h"
#include "cave/wilderness.h"
#include "foundation/command_reader.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "gamedata/cave_info.h"
#include "gamedata/options.h"
#include "gamedata/store_info.h"
#include "game/game_state.h"
#include "interface/commands.h"
#include "interface/debug_commands.h"
#include "interface/game_end.h"
#include "player/player_type.h"

static void wiz_autosave() {
    if (!autosave_l) return;
    msg_print("Autosaving the game...");
    autosave_running = TRUE;
    do_cmd_save_game();
    autosave_running = FALSE;
}

// Arenas and quests are left behind, and the level ends.
static void wiz_leave_level() {
    player->inside_arena = 0;
    leaving_quest = player->inside_quest;
    player->inside_quest = 0;
    player->leaving = TRUE;
}

static int wiz_max_depth() {
    if (current_dungeon_idx < 0 || current_dungeon_idx >= max_d_idx) return 0;
    return d_info[current_dungeon_idx].maxdepth;
}

void wiz_jump() {
    int depth = command_count;
    if (depth <= 0) {
        char prompt[40], buffer[11];
        format_into(prompt, sizeof prompt, "Jump to level (0-%d): ", wiz_max_depth());
        format_into(buffer, sizeof buffer, "%d", int(dun_level));
        if (!get_string(prompt, buffer, 10)) return;
        long typed = 0;
        if (!wiz_parse_number(buffer, &typed)) {
            msg_printf("'%s' is not a level number.", buffer);
            return;
        }
        depth = int(std::clamp(typed, -1L, 32767L));
    }
    depth = std::clamp(depth, 0, wiz_max_depth());
    msg_printf("You jump to dungeon level %d.", depth);
    wiz_autosave();
    dun_level = s16(depth);
    wiz_leave_level();
}

void wiz_enter_dungeon(int d) {
    if (d < 0 || d >= max_d_idx) return;
    current_dungeon_idx = s16(d);
    dun_level = d_info[d].mindepth;
    msg_printf("You go into %s", d_text + d_info[d].text);
    player->leaving = TRUE;
}

// The first cell, column by column and row by row within a column, whose feature is the town's entrance.
static bool wiz_town_entrance(int town, int* y, int* x) {
    if (!wild_map) return false;
    for (int cx = 0; cx < max_wild_x; cx++)
        for (int cy = 0; cy < max_wild_y; cy++) {
            const s32 feat = wild_map[cy][cx].feat;
            if (feat < 0 || feat >= max_wf_idx || wf_info[feat].entrance != town) continue;
            *y = cy;
            *x = cx;
            return true;
        }
    return false;
}

void wiz_teleport_to_town(int town) {
    wiz_autosave();
    // Like a recall: a surface reached from below is not a climb out, which would put the player at
    // the dungeon's entrance instead of the town.
    if (dun_level > 0) left_by_recall = TRUE;
    dun_level = 0;
    player->town_num = s16(town);
    int y = 0, x = 0;
    if (wiz_town_entrance(town, &y, &x)) {
        player->wilderness_y = y;
        player->wilderness_x = x;
    } else {
        msg_printf("Town %d has no entrance on the wilderness map.", town);
    }
    wiz_leave_level();
}
