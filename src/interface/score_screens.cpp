// The Hall of Fame, score entry and preview, plaques, race lists, the list-and-quit mode and the crown.
// Records come from the file: every index they hold is checked before it names a table row.
#include "interface/score_screens.h"

#include <cstring>
#include <ctime>
#include <string>

#include "cave/level_state.h"
#include "foundation/colors.h"
#include "foundation/exits.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/inkey.h"
#include "foundation/messages.h"
#include "foundation/prompts.h"
#include "foundation/screen_text.h"
#include "foundation/term.h"
#include "game/game_end_state.h"
#include "gamedata/game_modules.h"
#include "gamedata/name_lookups.h"
#include "gamedata/player_info.h"
#include "interface/savefile_names.h"
#include "player/player_type.h"

namespace {

const char* const UNAVAILABLE = "Score file unavailable.";
const char ESCAPE = 27;

// The text is copied out of the local buffer, so callers may keep it or append to it, as
// show_entry does with its "(Max ...)" endings.
std::string text_of(const char* fmt, auto&&... args) {
    char buffer[256];
    format_into(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

void say_and_flush(const char* text) {
    msg_print(text);
    msg_print(nullptr);
}

// The race (with its subrace) a record names; "?" for a row the tables do not have.
std::string record_race_name(s32 race, s32 subrace) {
    // Both numbers are checked here because the record's text may hold anything. A field that is
    // no number reads as 0 and so names row 0, not "?".
    if (race < 0 || race >= max_rp_idx || subrace < 0 || subrace >= max_rmp_idx || !race_info) return "?";
    return get_player_race_name(race, subrace);
}

std::string specialty_title(s32 cls, s32 spec) {
    // The tests run left to right: class_spec_usable is reached only once cls is known to be a row
    // of a loaded class_info.
    if (cls < 0 || cls >= max_c_idx || !class_info || !c_name || !class_spec_usable(class_info[cls], spec))
        return "?";
    u32 title = class_info[cls].spec[spec].title;
    return title ? c_name + title : "?";
}

// The text of a field without its leading blanks.
std::string trimmed(const score_text& t) {
    const char* s = t.text;
    while (*s == ' ')
        s++;
    return s;
}

// An entry takes three text rows and a blank one: j = 0 uses rows 2 to 4 and j = 4 uses rows 18 to
// 20, which keeps five entries clear of the prompt on row 23.
void show_entry(const high_score& r, int place, int j, byte colour) {
    s32 level = SCORE_NUMBER(r, level), max_level = SCORE_NUMBER(r, max_level);
    std::string line = text_of(
        "%3d.%9s  %s the %s %s, Level %d", place + 1, SCORE_FIELD(r, points).text, SCORE_FIELD(r, name).text,
        record_race_name(SCORE_NUMBER(r, race), SCORE_NUMBER(r, subrace)).c_str(),
        specialty_title(SCORE_NUMBER(r, class_index), SCORE_NUMBER(r, specialty)).c_str(), level);
    if (max_level > level) line += text_of(" (Max %d)", max_level);
    c_put_str(colour, line.c_str(), 4 * j + 2, 0);

    s32 depth = SCORE_NUMBER(r, depth), max_depth = SCORE_NUMBER(r, max_depth);
    // The field is kept in a local because cause points into it and is used by later statements; a
    // pointer into the temporary would dangle.
    score_text cause_field = SCORE_FIELD(r, cause);
    const char* cause = cause_field.text;
    // The first match wins, so a death in the arena is named as such even when the depth is 0, and
    // the town is named only outside arena and quest.
    if (SCORE_NUMBER(r, ended_in_arena))
        line = text_of("               Killed by %s in the Arena", cause);
    else if (SCORE_NUMBER(r, in_quest))
        line = text_of("               Killed by %s while questing", cause);
    else if (depth == 0)
        line = text_of("               Killed by %s in the Town", cause);
    else
        line = text_of("               Killed by %s on %s %d", cause, "Dungeon Level", depth);
    if (max_depth > depth) line += text_of(" (Max %d)", max_depth);
    c_put_str(colour, line.c_str(), 4 * j + 3, 0);

    line = text_of("               (User %s, Date %s, Gold %s, Turn %s).",
                   trimmed(SCORE_FIELD(r, user)).c_str(), trimmed(SCORE_FIELD(r, date)).c_str(),
                   trimmed(SCORE_FIELD(r, gold)).c_str(), trimmed(SCORE_FIELD(r, turns)).c_str());
    c_put_str(colour, line.c_str(), 4 * j + 4, 0);
}

// Reads on from record 0 until a read fails, so a partial record at the end is not counted. The
// file position is left past the last read, and display_score_list therefore seeks before each
// record.
int count_records() {
    int count = 0;
    high_score r;
    if (score_file_seek(0) != 0) return 0;
    while (count < SCORE_FILE_MAX && score_file_read(&r) == 0)
        count++;
    return count;
}

// Fills the record as the end of a game enters it, dated by the score clock.
void record_of_player(high_score* r, bool preview) {
    // A preview keeps this word as its date. A real entry overwrites it with month/day/year, eight
    // characters, which fits the record's ten-byte date field.
    char date[16] = "TODAY";
    if (!preview) {
        std::time_t now = score_file_clock();
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(date, sizeof date, "%m/%d/%y", &local);
    }
    high_score_from_player(r, date, preview ? "nobody (yet!)" : died_from);
}

// The refusals of register_score, first match wins; NULL when the character is entered.
const char* score_refusal() {
    // Any bit of a group is enough: 0x0002 refuses as wizard, 0x0030 as borg, 0x0100 as cheater.
    // These tests hold for winners too; the two on died_from do not.
    if (noscore & 0x000F) return "Score not registered for wizards.";
    if (noscore & 0x00F0) return "Score not registered for borgs.";
    if (noscore & 0xFF00) return "Score not registered for cheaters.";
    if (!total_winner && !std::strcmp(died_from, "Interrupting"))
        return "Score not registered due to interruption.";
    if (!total_winner && !std::strcmp(died_from, "Quitting")) return "Score not registered due to quitting.";
    return nullptr;
}

void show_around(int place, const high_score* extra) {
    // A place above 9 gets two lists, the top five and then a window around it: place 20 shows
    // places 18 to 26. A place of -1 takes the other branch, where it highlights nothing.
    if (place > 9) {
        display_score_list(0, 5, extra ? -1 : place, nullptr);
        display_score_list(place - 2, place + 7, place, extra);
    } else {
        display_score_list(0, 15, place, extra);
    }
}

} // namespace

// The list's first part; kept whole so the place-to-record rule reads in one piece.
void display_score_list(int from, int to, int highlight, const high_score* extra) {
    if (score_file_handle < 0 || score_file_seek(0) != 0) return;
    if (from < 0) from = 0;
    if (to < 0) to = 10;
    if (to > SCORE_FILE_MAX) to = SCORE_FILE_MAX;
    int count = count_records();
    // An extra that comes after the last record needs one more place. With 3 records and place 3,
    // count becomes 4; without this the loop would end before reaching it.
    if (extra && highlight == count) count++;
    if (to < count) count = to;
    bool extra_shown = false;
    // f and d are places on the list. Once the extra has been shown, each later place holds the
    // record one lower: with the extra at place 3, place 4 shows record 3.
    for (int f = from;; f += 5) {
        // Leaves before clearing the screen when no record remains for this page, so an empty list
        // draws nothing and waits for no key.
        if ((extra_shown ? f - 1 : f) >= count) return;
        Term_clear();
        put_str_white(text_of("              %s Hall of Fame", game_module ? game_module : "").c_str(), 0, 0);
        if (f > 0) put_str_white(text_of("(from position %d)", f + 1).c_str(), 0, 40);
        bool ended = false;
        for (int j = 0, d = f; j < 5; j++, d++) {
            int record_no = extra_shown ? d - 1 : d;
            if (record_no >= count) {
                ended = true;
                break;
            }
            // The extra uses up a place but no record, and extra_shown makes sure it is drawn
            // once.
            if (extra && d == highlight && !extra_shown) {
                show_entry(*extra, d, j, TERM_L_GREEN);
                extra_shown = true;
                continue;
            }
            high_score r;
            if (score_file_seek(record_no) != 0 || score_file_read(&r) != 0) break;
            show_entry(r, d, j, d == highlight ? TERM_YELLOW : TERM_WHITE);
        }
        prt("[Press ESC to quit, any other key to continue.]", 23, 17);
        char key = inkey();
        prt("", 23, 0);
        if (key == ESCAPE || ended) return;
    }
}

// The caller must have opened the file and must close it afterwards. A refused character still
// sees the top ten, without a highlight.
int register_score() {
    Term_clear();
    if (score_file_handle < 0) {
        say_and_flush(UNAVAILABLE);
        return 0;
    }
    if (const char* refusal = score_refusal()) {
        say_and_flush(refusal);
        display_score_list(0, 10, -1, nullptr);
        return 0;
    }
    high_score record;
    record_of_player(&record, false);
    // The insert runs between the two lock calls. If the first fails nothing is written; if the
    // second fails, 1 is returned with the insert already attempted and no list shown.
    if (fdesc_lock(score_file_handle, 2) != 0) return 1;
    int place = score_file_insert(&record);
    if (fdesc_lock(score_file_handle, 0) != 0) return 1;
    show_around(place, nullptr);
    return 0;
}

int predict_score() {
    if (score_file_handle < 0) {
        say_and_flush(UNAVAILABLE);
        return 0;
    }
    high_score record;
    record_of_player(&record, true);
    // Only looks the place up and writes nothing. If it is -1, no place matches the extra and the
    // plain list appears.
    int place = score_file_find_slot(&record);
    show_around(place, &record);
    return 0;
}

void show_scores_and_quit(int from, int to) {
    if (!score_file_open(0)) quit(UNAVAILABLE);
    Term_clear();
    display_score_list(from, to, -1, nullptr);
    // The handle is closed before quit, because control does not come back here.
    score_file_close();
    quit(nullptr);
}
