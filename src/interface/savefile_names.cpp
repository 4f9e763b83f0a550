// The savefile's names.
#include "interface/savefile_names.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "foundation/files.h"
#include "foundation/format.h"
#include "gamedata/file_paths.h"

char player_name[PLAYER_NAME_SIZE];
char savefile_base[SAVEFILE_BASE_SIZE];
char savefile_path[SAVEFILE_PATH_SIZE];

void set_savefile_path() {
    path_build(savefile_path, sizeof(savefile_path), OSTVALE_DIR_SAVE ? OSTVALE_DIR_SAVE : "", savefile_base);
}

void clean_savefile_base(const char* text, char* out) {
    int k = 0;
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
