// The savefile's names.
#include "interface/savefile_names.h"

#include "foundation/files.h"
#include "gamedata/file_paths.h"

char player_name[PLAYER_NAME_SIZE];
char savefile_base[SAVEFILE_BASE_SIZE];
char savefile_path[SAVEFILE_PATH_SIZE];

void set_savefile_path() {
    path_build(savefile_path, sizeof(savefile_path), OSTVALE_DIR_SAVE ? OSTVALE_DIR_SAVE : "", savefile_base);
}
