// A level drawn as rows of text.
#include "support/map_picture.h"

#include "cave/features.h"
#include "cave/view.h"
#include "cave/view_plane.h"
#include "player/player_type.h"

namespace {
struct legend_entry {
    char c;
    int feat;
    bool glow;
};
const legend_entry legend[] = {
    {'#', FEAT_WALL_EXTRA, false}, {'%', FEAT_WALL_EXTRA, true}, {'.', FEAT_FLOOR, false},
    {',', FEAT_FLOOR, true},       {'+', FEAT_DOOR_HEAD, false}, {':', FEAT_RUBBLE, false},
    {'>', FEAT_MORE, false},       {'@', FEAT_FLOOR, false},     {'*', FEAT_FLOOR, true},
};
} // namespace

void reset_player_at(int y, int x) {
    player->py = static_cast<s16>(y);
    player->px = static_cast<s16>(x);
    player->cur_lite = 0;
    player->blind = 0;
    player->wild_mode = 0;
    player->searching = 0;
    player->inside_quest = 0;
    player->update = player->redraw = player->window = 0;
}

map_picture::map_picture(std::vector<std::string> picture) : rows(std::move(picture)) {
    set_flags(FEAT_MORE, FF1_FLOOR | FF1_REMEMBER);
    // The first row's length counts for the whole level, so the rows must be equally long. An
    // empty picture gives a level of 0 by 0.
    cur_hgt = static_cast<s16>(rows.size());
    cur_wid = static_cast<s16>(rows.empty() ? 0 : rows[0].size());
    // The lists refer to the previous test's level.
    view_n = lite_n = temp_n = 0;
    bool placed = false;
    // A picture without '@' or '*' leaves the player here at (0, 0).
    reset_player_at(0, 0);
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++) {
            char c = rows[y][x];
            for (const legend_entry& e : legend) {
                // A character missing from the legend matches no entry, and its grid keeps what it
                // had before.
                if (e.c != c) continue;
                cave_set_feat(y, x, e.feat);
                if (e.glow) cave_info_add(y, x, CAVE_GLOW);
            }
            // The legend has already laid the floor, so a second marker becomes plain floor and
            // the player stays at the first.
            if ((c == '@' || c == '*') && !placed) {
                reset_player_at(y, x);
                placed = true;
            }
        }
    }
}

// A grid is shown when at least one bit of the mask is set: the row "#.@" with the bit on its last
// two grids reads "-.@".
std::string map_picture::show(u16 bit) const {
    std::string out;
    for (int y = 0; y < cur_hgt; y++) {
        for (int x = 0; x < cur_wid; x++)
            out += (cave_info_shown(y, x) & bit) ? rows[y][x] : '-';
        out += '\n';
    }
    return out;
}
