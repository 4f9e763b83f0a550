// The character's name and the savefile's base name and path.
#pragma once

#include <cstddef>

#define PLAYER_NAME_SIZE 32
#define SAVEFILE_BASE_SIZE 16
#define SAVEFILE_PATH_SIZE 1024

extern char player_name[PLAYER_NAME_SIZE];
extern char savefile_base[SAVEFILE_BASE_SIZE];
extern char savefile_path[SAVEFILE_PATH_SIZE];

// savefile_path becomes the save folder joined with savefile_base.
void set_savefile_path();
// Checks and cleans savefile_base (letters and digits kept, "@. _" made underscores, the rest dropped, cut
// to 8, "PLAYER" when nothing is left); a base name too long or with control characters ends the program.
// With set_path, set_savefile_path follows.
void process_player_name(bool set_path);
// The cleaning alone, from text into out (at least 9 bytes).
void clean_savefile_base(const char* text, char* out);

// The one rule for a savefile's name, wherever it comes from (the chooser, the command line, the list of
// saved characters): a plain file of the save folder, at most 15 characters, no control characters, no
// folder, no leading dot, and no '@' (the list's separator). Null when the name is taken, else why not.
const char* savefile_name_refusal(const char* name);
// The part of that rule for any file the player names in a folder of the game's own (a savefile, a
// screen movie): not empty, no control characters, no folder and no leading dot. Null when taken.
const char* plain_file_name_refusal(const char* name);
bool savefile_name_ok(const char* name);
// The savefile of that name in the save folder, into out; savefile_path and savefile_base stay as they are.
void savefile_path_for(const char* name, char* out, size_t size);
// Makes a name the rule takes the savefile played: its file is the name as typed, and savefile_base is
// cleaned from it.
void savefile_name_set(const char* name);
// The savefile's own name as typed: the file name part of savefile_path.
const char* savefile_file_name();
// The stem of the files kept for the savefile played (its notes, its kept levels): the savefile's own
// name, so two savefiles whose names clean to one base never share them; savefile_base while
// savefile_path names no file the rule takes.
const char* savefile_file_stem();
