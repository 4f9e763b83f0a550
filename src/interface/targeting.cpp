// The player's target and the two direction prompts every aimed or directed command goes through.
#include "interface/targeting.h"

#include <algorithm>
#include <cstdlib>

#include "cave/cave_grid.h"
#include "cave/map_draw.h"
#include "cave/straight_path.h"
#include "foundation/command_reader.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "gamedata/monster_info.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/random.h"
#include "foundation/repeat_buffer.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "interface/look.h"
#include "interface/map_panel.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_list.h"
#include "monsters/monster_sides.h"
#include "player/player_type.h"

// Keeps the current target and turns keys into directions for commands. A positive target_who is
// an index into m_list, zero is no target, and a negative value makes target_okay accept
// target_row and target_col as they stand. For a monster those two are copies that target_okay
// refreshes, so it has to run before they are used. Both prompts try the repeat buffer, then
// command_dir, then the keyboard, and a newly chosen direction ends in finish_direction. The
// look_grid arrays are the candidate squares that pick_grid_in_direction searches.
s16 target_who = 0;
s16 target_row, target_col;

// Entries 0 to look_grid_count - 1 are in use; the same index in both arrays makes one square.
s16 look_grid_count;
byte look_grid_y[LOOK_GRIDS_MAX];
byte look_grid_x[LOOK_GRIDS_MAX];

namespace {

// Callers test for null instead of checking the index: zero, an index out of range and a slot
// without a race all give it.
const monster_type* listed_monster(int m_idx) {
    if (!m_list || m_idx <= 0 || m_idx >= max_m_idx || !m_list[m_idx].r_idx) return nullptr;
    return &m_list[m_idx];
}

// A race held by the monster itself wins over the table entry for its r_idx and ego.
const monster_race* race_of(const monster_type* m) {
    return m->own_race ? m->own_race : race_info_idx(m->r_idx, m->ego);
}

// 2 × the longer side + the shorter: the ordering of grids by distance from the player.
int look_distance(int y, int x) {
    // With dy 3 and dx 4 this gives 2 * 4 + 3 = 11.
    int dy = std::abs(y - player->py), dx = std::abs(x - player->px);
    return 2 * std::max(dy, dx) + std::min(dy, dx);
}

bool is_target_key(char key) {
    return key == '5' || key == '.' || key == '0' || key == 't' || key == 'T';
}

// Both prompts: confusion, then the command's direction and the repeat buffer.
bool finish_direction(int* dp, int dir, bool always_confused) {
    // Stored before confusion is applied, so command_dir keeps the direction that was asked for
    // while the caller and the repeat buffer get the one actually taken.
    command_dir = static_cast<s16>(dir);
    // Aiming is randomised whenever the player is confused, a repeatable direction in 75 cases of
    // 100. The draw can hit the intended direction, and then no message appears.
    if (player->confused > 0 && (always_confused || rand_div_int(100) < 75)) {
        dir = ddd[rand_div_int(8)];
        if (dir != command_dir) msg_print("You are confused.");
    }
    *dp = dir;
    // A repeated direction returns from the prompts before this function, so confusion is not
    // rolled again for it.
    repeat_push(dir);
    return true;
}

} // namespace

const char* monster_health_word(int m_idx) {
    const monster_type* m = listed_monster(m_idx);
    if (!m) return "unhurt";
    const monster_race* r = race_of(m);
    bool living = !(r->flags3 & (RF3_UNDEAD | RF3_DEMON | RF3_NONLIVING)) && !race_symbol_in(*r, "Egv");
    if (m->hp >= m->maxhp) return living ? "unhurt" : "undamaged";
    // Worked in 64 bits so that 100 * hp cannot overflow, and rounded down: 599 of 1000 gives 59,
    // which is "wounded" and not "somewhat wounded". Negative hit points fall through to the last
    // word.
    int percent = m->maxhp > 0 ? int(s64(100) * m->hp / m->maxhp) : 0;
    if (percent >= 60) return living ? "somewhat wounded" : "somewhat damaged";
    if (percent >= 25) return living ? "wounded" : "damaged";
    if (percent >= 10) return living ? "badly wounded" : "badly damaged";
    return living ? "almost dead" : "almost destroyed";
}

bool target_able(int m_idx) {
    const monster_type* m = listed_monster(m_idx);
    if (!m || !m->ml || player->image) return false;
    if (!projectable(player->py, player->px, m->fy, m->fx)) return false;
    // Only a positive answer rules the monster out; zero and below can still be targeted.
    if (is_friend(m) > 0) return false;
    return !(race_of(m)->flags7 & RF7_NO_TARGET);
}

// Not a pure test: for a monster it also moves target_row and target_col to where the monster
// stands now. On failure both keep their old values.
bool target_okay() {
    if (target_who < 0) return true;
    if (target_who > 0 && target_able(target_who)) {
        target_row = m_list[target_who].fy;
        target_col = m_list[target_who].fx;
        return true;
    }
    return false;
}

// The arrays come as x first, then y. Equal distances answer true.
bool compare_grid_distance(void* u, void* v, int a, int b) {
    const byte* x = static_cast<const byte*>(u);
    const byte* y = static_cast<const byte*>(v);
    return look_distance(y[a], x[a]) <= look_distance(y[b], x[b]);
}

// Swaps both arrays together, since swapping one alone would pair an x with another square's y.
void swap_grid_pair(void* u, void* v, int a, int b) {
    byte* x = static_cast<byte*>(u);
    byte* y = static_cast<byte*>(v);
    std::swap(x[a], x[b]);
    std::swap(y[a], y[b]);
}

// Returns the index of the nearest listed square on the side that dy and dx point to, or -1 when
// none qualifies. A diagonal accepts the whole quadrant.
s16 pick_grid_in_direction(int y1, int x1, int dy, int dx) {
    s16 best = -1;
    int best_distance = 9999;
    for (int i = 0; i < look_grid_count; i++) {
        int x_diff = look_grid_x[i] - x1, y_diff = look_grid_y[i] - y1;
        if (dx && x_diff * dx <= 0) continue;
        if (dy && y_diff * dy <= 0) continue;
        int x_dist = std::abs(x_diff), y_dist = std::abs(y_diff);
        // A straight direction takes only the squares within 45 degrees of it. Going right from
        // (10, 10), a square 3 across and 2 down stays with distance 8, while one 3 across and 4
        // down is dropped.
        if (dy && !dx && y_dist < x_dist) continue;
        if (dx && !dy && x_dist < y_dist) continue;
        int d = 2 * std::max(x_dist, y_dist) + std::min(x_dist, y_dist);
        // Strictly less, so the earlier entry wins a tie.
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<s16>(i);
        }
    }
    return best;
}

bool get_aim_dir(int* dp) {
    int repeated = 0;
    // A repeated 5 counts only while the target still holds; otherwise the normal choice below
    // runs.
    if (repeat_pull(&repeated) && (repeated != 5 || target_okay())) {
        *dp = repeated;
        return true;
    }
    *dp = 0;
    int dir = command_dir;
    // Replaces even a direction already in command_dir.
    if (use_old_target && target_okay()) dir = 5;
    while (!dir) {
        const char* prompt = target_okay()
                                 ? "Direction ('5' for target, '*' to re-target, Escape to cancel)? "
                                 : "Direction ('*' to choose a target, Escape to cancel)? ";
        char key = 0;
        if (!prompt_for_key(prompt, &key)) break;
        if (is_target_key(key))
            dir = 5;
        else if (key == '*')
            dir = target_set_interactive(TARGET_MONSTERS_ONLY) ? 5 : 0;
        else
            dir = get_keymap_dir(key);
        // Covers every way to reach 5, including a targeting session that left no usable target:
        // the bell rings and the prompt returns.
        if (dir == 5 && !target_okay()) dir = 0;
        if (!dir) ring_error_bell();
    }
    if (!dir) return false;
    return finish_direction(dp, dir, true);
}

bool get_rep_dir(int* dp) {
    int repeated = 0;
    if (repeat_pull(&repeated)) {
        *dp = repeated;
        return true;
    }
    *dp = 0;
    int dir = command_dir;
    while (!dir) {
        char key = 0;
        if (!prompt_for_key("Direction (Escape to cancel)? ", &key)) break;
        dir = get_keymap_dir(key);
        if (!dir) ring_error_bell();
    }
    // Direction 5 ends the loop but is refused here just like Escape, with nothing pushed to the
    // repeat buffer.
    if (dir == 5 || !dir) return false;
    return finish_direction(dp, dir, false);
}

// Starts at the player and moves a cursor by direction keys. Space accepts and Escape gives false,
// but x and y are written in both cases, so the caller must check the result.
bool tgt_pt(int* x, int* y) {
    int cy = player->py, cx = player->px;
    int width, height;
    get_panel_size(&width, &height);
    int cursor = 0;
    // The cursor's visibility is saved here and put back after the loop, which both exits reach.
    Term_query_cursor(&cursor);
    Term_set_cursor(1);
    msg_print("Select a point and press space.");
    bool chosen = false;
    for (;;) {
        move_cursor_to_grid(cy, cx);
        char key = inkey();
        if (key == '\033') break;
        if (key == ' ') {
            chosen = true;
            break;
        }
        int d = get_keymap_dir(key);
        if (!d) continue;
        cx += ddx[d];
        cy += ddy[d];
        // The point stays on the shown panel, off its first row and column and off the level's edge.
        if (cx >= cur_wid - 1 || cx >= panel_col_min + width) cx--;
        // Each test takes back one square per key, which is enough for moves of a single step.
        if (cx <= 0 || cx <= panel_col_min) cx++;
        if (cy >= cur_hgt - 1 || cy >= panel_row_min + height) cy--;
        if (cy <= 0 || cy <= panel_row_min) cy++;
    }
    Term_set_cursor(cursor);
    Term_refresh();
    *x = cx;
    *y = cy;
    return chosen;
}
