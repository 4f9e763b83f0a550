// The movie recorder's state and the writer of one screen row.
#include "interface/cmovie.h"

#include "foundation/term.h"

s32 cmovie_mode = CMOVIE_NONE;
FILE* cmovie_file = nullptr;
bool8 cmovie_paused = FALSE;

static const char cmovie_colour_letters[] = "dwsorgbuDWvyRGBU";

// No map is drawn yet, so every cell is written as the terminal holds it; the map panel's text glyphs
// take over inside the map area once the map exists.
void cmovie_write_row(int y) {
    term_type* t = term_windows[0];
    if (!cmovie_file || !t || y < 0 || y >= t->height) return;
    char letters[81], chars[81];
    int n = t->width < 80 ? t->width : 80;
    const term_screen_type* s = t->current;
    for (int x = 0; x < n; x++) {
        letters[x] = cmovie_colour_letters[s->attrs[y][x] & 15];
        char c = s->chars[y][x];
        chars[x] = c ? c : ' ';
    }
    letters[n] = chars[n] = '\0';
    std::fprintf(cmovie_file, "E:%d:%s\nL:%d:%s\n", y, letters, y, chars);
}
