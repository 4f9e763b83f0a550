// The recall's title line and the two screens that show the recall.
#include <cstdio>

#include "foundation/colors.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "gamedata/options.h"
#include "monsters/monster_ego.h"
#include "monsters/monster_flags.h"
#include "monsters/monster_names.h"
#include "monsters/monster_recall.h"
#include "platform/display.h"

namespace {

// A race drawn with a picture: both its colour and its symbol carry the high bit.
bool drawn_as_picture(const monster_race* r) {
    return (r->x_attr & 0x80) && (static_cast<byte>(r->x_char) & 0x80);
}

// Width in columns: bigtile doubles it and a zoom_factor above 1 multiplies it, so bigtile with a
// zoom of 3 gives 6. A zoom of 0 counts as 1.
int picture_width() {
    return (use_bigtile ? 2 : 1) * (zoom_factor > 1 ? zoom_factor : 1);
}

void draw_picture(const monster_race* r) {
    const int rows = zoom_factor > 1 ? zoom_factor : 1;
    // The whole block is blanked first, because the picture itself is put only into its top left
    // cell.
    for (int y = 0; y < rows; y++)
        for (int x = 0; x < picture_width(); x++)
            Term_putch(x, y, TERM_WHITE, ' ');
    Term_putch(0, 0, r->x_attr, r->x_char);
}

bool race_shown(int r_idx) {
    return r_idx >= 0 && r_idx < max_r_idx;
}

} // namespace

void recall_title(int r_idx, int ego) {
    if (!race_shown(r_idx)) return;
    // A copy, so the title does not depend on what the calls below do to the record behind the
    // pointer.
    const monster_race race = *race_info_idx(r_idx, ego);
    const bool picture = drawn_as_picture(&race);
    Term_erase_run(0, 0, 255);
    int col = 0;
    if (picture) {
        draw_picture(&race);
        col = picture_width() + 1;
    }
    Term_gotoxy(col, 0);
    if (!(race.flags1 & RF1_UNIQUE)) Term_add_text(-1, TERM_WHITE, "The ");
    char name[MONSTER_DESC_SIZE];
    monster_race_name(name, r_idx, ego);
    Term_add_text(-1, TERM_WHITE, name);
    Term_add_text(-1, TERM_WHITE, " ('");
    Term_add_char(use_color ? race.d_attr : TERM_WHITE, race.d_char);
    if (use_bigtile && (race.d_attr & 0x80)) Term_add_char(255, static_cast<char>(255));
    Term_add_text(-1, TERM_WHITE, "')");
    // The picture already stands at the left, so the line ends here, as in "The orc ('o'):",
    // without the second symbol.
    if (picture) {
        Term_add_text(-1, TERM_WHITE, ":");
        return;
    }
    Term_add_text(-1, TERM_WHITE, "/('");
    Term_add_char(race.x_attr, race.x_char);
    Term_add_text(-1, TERM_WHITE, "'):");
}

// The title comes last because it moves the cursor to row 0, while the lore has to start from row
// 1.
void show_monster_recall(int r_idx, int ego, int keep) {
    if (!race_shown(r_idx)) return;
    const monster_race* race = race_info_idx(r_idx, ego);
    // The first lore line starts one column clear of the picture, since a zoomed picture reaches
    // down into row 1.
    const int col = drawn_as_picture(race) ? picture_width() + 1 : 0;
    prt("", 0, 0);
    prt("", 1, 0);
    Term_gotoxy(col, 1);
    text_out_hook = text_out_screen_hook;
    describe_race_lore(r_idx, ego, keep != 0);
    recall_title(r_idx, ego);
}

void show_monster_recall_term(int r_idx, int ego) {
    if (!race_shown(r_idx)) return;
    int wid = 0, hgt = 0;
    Term_get_size(&wid, &hgt);
    // Every row is cleared, not just the top two, so that a shorter recall leaves nothing of a
    // longer one below it.
    for (int y = 0; y < hgt; y++)
        Term_erase_run(0, y, 255);
    Term_gotoxy(0, 1);
    text_out_hook = text_out_screen_hook;
    describe_race_lore(r_idx, ego, false);
    recall_title(r_idx, ego);
}
