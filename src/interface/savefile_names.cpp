// The savefile's names.
#include "interface/savefile_names.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/files.h"
#include "foundation/format.h"
#include "gamedata/file_paths.h"

// Holds the character's name and the savefile's base name and path, and keeps the latter two in
// step. A typed name is first judged by savefile_name_refusal; savefile_name_set then builds the
// path from it and reduces savefile_base to its cleaned form. The path therefore keeps the typed
// spelling, which savefile_file_stem reads back for companion files.
char player_name[PLAYER_NAME_SIZE];
char savefile_base[SAVEFILE_BASE_SIZE];
char savefile_path[SAVEFILE_PATH_SIZE];

void savefile_path_for(const char* name, char* out, size_t size) {
    path_build(out, size, OSTVALE_DIR_SAVE ? OSTVALE_DIR_SAVE : "", name);
}

void set_savefile_path() {
    savefile_path_for(savefile_base, savefile_path, sizeof(savefile_path));
}

void clean_savefile_base(const char* text, char* out) {
    int k = 0;
    // The limit of 8 counts characters written, not read, so dropped ones cost nothing: "Bo
    // the-3rd x" gives "Bo_the3r".
    for (const char* c = text; *c && k < 8; c++) {
        unsigned char ch = (unsigned char)*c;
        if (std::isalnum(ch)) out[k++] = (char)ch;
        else if (std::strchr("@. _", ch)) out[k++] = '_';
    }
    out[k] = '\0';
    if (!k) std::strcpy(out, "PLAYER");
}

void process_player_name(bool set_path) {
    // The name is checked before anything is copied from it.
    size_t n = strnlen(savefile_base, sizeof(savefile_base));
    if (n > 15) format_quit("The name '%.15s' is too long!", savefile_base);
    for (size_t i = 0; i < n; i++)
        if (std::iscntrl((unsigned char)savefile_base[i])) format_quit("The name '%s' contains control chars!", savefile_base);
    char clean[16];
    clean_savefile_base(savefile_base, clean);
    std::snprintf(savefile_base, sizeof(savefile_base), "%s", clean);
    if (set_path) set_savefile_path();
}

const char* plain_file_name_refusal(const char* name) {
    size_t n = std::strlen(name);
    if (n == 0) return "it is empty";
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7f) return "it holds a control character";
    }
    if (name[0] == '.' || std::strpbrk(name, "/\\:")) return "it names a folder or a hidden file";
    return nullptr;
}

const char* savefile_name_refusal(const char* name) {
    // The buffer needs room for the terminator, so 15 characters pass and 16 are refused.
    if (name[0] && std::strlen(name) >= SAVEFILE_BASE_SIZE) return "it is longer than 15 characters";
    if (const char* why = plain_file_name_refusal(name)) return why;
    if (std::strchr(name, '@')) return "it holds '@', which the list of saved characters keeps for itself";
    return nullptr;
}

bool savefile_name_ok(const char* name) {
    return savefile_name_refusal(name) == nullptr;
}

void savefile_name_set(const char* name) {
    std::snprintf(savefile_base, sizeof(savefile_base), "%s", name);
    // The path is built from savefile_base, so this must run before the cleaning changes it: "Al
    // Bo" stays the file's name while the base becomes "Al_Bo".
    set_savefile_path();
    process_player_name(false);
}

const char* savefile_file_name() {
    const char* slash = std::strrchr(savefile_path, '/');
    return slash ? slash + 1 : savefile_path;
}

const char* savefile_file_stem() {
    const char* file = savefile_file_name();
    // An empty path gives an empty file name, which the rule refuses, so the base is used. Either
    // result points into a shared buffer and changes with the next savefile set.
    return savefile_name_ok(file) ? file : savefile_base;
}
