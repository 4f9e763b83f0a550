// The data folder and its sub-folders, as every file operation finds them.
#pragma once

// Owned texts; null until init_file_paths sets them. Each sub-folder is the data folder's path with the
// folder name appended directly, so it has no trailing separator.
extern char* OSTVALE_DIR;
extern char* OSTVALE_DIR_APEX;
extern char* OSTVALE_DIR_BONE;
extern char* OSTVALE_DIR_CORE;
extern char* OSTVALE_DIR_DNGN;
extern char* OSTVALE_DIR_DATA; // raw caches
extern char* OSTVALE_DIR_EDIT; // text data files and their includes
extern char* OSTVALE_DIR_FILE;
extern char* OSTVALE_DIR_HELP;
extern char* OSTVALE_DIR_INFO;
extern char* OSTVALE_DIR_MODULES;
extern char* OSTVALE_DIR_PATCH;
extern char* OSTVALE_DIR_SCPT;
extern char* OSTVALE_DIR_PREF;
extern char* OSTVALE_DIR_SAVE;
extern char* OSTVALE_DIR_USER;
extern char* OSTVALE_DIR_NOTE;
extern char* OSTVALE_DIR_CMOV;
extern char* OSTVALE_DIR_XTRA;

// Replaces all nineteen texts. The path ends with the separator ("lib/"); the data folder itself is
// kept without it.
void init_file_paths(const char* path);
