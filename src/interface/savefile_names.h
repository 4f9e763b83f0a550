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
