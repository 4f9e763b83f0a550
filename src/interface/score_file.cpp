// The score file's records and primitives. The file is outside input: fields are read within their widths
// and a partial record at the end is not a record.
#include "interface/score_file.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <vector>

#include "cave/level_state.h"
#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "foundation/format.h"
#include "foundation/messages.h"
#include "game/game_end_state.h"
#include "game/game_state.h"
#include "gamedata/cave_info.h"
#include "gamedata/file_paths.h"
#include "gamedata/game_modules.h"
#include "gamedata/init_tables.h"
#include "interface/savefile_names.h"
#include "interface/total_points.h"
#include "player/player_type.h"

// Keeps the high scores as fixed-size records of text fields, ordered from most points to least.
// Reading, writing and seeking share one open handle and its file position, so score_file_open
// must succeed first. score_file_insert checks the file, finds the place, rebuilds the whole list
// in memory and replaces the file. high_score_from_player fills a record from the current game,
// and score_field and score_number turn stored fields back into text and numbers.
int score_file_handle = -1;

namespace {

std::time_t score_clock_now() {
    return std::time(nullptr);
}

void score_path(char* out, size_t size) {
    path_build(out, size, OSTVALE_DIR_APEX ? OSTVALE_DIR_APEX : "", "scores.raw");
}

// A game starts at this turn, so the record counts the turns played from it.
const s64 SCORE_TURN_ORIGIN = 19468800;

s64 held(s64 v, s64 lo, s64 hi) {
    return std::clamp(v, lo, hi);
}

// Writes the number into the field with the format, within the field's width.
template <size_t N> void put_number(char (&field)[N], const char* fmt, s64 v, s64 lo, s64 hi) {
    format_into(field, N, fmt, held(v, lo, hi));
}

bool points_at_least(const high_score& stored, const high_score& record) {
    // Comparing bytes equals comparing numbers because points are right-aligned in 9 characters
    // and a blank sorts below a digit. For 950 and 1200 the first difference is at index 5, blank
    // against '1'.
    return std::memcmp(stored.points, record.points, 9) >= 0;
}

// A points field holds blanks, then digits, then its terminator.
bool points_field_sound(const high_score& r) {
    size_t i = 0;
    while (i < 9 && r.points[i] == ' ')
        i++;
    // Nine blanks hold no digit and are refused.
    if (i == 9) return false;
    for (; i < 9; i++)
        if (r.points[i] < '0' || r.points[i] > '9') return false;
    return r.points[9] == '\0';
}

// Every whole record of the file, at most SCORE_FILE_MAX.
std::vector<high_score> score_file_all() {
    std::vector<high_score> records;
    high_score r;
    // A closed file or a failed seek gives an empty list, the same as a file without records.
    if (score_file_seek(0) != 0) return records;
    while (records.size() < SCORE_FILE_MAX && score_file_read(&r) == 0)
        records.push_back(r);
    return records;
}

} // namespace

// The time source is a variable, so it can be exchanged while the program runs.
std::time_t (*score_file_clock)() = score_clock_now;

bool score_file_open(int mode) {
    // Closing first keeps a second open from losing the earlier handle.
    score_file_close();
    char path[1024];
    score_path(path, sizeof path);
    score_file_handle = fdesc_open(path, mode == 2 ? O_RDWR : O_RDONLY);
    return score_file_handle >= 0;
}

void score_file_close() {
    if (score_file_handle >= 0) fdesc_close(score_file_handle);
    score_file_handle = -1;
}

int score_file_seek(int n) {
    if (score_file_handle < 0) return -1;
    // Offsets use HIGH_SCORE_SIZE while reads and writes use the size of the struct, so the two
    // must stay equal.
    return fdesc_seek(score_file_handle, long(n) * HIGH_SCORE_SIZE);
}

int score_file_read(high_score* record) {
    if (score_file_handle < 0) return -1;
    return fdesc_read(score_file_handle, record, sizeof *record);
}

int score_file_write(const high_score* record) {
    if (score_file_handle < 0) return -1;
    return fdesc_write(score_file_handle, record, sizeof *record);
}

// Gives the 0-based place for a record, after those with equal points: with 900, 500, 500, 100
// stored, a new 500 gets place 3. The search moves the file position, so seek again before
// reading.
int score_file_find_slot(const high_score* record) {
    if (score_file_handle < 0 || score_file_seek(0) != 0) return -1;
    int place = 0;
    high_score stored;
    while (score_file_read(&stored) == 0 && points_at_least(stored, *record)) {
        // When a full file holds nothing lower, the answer is the last place rather than a
        // refusal.
        if (++place == SCORE_FILE_MAX) return SCORE_FILE_MAX - 1;
    }
    return place;
}

// Null means that no damage was found. The size is tested by path, but the records are read
// through the open handle, so with a closed file their points are not looked at.
const char* score_file_damage() {
    char path[1024];
    score_path(path, sizeof path);
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error) return "The score file cannot be read.";
    if (size % HIGH_SCORE_SIZE != 0) return "The score file is damaged: it ends inside a record.";
    if (size / HIGH_SCORE_SIZE > SCORE_FILE_MAX)
        return "The score file is damaged: it holds too many records.";
    for (const high_score& r : score_file_all())
        if (!points_field_sound(r)) return "The score file is damaged: a record's points are not a number.";
    return nullptr;
}

int score_file_insert(const high_score* record) {
    // A damaged file is never rewritten from what could be read of it.
    if (const char* damage = score_file_damage()) {
        msg_print(damage);
        return -1;
    }
    int place = score_file_find_slot(record);
    if (place < 0) return -1;
    std::vector<high_score> records = score_file_all();
    // The place came from a separate pass over the file; the cap keeps the insertion inside the
    // records read this time.
    size_t at = std::min(size_t(place), records.size());
    records.insert(records.begin() + long(at), *record);
    // Inserting into a full list makes one record too many, and the last one drops out.
    if (records.size() > SCORE_FILE_MAX) records.resize(SCORE_FILE_MAX);
    char path[1024];
    score_path(path, sizeof path);
    if (durable_write_file(path, records.data(), records.size() * sizeof(high_score), 0644) != 0) return -1;
    // The old handle names the replaced file.
    if (!score_file_open(2)) return -1;
    return place;
}

score_text score_field(const char* field, size_t width) {
    score_text out{};
    // A stored field may lack a terminator, so the copy stops at the field's width, at a zero byte
    // or one short of the text buffer, whichever comes first.
    size_t n = std::min(width, sizeof out.text - 1);
    size_t len = 0;
    while (len < n && field[len])
        len++;
    std::memcpy(out.text, field, len);
    out.text[len] = '\0';
    return out;
}

// Reads blanks, an optional minus and digits, without needing a terminator: "     1200" gives
// 1200, a blank field 0, and "12x" also 0 because of what follows the digits.
s32 score_number(const char* field, size_t width) {
    size_t i = 0;
    while (i < width && field[i] == ' ')
        i++;
    bool negative = i < width && field[i] == '-';
    if (negative) i++;
    s64 v = 0;
    // Capping after every digit keeps v small enough that a long run of digits cannot overflow it.
    for (; i < width && field[i] >= '0' && field[i] <= '9'; i++)
        v = std::min<s64>(v * 10 + (field[i] - '0'), TOTAL_POINTS_MAX);
    if (i < width && field[i] != '\0') return 0; // not a number: a damaged field
    return static_cast<s32>(negative ? -v : v);
}

void high_score_from_player(high_score* r, const char* date, const char* cause) {
    const player_type& p = *player;
    // Clearing the whole record keeps stray memory out of the bytes that the shorter fields leave
    // unused, since the record is written to the file as it stands.
    std::memset(r, 0, sizeof *r);
    format_into(r->version, sizeof r->version, "%d.%d.%d", module_version[0], module_version[1],
                module_version[2]);
    // The lower limit of 0 keeps a minus sign out of the field, which points_at_least and
    // points_field_sound both depend on.
    put_number(r->points, "%9d", compute_total_points(), 0, TOTAL_POINTS_MAX);
    put_number(r->gold, "%9d", p.au, 0, TOTAL_POINTS_MAX);
    // A turn 500 past the origin is stored as 500; one before the origin is held at 0.
    put_number(r->turns, "%9d", s64(turn) - SCORE_TURN_ORIGIN, 0, TOTAL_POINTS_MAX);
    format_into(r->date, sizeof r->date, "%.8s", date ? date : "");
    format_into(r->name, sizeof r->name, "%-.15s", player_name);
    format_into(r->user, sizeof r->user, "%7u", 0u);
    format_into(r->sex, sizeof r->sex, "%c", p.psex ? 'm' : 'f');
    put_number(r->race, "%2d", p.prace, 0, 99);
    put_number(r->subrace, "%2d", p.pracem, 0, 99);
    put_number(r->class_index, "%2d", p.pclass, 0, 99);
    put_number(r->specialty, "%2d", p.pspec, 0, 99);
    // Three characters can show -99 to 999, so values are held to that range instead of being cut
    // in the middle of a number.
    put_number(r->level, "%3d", p.lev, -99, 999);
    put_number(r->depth, "%3d", dun_level, -99, 999);
    put_number(r->max_level, "%3d", p.max_plv, -99, 999);
    // Without the table or a valid dungeon index the greatest depth is recorded as 0.
    s64 max_depth = (max_dlv && current_dungeon_idx >= 0 && current_dungeon_idx < max_d_idx)
                        ? max_dlv[current_dungeon_idx]
                        : 0;
    put_number(r->max_depth, "%3d", max_depth, -99, 999);
    put_number(r->arena, "%3d", p.arena_wins, -99, 999);
    put_number(r->ended_in_arena, "%3d", p.inside_arena, -99, 999);
    put_number(r->in_quest, "%3d", p.inside_quest, -99, 999);
    put_number(r->building, "%3d", p.exit_bldg, -99, 999);
    format_into(r->cause, sizeof r->cause, "%-.31s", cause ? cause : "");
}
