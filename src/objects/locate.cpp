// The locate command: the map panel moves sector by sector until Escape, then comes back to the player.
#include "objects/locate.h"

#include <algorithm>

#include "cave/cave_grid.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/keymaps.h"
#include "foundation/prompts.h"
#include "foundation/term.h"
#include "interface/map_panel.h"
#include "objects/commands.h"
#include "player/pending_work.h"
#include "player/player_type.h"

namespace {

// A sector is half a panel; a terminal too small for a map still has sectors of one grid, so the
// sector numbers never divide by zero.
int sector_rows(int rows) {
    return std::max(1, (rows - 2) / 2);
}
int sector_cols(int cols) {
    return std::max(1, (cols - 14) / 2);
}

std::string relation_text(int row, int col, int row0, int col0) {
    if (row == row0 && col == col0) return "";
    const char* ns = row < row0 ? " North" : row > row0 ? " South" : "";
    const char* ew = col < col0 ? " West" : col > col0 ? " East" : "";
    return format_shared("%s%s of", ns, ew);
}

} // namespace

std::string locate_prompt(int row, int col, int row0, int col0, int rows, int cols) {
    const int ph = sector_rows(rows), pw = sector_cols(cols);
    const std::string relation = relation_text(row, col, row0, col0);
    if (ph == 11 && pw == 33)
        return format_shared("Map sector [%d,%d], which is%s your sector. Direction?", row / ph, col / pw,
                             relation.c_str());
    return format_shared("Map sector [%d(%02d),%d(%02d)], which is%s your sector. Direction?", row / ph,
                         row % ph, col / pw, col % pw, relation.c_str());
}

void do_cmd_locate() {
    const int row0 = panel_row_min, col0 = panel_col_min;
    for (;;) {
        int cols = 0, rows = 0;
        Term_get_size(&cols, &rows);
        const std::string prompt = locate_prompt(panel_row_min, panel_col_min, row0, col0, rows, cols);
        int dir = 0;
        char key = 0;
        while (!dir) {
            if (!prompt_for_key(prompt.c_str(), &key)) break;
            dir = get_keymap_dir(key);
            if (!dir) ring_error_bell();
        }
        if (!dir) break;
        change_panel(ddy[dir], ddx[dir]);
    }
    verify_panel();
    player->update |= PU_MONSTERS;
    player->redraw |= PR_MAP;
    player->window |= PW_OVERHEAD;
    process_pending_flags();
}
