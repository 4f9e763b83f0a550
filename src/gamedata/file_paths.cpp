// The folder variables.
#include "gamedata/file_paths.h"

// The paths are set up by init_file_paths, which comes with the loaders: until then no folder is known,
// and a file name is used as it stands.
char* OSTVALE_DIR_CORE = nullptr;
char* OSTVALE_DIR_SCPT = nullptr;
