// Level description files: "dun%d.%d" in the dungeon folder, read afresh for every question.
#pragma once

#define LEVEL_DESC_LINE_SIZE 1024

// The text of the first line with the letter after the shared line cursor, which then moves to that
// line; false (cursor unchanged) when the file cannot be opened or no such line follows. text holds
// LEVEL_DESC_LINE_SIZE characters.
bool get_command(const char* file, char letter, char* text);

// The file name of the current level: the dungeon type, then the depth below its first level.
void level_desc_file_name(char* out, int size);

// Each starts from the top of the current level's file; 0 or false when it has no such line.
int get_branch();
int get_fbranch();
int get_flevel();
bool get_dungeon_save(char* text);
bool get_dungeon_generator(char* text);
bool get_dungeon_special(char* text);
bool get_dungeon_name(char* text);
bool get_level_desc(char* text);

// Adds the flags of every F line to level_flags1/level_flags2; the first unknown name ends the reading.
void get_level_flags();
