// The high-score file scores.raw: fixed-width text records of finished characters, best first, at most
// 100, and the operations on its one open handle.
#pragma once

#include <ctime>

#include "foundation/types.h"

#define HIGH_SCORE_SIZE 150
#define SCORE_FILE_MAX 100
// The most a nine-digit number field of a record holds (points, gold, turns): its text order is their
// numeric order only below 10^9.
#define TOTAL_POINTS_MAX 999999999

// One record; every field is text, NUL-terminated inside its width.
struct high_score {
    char version[8];
    char points[10];
    char gold[10];
    char turns[10];
    char date[10];
    char name[16];
    char user[8];
    char sex[2];
    char race[3];
    char subrace[3];
    char class_index[3]; // the character's class
    char specialty[3];
    char level[4];
    char depth[4];
    char max_level[4];
    char max_depth[4];
    char arena[4];
    char ended_in_arena[4];
    char in_quest[4];
    char building[4];
    char cause[32];
};
static_assert(sizeof(high_score) == HIGH_SCORE_SIZE);

// -1 when closed. Every user closes it and sets it back to -1 before returning.
extern int score_file_handle;
// The clock that dates entries (a seam for tests).
extern std::time_t (*score_file_clock)();

// Opens scores.raw of the apex folder (mode 0 read-only, 2 read-write) into the handle; FALSE when it
// cannot be opened.
bool score_file_open(int mode);
void score_file_close();

int score_file_seek(int n);
// 0 with a whole record; non-zero at the end of the file (or a partial record there), -1 without a handle.
int score_file_read(high_score* record);
int score_file_write(const high_score* record);
// The place (0..99) the record would take; -1 without a handle or when the first seek fails.
int score_file_find_slot(const high_score* record);
// Why the file must not be rewritten (it ends inside a record, holds more than 100, or a record's points
// are not a number); NULL when it is sound.
const char* score_file_damage();
// Puts the record at its place, the later ones moved down and the 101st dropped; the place, or -1. The
// file is rebuilt in memory and written whole to a new file that replaces the old one, so a failure
// leaves the old file as it was; the handle then names the new file. A damaged file is refused with its
// message and left untouched.
int score_file_insert(const high_score* record);

// A field as a terminated text, whatever the file held: never longer than the field's width.
struct score_text {
    char text[33];
};
score_text score_field(const char* field, size_t width);
#define SCORE_FIELD(record, field) score_field((record).field, sizeof((record).field))
// A number field: leading blanks, an optional sign and digits; anything else reads as 0.
s32 score_number(const char* field, size_t width);
#define SCORE_NUMBER(record, field) score_number((record).field, sizeof((record).field))

// A record of the character as it stands: the points from compute_total_points, the given date and cause.
void high_score_from_player(high_score* record, const char* date, const char* cause);
