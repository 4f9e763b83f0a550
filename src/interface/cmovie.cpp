// The movie recorder's state, the row encoder and the writer of one screen row.
#include "interface/cmovie.h"

#include "cave/cave_grid.h"
#include "cave/grid_glyph.h"
#include "foundation/colors.h"
#include "foundation/screen_save.h"
#include "foundation/term.h"
#include "interface/map_panel.h"
#include "interface/panel.h"

s32 cmovie_mode = CMOVIE_NONE;
FILE* cmovie_file = nullptr;
bool8 cmovie_paused = FALSE;

namespace {

bool in_map_area(int x, int y, int w, int h) {
    return x >= COL_MAP && x <= w - 2 && y >= ROW_MAP && y <= h - 2;
}

// The map's own text glyph under a map cell; false where the cell shows no grid of the level.
bool map_text_glyph(int x, int y, byte* a, char* c) {
    int gy = y + panel_row_prt, gx = x + panel_col_prt;
    if (!cave_grid || !in_bounds(gy, gx)) return false;
    compute_grid_glyph_text(gy, gx, a, c);
    return true;
}

} // namespace

int cmovie_encode_row(int row, char* letters, char* chars, int size) {
    term_type* t = term_windows[0];
    int n = 0;
    if (t && row >= 0 && row < t->height && size > 0) {
        const term_screen_type* s = t->current;
        n = t->width < size - 1 ? t->width : size - 1;
        for (int x = 0; x < n; x++) {
            byte a = s->attrs[row][x];
            char c = s->chars[row][x];
            if (!full_screen_active && in_map_area(x, row, t->width, t->height))
                map_text_glyph(x, row, &a, &c);
            letters[x] = COLOR_LETTERS[a & 15];
            chars[x] = c ? c : ' ';
        }
    }
    if (size > 0) letters[n] = chars[n] = '\0';
    return n;
}

void cmovie_write_row(int y) {
    term_type* t = term_windows[0];
    if (!cmovie_file || !t || y < 0 || y >= t->height) return;
    char letters[CMOVIE_ROW_WIDTH + 1], chars[CMOVIE_ROW_WIDTH + 1];
    cmovie_encode_row(y, letters, chars, sizeof(letters));
    std::fprintf(cmovie_file, "E:%d:%s\nL:%d:%s\n", y, letters, y, chars);
}
