// The data folder and its sub-folders, as every file operation finds them.
#pragma once

// Owned texts; null until the paths are set up.
extern char* OSTVALE_DIR_CORE;
extern char* OSTVALE_DIR_SCPT;
