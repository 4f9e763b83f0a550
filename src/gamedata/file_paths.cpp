// The folder variables and their set-up.
#include "gamedata/file_paths.h"

#include <string>

#include "foundation/files.h"
#include "foundation/memory.h"

// Holds the data folder's path and those of its sub-folders as owned strings that other code reads
// directly. init_file_paths fills them by walking one table that pairs each variable with its
// folder name. It can run again, since every old text is released as it is replaced, but pointers
// kept from before are then dangling.
char* OSTVALE_DIR = nullptr;
char* OSTVALE_DIR_APEX = nullptr;
char* OSTVALE_DIR_BONE = nullptr;
char* OSTVALE_DIR_CORE = nullptr;
char* OSTVALE_DIR_DNGN = nullptr;
char* OSTVALE_DIR_DATA = nullptr;
char* OSTVALE_DIR_EDIT = nullptr;
char* OSTVALE_DIR_FILE = nullptr;
char* OSTVALE_DIR_HELP = nullptr;
char* OSTVALE_DIR_INFO = nullptr;
char* OSTVALE_DIR_MODULES = nullptr;
char* OSTVALE_DIR_PATCH = nullptr;
char* OSTVALE_DIR_SCPT = nullptr;
char* OSTVALE_DIR_PREF = nullptr;
char* OSTVALE_DIR_SAVE = nullptr;
char* OSTVALE_DIR_USER = nullptr;
char* OSTVALE_DIR_NOTE = nullptr;
char* OSTVALE_DIR_CMOV = nullptr;
char* OSTVALE_DIR_XTRA = nullptr;

namespace {
struct folder_entry {
    char** variable;
    const char* name;
};

// The names are those on disk; the modules folder is "mods" there.
const folder_entry folders[] = {
    {&OSTVALE_DIR_APEX, "apex"},    {&OSTVALE_DIR_BONE, "bone"},   {&OSTVALE_DIR_CORE, "core"},
    {&OSTVALE_DIR_DNGN, "dngn"},    {&OSTVALE_DIR_DATA, "data"},   {&OSTVALE_DIR_EDIT, "edit"},
    {&OSTVALE_DIR_FILE, "file"},    {&OSTVALE_DIR_HELP, "help"},   {&OSTVALE_DIR_INFO, "info"},
    {&OSTVALE_DIR_MODULES, "mods"}, {&OSTVALE_DIR_PATCH, "patch"}, {&OSTVALE_DIR_SCPT, "scpt"},
    {&OSTVALE_DIR_PREF, "pref"},    {&OSTVALE_DIR_SAVE, "save"},   {&OSTVALE_DIR_USER, "user"},
    {&OSTVALE_DIR_NOTE, "note"},    {&OSTVALE_DIR_CMOV, "cmov"},   {&OSTVALE_DIR_XTRA, "xtra"},
};

void replace_text(char** variable, const std::string& text) {
    string_release(*variable);
    *variable = string_dup(text.c_str());
}
} // namespace

void init_file_paths(const char* path) {
    std::string base(path);
    std::string data = base;
    // With "lib/", the data folder becomes "lib" and the edit folder "lib/edit". The sub-folders
    // are built from the uncut path, which supplies their separator.
    if (!data.empty() && data.back() == PATH_SEP[0]) data.pop_back();
    replace_text(&OSTVALE_DIR, data);
    for (const folder_entry& folder : folders)
        replace_text(folder.variable, base + folder.name);
}
