// Parchments: a text of the module shown, or a map that reveals parts of the wilderness.
#include <algorithm>

#include "foundation/format.h"
#include "foundation/screen_save.h"
#include "gamedata/file_paths.h"
#include "gamedata/line_numbers.h"
#include "interface/file_viewer.h"
#include "interface/text_line_readers.h"
#include "cave/wilderness.h"
#include "objects/scrolls.h"
#include "player/inscriptions.h"

namespace {

constexpr int PARCHMENT_MAP_SVAL = 200;
constexpr int PARCHMENT_INSCRIPTION_SVAL = 100;

bool map_number(const char* file, int n, s32* out) {
    char line[TEXT_LINE_SIZE];
    return get_line(file, OSTVALE_DIR_FILE, line, n) && read_leading_number(line, out);
}

// A rectangle (or, with height 0, a circle) from the module's file, kept on the wilderness map so
// the reveal never walks past it.
void reveal_checked(s32 y, s32 x, s32 h, s32 w) {
    if (y < 0 || x < 0 || y >= max_wild_y || x >= max_wild_x || h < 0 || w < 0) return;
    s32 widest = std::max<s32>(max_wild_x, max_wild_y);
    reveal_wilderness_area(y, x, std::min(h, s32(max_wild_y)), std::min(w, widest));
}

// The file's first line counts the numbers that follow; groups of four are x, y, width and height.
// The count is trusted no further than the lines the file has.
void reveal_map(const char* file) {
    s32 n = 0;
    if (!map_number(file, -1, &n)) return;
    for (s32 k = 0; k + 3 < n; k += 4) {
        s32 x, y, w, h;
        if (!map_number(file, k, &x) || !map_number(file, k + 1, &y) || !map_number(file, k + 2, &w) ||
            !map_number(file, k + 3, &h))
            return;
        reveal_checked(y, x, h, w);
    }
}

} // namespace

scroll_read parchment_effect(int sval) {
    char file[32];
    format_into(file, sizeof file, "book-%d.txt", sval);
    if (sval >= PARCHMENT_MAP_SVAL) {
        reveal_map(file);
        return {.ident = false, .used = true};
    }
    screen_save();
    show_file(file, nullptr, 0, 0);
    screen_load();
    int row = sval - PARCHMENT_INSCRIPTION_SVAL;
    if (row >= 0 && row < MAX_INSCRIPTIONS) inscription_info[row].know = TRUE;
    return {.ident = false, .used = false};
}
