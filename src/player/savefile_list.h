// The list of saved characters kept beside the savefiles, and the chooser that starts from it.
#pragma once

#include <string>
#include <vector>

#define SAVEFILE_LIST_MAX 46
#define SAVEFILE_LIST_FILE "global.svg"

struct savefile_entry {
    char module[80];
    char name[30];
    char desc[80];
    bool alive;
};

extern savefile_entry savefile_list[SAVEFILE_LIST_MAX];
extern int savefile_list_count;
// Lines of entries beyond the list's room, written back as they were so that none is lost.
extern std::vector<std::string> savefile_list_extra;

// Reads the list, keeping the entries whose savefile exists; the number kept.
int load_savefile_list();
// Rewrites the list with the current character first.
void save_savefile_list();
// The chooser: true to create a new character, false to load the savefile now named.
bool choose_savefile();
