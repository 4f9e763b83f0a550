// The character's diary: the notes file, its lines and banners, and its viewer.
#include "interface/notes.h"

#include <cstdio>
#include <ctime>

#include "cave/level_state.h"
#include "foundation/files.h"
#include "foundation/game_time.h"
#include "game/game_state.h"
#include "gamedata/file_paths.h"
#include "gamedata/name_lookups.h"
#include "gamedata/options.h"
#include "gamedata/player_info.h"
#include "interface/file_viewer.h"
#include "interface/savefile_names.h"
#include "player/player_type.h"

// Formats game events as text and appends them to a diary file named after the savefile. add_note
// builds one-line entries and add_note_type builds multi-line banners; both pass the result to
// append_note_line, which opens and closes the file for each entry. The viewer gets its path from
// notes_file_path as well, so it shows the same file that is written.
#define NOTE_RULE "================================================"

namespace {

void real_date(char* out, size_t size) {
    std::time_t now = std::time(nullptr);
    std::tm local;
    localtime_r(&now, &local);
    std::strftime(out, size, "%Y-%m-%d at %H:%M:%S", &local);
}

struct game_clock {
    long day, hour, minute, year;
};

// Day, hour and minute are reduced to their place within the year, day and hour; the year is kept
// as bst gives it.
game_clock game_clock_now() {
    return {bst(BST_DAY, turn) % 365, bst(BST_HOUR, turn) % 24, bst(BST_MINUTE, turn) % 60, bst(BST_YEAR, turn)};
}

// Hours 0 and 12 both read 12, and 13 reads 1; callers add AM or PM from the unreduced hour.
long dial_hour(long hour) {
    return hour % 12 == 0 ? 12 : hour % 12;
}

} // namespace

void notes_file_path(char* out, int size) {
    char name[32];
    std::snprintf(name, sizeof(name), "%s.nte", savefile_file_stem());
    path_build(out, (size_t)size, OSTVALE_DIR_NOTE, name);
}

int append_note_line(const char* text) {
    char path[1024];
    notes_file_path(path, sizeof(path));
    FILE* f = text_file_open(path, "a");
    if (!f) return 0;
    std::fprintf(f, "%s\n", text);
    text_file_close(f);
    return 0;
}

void add_note(const char* text, char kind) {
    game_clock c = game_clock_now();
    char when[80], where[32], line[256];
    std::snprintf(when, sizeof(when), "%ld:%02ld %s, %s", dial_hour(c.hour), c.minute, c.hour >= 12 ? "PM" : "AM",
                  calendar_day_text((int)c.day, false, false));
    // Each form is normally six characters wide, which keeps the columns aligned: level 10 gives "
    // 500ft" or "Lev 10".
    if (dun_level == 0) std::snprintf(where, sizeof(where), "  Town");
    else if (depth_in_feet) std::snprintf(where, sizeof(where), "%4dft", dun_level * 50);
    else std::snprintf(where, sizeof(where), "Lev%3d", dun_level);
    // The time is padded to 20 characters but not cut. The longest line is 79 + 31 + 60 characters
    // plus five for the kind and separators, 175 in all, which fits the buffer.
    std::snprintf(line, sizeof(line), "%-20s %s %c: %.60s", when, where, kind, text);
    append_note_line(line);
}

void add_note_type(int kind) {
    char date[64], text[1024];
    real_date(date, sizeof(date));
    switch (kind) {
    case NOTE_BIRTH: {
        // The title is an offset into the c_name text; without a specialty the banner has nothing
        // after the race name.
        const char* spec = spec_ptr ? c_name + spec_ptr->title : "";
        // The text ends in a newline and append_note_line adds another, so a blank line follows
        // the closing rule.
        std::snprintf(text, sizeof(text), "\n" NOTE_RULE "\n%s the %s %s\nBorn on %s\n" NOTE_RULE "\n", player_name,
                      get_player_race_name(player->prace, player->pracem), spec, date);
        break;
    }
    case NOTE_WINNER: {
        game_clock c = game_clock_now();
        char when[128];
        // The printed year is the game year plus 2890, so year 10 appears as III 2900.
        std::snprintf(when, sizeof(when), "%ld:%02ld %s the %s of III %ld", dial_hour(c.hour), c.minute,
                      c.hour >= 12 ? "PM" : "AM", calendar_day_text((int)c.day, false, false), c.year + 2890);
        std::snprintf(text, sizeof(text), "%s slew Morgoth on %s\nLong live %s!\n" NOTE_RULE, player_name, when,
                      player_name);
        break;
    }
    case NOTE_SAVE_GAME: std::snprintf(text, sizeof(text), "\nSession end: %s", date); break;
    case NOTE_ENTER_DUNGEON: std::snprintf(text, sizeof(text), NOTE_RULE "\nNew session start: %s\n", date); break;
    default: return;
    }
    append_note_line(text);
}

void show_notes_file() {
    char path[1024], title[1100];
    notes_file_path(path, sizeof(path));
    // The title buffer is larger than the path buffer so that the longest path still fits behind
    // the prefix.
    std::snprintf(title, sizeof(title), "Note file %s", path);
    show_file(path, title, 0, 0);
}
