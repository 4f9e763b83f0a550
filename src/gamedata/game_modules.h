// The game modules: the registration scripts, the menu that picks one, and the module's answers.
#pragma once

#include "foundation/types.h"

// The chosen module's name (an owned text; NULL until one is chosen).
extern char* game_module;
// The module's answers: the highest character level and the dungeon whose bottom ends the game.
extern s32 max_plev;
extern s32 DUNGEON_DEATH;
// The module's version, three numbers; their low bytes are the raw caches' version bytes.
extern s32 module_version[3];
// The program's title (at most 79 characters) when a module gives it one, shown by the front end on
// request; empty while the program keeps its own.
#define PROGRAM_TITLE_SIZE 80
extern char program_title[PROGRAM_TITLE_SIZE];

// Runs the registration scripts, lets the player choose when more than one module is installed, and
// sets the chosen one up. Ends the program on Escape (status 0) and when no module is installed.
void choose_game_module();
// Reads the module's answers, shows its title and sets the savefile path.
void setup_game_module();

// Re-points the folder variable named dir ("edit", "file", ...) to <modules folder>/<path>/<dir>, cut
// to 1,023 characters; returns the new text. An unknown name changes nothing and gives NULL.
const char* module_reset_dir(const char* dir, const char* path);

// The highlight after a moving key ('2', '8', '4', '6') in a menu of n modules laid out four to a row;
// any other key leaves it. n must be at least 1; every result lies in 0..n-1.
int module_menu_move(int c, int n, char key);
// The module a selecting key names: Return the highlighted one, "a"-"z" 0-25, "A"-"Z" 26-51; -1 for
// none (including a letter past the last module).
int module_menu_pick(int c, int n, char key);

// Makes module_reset_dir, add_hook_script and HOOK_INIT_GAME known to the scripts: the module scripts
// use them before the full bindings exist.
void module_script_bindings();
