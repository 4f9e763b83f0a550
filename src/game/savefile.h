// The savefile: its framing and driver, its names and their rotation, the panic save, persistent levels
// and the script keys.
#pragma once

#include <string>

#include "foundation/types.h"

#define SAVEFILE_VERSION 101
#define SAVEFILE_OLDEST 100

extern u16 savefile_lives;
extern u16 savefile_saves;
extern u32 savefile_time, savefile_spare;
extern char savefile_module[80];
extern u16 panic_save;
extern bool8 character_saved;
extern bool8 savefile_loaded;
extern s32 script_key_count;
// The number of skills the module had when the savefile last loaded was written (the game start gives
// the skills added since their starting values).
extern u16 old_max_s_idx;

// Walks every block in one direction (SAVE_MODE_LOAD or SAVE_MODE_SAVE) over the current stream.
bool do_savefile(int mode);

// Saves to savefile_path with the .new/.old rotation (or the .pnc panic save); false when the previous
// file was kept because the new one could not be written.
bool save_game();
// The whole game written to that name as a new file, durably; false on any failure (nothing left).
bool write_savefile(const std::string& name);
// Loads savefile_path (or its panic save); false with the message given when it is refused.
bool load_savefile();
// 0 loaded, 1 refused by a block, -1 not readable.
int load_savefile_file();

// The level in its own file "<base>.<save name>" in the save folder.
void save_persistent_level();
bool load_persistent_level(const char* name);
bool file_exist(const char* name);

// Script keys: a callback of HOOK_SAVE_GAME writes its keys; register_savefile announces how many.
void register_savefile(int n);
void save_number_key(const char* key, u32 value);

// A test's view of every file operation of a save: called before each with its name; a non-zero result
// makes that operation fail with it as errno. Null in the game.
extern int (*savefile_fault_hook)(const char* operation);
