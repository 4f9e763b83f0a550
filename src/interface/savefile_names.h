// The character's name and the savefile's base name and path.
#pragma once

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
