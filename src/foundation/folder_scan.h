// Scripts' listing of a folder's sub-folders: the folder asked for and the names found.
#pragma once

#include "foundation/types.h"

#define SCANSUBDIR_DIR_LEN 1024
#define SCANSUBDIR_MAX_RESULTS 255

extern char scansubdir_dir[SCANSUBDIR_DIR_LEN];
// Owned copies, released by the next scan.
extern char* scansubdir_result[SCANSUBDIR_MAX_RESULTS];
extern s32 scansubdir_max;

// Lists the sub-folders of dir into scansubdir_result and scansubdir_max (at most 255 of them);
// 0, or -1 when the folder cannot be read (nothing is listed then).
int scansubdir(const char* dir);
