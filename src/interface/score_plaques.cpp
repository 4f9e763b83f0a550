// The plaques and race lists of the town buildings, and the winner's crown.
#include <algorithm>
#include <cstdint>
#include <string>

#include "cave/level_state.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_end_state.h"
#include "gamedata/player_info.h"
#include "interface/savefile_names.h"
#include "interface/score_screens.h"
#include "player/player_type.h"

namespace {

// Returns a copy of the formatted text, so the result outlives the 160-byte buffer it is built in.
std::string line_of(const char* fmt, auto&&... args) {
    char buffer[160];
    format_into(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

std::string race_alone(s32 race) {
    // A race number may come straight from a record in the file, so it is checked against
    // max_rp_idx before it picks a row. The name is found by adding the row's title offset to
    // rp_name.
    if (race < 0 || race >= max_rp_idx || !race_info || !rp_name) return "?";
    return rp_name + race_info[race].title;
}

const char* plaque_title(int kind) {
    switch (kind) {
    case 1:
        return "               Busts of Greatest Kings";
    case 2:
        return "               Plaque - Greatest Arena Champions";
    case 10:
        return "               Plaque - Greatest Fighters";
    case 11:
        return "               Spires of the Greatest Magic-Users";
    case 12:
        return "               Busts of Greatest Priests";
    case 13:
        return "               Wall Inscriptions - Greatest Thieves";
    case 14:
        return "               Plaque - Greatest Rangers";
    case 15:
        return "               Plaque - Greatest Paladins";
    case 16:
        return "               Spires of the Greatest Illusionists";
    default:
        return nullptr;
    }
}

// Kinds 1 and 2 go by a threshold, level 50 or 30 arena wins. From 10 up, the kind less 10 is the
// class index, so kind 12 lists records whose class_index is 2; kinds 3 to 9 list nothing.
bool plaque_lists(int kind, const high_score& r) {
    if (kind == 1) return SCORE_NUMBER(r, level) >= 50;
    if (kind == 2) return SCORE_NUMBER(r, arena) >= 30;
    return kind >= 10 && SCORE_NUMBER(r, class_index) == kind - 10;
}

// Only the class plaques use last_level: there the living character must be strictly above it. The
// other two repeat the thresholds of plaque_lists.
bool plaque_lists_player(int kind, s32 last_level) {
    if (kind == 1) return player->lev >= 50;
    if (kind == 2) return player->arena_wins >= 30;
    return kind >= 10 && player->pclass == kind - 10 && player->lev > last_level;
}

void blank_rows(int from, int to) {
    for (int row = from; row <= to; row++)
        prt("", row, 0);
}

// On true the caller owns the open handle and must call score_file_close; on false the message has
// been given and there is nothing to close.
bool open_for_reading() {
    if (score_file_open(0)) return true;
    msg_print("Score file unavailable.");
    msg_print(nullptr);
    return false;
}

} // namespace

void display_plaques(int kind) {
    const char* title = plaque_title(kind);
    // A kind without a title rings the bell but does not return: the file is still read and the
    // key prompt still comes.
    if (title)
        put_str_white(title, 5, 0);
    else
        ring_error_bell();
    if (!open_for_reading()) return;
    int j = 0;
    s32 last_level = 0;
    high_score r;
    // Stops at nine lines or at the first record that cannot be read, which is also how a file
    // shorter than 100 records ends.
    for (int n = 0; n < SCORE_FILE_MAX && j < 9; n++) {
        if (score_file_seek(n) != 0 || score_file_read(&r) != 0) break;
        last_level = SCORE_NUMBER(r, level);
        if (!plaque_lists(kind, r)) continue;
        // j counts lines shown, not records read, so the numbering has no gaps where records were
        // passed over.
        put_str_white(line_of("%3d) %s the %s (Level %2d)", j + 1, SCORE_FIELD(r, name).text,
                              race_alone(SCORE_NUMBER(r, race)).c_str(), SCORE_NUMBER(r, level))
                          .c_str(),
                      7 + j, 0);
        j++;
    }
    if (plaque_lists_player(kind, last_level)) {
        // Row j + 8 leaves one blank row under the last record. With nine records, rows 7 to 15
        // are filled and this line lands on row 17, the last one blank_rows clears below.
        put_str_white(line_of("You) %s the %s (Level %2d)", player_name, race_alone(player->prace).c_str(),
                              int(player->lev))
                          .c_str(),
                      j + 8, 0);
    }
    score_file_close();
    msg_print("Hit any key to continue");
    msg_print(nullptr);
    blank_rows(5, 17);
}

void display_race_best(int race) {
    put_str_white(line_of("The Greatest of all the %s", race_alone(race).c_str()).c_str(), 5, 15);
    if (!open_for_reading()) return;
    int j = 0;
    s32 last_level = 0;
    high_score r;
    for (int n = 0; n < SCORE_FILE_MAX && j < 10; n++) {
        if (score_file_seek(n) != 0 || score_file_read(&r) != 0) break;
        // The level is taken only after this test, so last_level ends as the level of the last
        // record shown for this race, or 0 when there was none.
        if (SCORE_NUMBER(r, race) != race) continue;
        last_level = SCORE_NUMBER(r, level);
        put_str_white(line_of("%3d) %s the %s (Level %3d)", j + 1, SCORE_FIELD(r, name).text,
                              race_alone(race).c_str(), last_level)
                          .c_str(),
                      7 + j, 0);
        j++;
    }
    // An equal level is enough here, and a race without records always admits a living character
    // of that race whose level is not negative.
    if (player->prace == race && player->lev >= last_level) {
        put_str_white(
            line_of("You) %s the %s (Level %3d)", player_name, race_alone(race).c_str(), int(player->lev))
                .c_str(),
            j + 8, 0);
    }
    score_file_close();
}

void display_race_scores() {
    // Each race opens and closes the file anew. Up to ten records fill rows 7 to 16 and the
    // character's line can reach row 18, so the rows cleared run one further than for a plaque.
    for (int race = 0; race < max_rp_idx; race++) {
        display_race_best(race);
        msg_print("Hit any key to continue");
        msg_print(nullptr);
        blank_rows(5, 18);
    }
}

void show_winner_crown() {
    // These assignments change the game itself, not just the screen: the character is moved to
    // level 0, the cause of death is replaced, and experience and level are raised to their
    // recorded maxima.
    dun_level = 0;
    format_into(died_from, sizeof died_from, "%s", "Ripe Old Age");
    player->exp = player->max_exp;
    player->lev = player->max_plv;
    // The sum is made in 64 bits and then capped, since it could overflow an s32: 2,140,000,000
    // gold plus 10,000,000 becomes 2,147,483,647.
    player->au = static_cast<s32>(std::min<s64>(s64(player->au) + 10000000, INT32_MAX));
    Term_clear();
    struct crown_row {
        int row, col;
        const char* text;
    } const rows[] = {
        {1, 34, "#"},
        {2, 32, "#####"},
        {3, 34, "#"},
        {4, 28, ",,,  $$$  ,,,"},
        {5, 24, ",,=$   \"$$$$$\"   $=,,"},
        {6, 22, ",$$        $$$        $$,"},
        {7, 22, "*>         <*>         <*"},
        {8, 22, "$$         $$$         $$"},
        {9, 22, "\"$$        $$$        $$\""},
        {10, 23, "\"$$       $$$       $$\""},
        {11, 24, "*#########*#########*"},
        {12, 24, "*#########*#########*"},
        {15, 26, "Veni, Vidi, Vici!"},
        {16, 21, "I came, I saw, I conquered!"},
    };
    for (const crown_row& r : rows)
        put_str_white(r.text, r.row, r.col);
    // The sex is checked before it indexes sex_info, and a null winner title is printed as an
    // empty text.
    const char* title = player->psex < MAX_SEXES ? sex_info[player->psex].winner : "";
    put_str_white(line_of("All Hail the Mighty %s!", title ? title : "").c_str(), 17, 22);
    flush();
    pause_any_key(23);
}
