// The tombstone shown when a character's game has ended.
#include "interface/tombstone.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/files.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_end_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/player_info.h"
#include "interface/savefile_names.h"
#include "player/player_type.h"

// Draws the death screen: the picture from dead.txt first, then the character's details over it,
// one row at a time. Each detail passes through tomb_line, which has center_tomb_text pad it to
// TOMB_WIDTH columns and puts it at TOMB_COLUMN. The padding matters, because its blanks wipe
// whatever the picture holds in those columns.
#define TOMB_WIDTH 31
#define TOMB_COLUMN 11

namespace {

void tomb_line(int row, const char* text) {
    char buf[TOMB_WIDTH + 1024];
    center_tomb_text(buf, text);
    c_put_str(TERM_WHITE, buf, row, TOMB_COLUMN);
}

const char* tomb_title() {
    if (total_winner || player->lev > 50) return "Magnificent";
    // One title per five levels: levels 1 to 5 give index 0, level 12 gives 11 / 5 = 2 and level
    // 50 gives 9.
    int i = (player->lev - 1) / 5;
    if (!cp_ptr || i < 0 || i >= PLAYER_TITLES) return "";
    return c_text + cp_ptr->titles[i];
}

} // namespace

void center_tomb_text(char* buffer, const char* text) {
    int n = (int)std::strlen(text);
    // "the" gets 14 blanks on each side, while a four-letter text gets 13 before and 14 after.
    // Text longer than 31 characters gets no padding and is not cut.
    int before = TOMB_WIDTH / 2 - n / 2;
    if (before < 0) before = 0;
    int after = TOMB_WIDTH - n - before;
    if (after < 0) after = 0;
    std::sprintf(buffer, "%*s%s%*s", before, "", text, after, "");
}

void show_tombstone() {
    std::time_t now = std::time(nullptr);
    Term_clear();
    char path[1024], line[1024];
    path_build(path, sizeof(path), OSTVALE_DIR_FILE, "dead.txt");
    // Without the file the details simply stand on the cleared screen.
    if (FILE* f = text_file_open(path, "r")) {
        for (int i = 0; text_file_getline(f, line, sizeof(line)) == 0; i++) Term_putstr(0, i, -1, TERM_WHITE, line);
        text_file_close(f);
    }
    char text[160];
    tomb_line(6, player_name);
    tomb_line(7, "the");
    tomb_line(8, tomb_title());
    tomb_line(10, spec_ptr ? c_name + spec_ptr->title : "");
    std::snprintf(text, sizeof(text), "Level: %d", (int)player->lev);
    tomb_line(11, text);
    std::snprintf(text, sizeof(text), "Exp: %ld", (long)player->exp);
    tomb_line(12, text);
    std::snprintf(text, sizeof(text), "AU: %ld", (long)player->au);
    tomb_line(13, text);
    std::snprintf(text, sizeof(text), "Killed on Level %d", (int)dun_level);
    tomb_line(14, text);
    // Cutting the cause to 24 characters keeps the row within 31 columns: 3 + 24 + 1 = 28.
    std::snprintf(text, sizeof(text), "by %.24s.", died_from);
    tomb_line(15, text);
    char date[32];
    std::strftime(date, sizeof(date), "%a %b %d %H:%M:%S %Y", std::localtime(&now));
    std::snprintf(text, sizeof(text), "%-.24s", date);
    tomb_line(17, text);
}
