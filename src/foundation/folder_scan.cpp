// Scripts' listing of a folder's sub-folders, through the platform layer.
#include "foundation/folder_scan.h"

#include <string>
#include <vector>

#include "foundation/files.h"
#include "foundation/memory.h"
#include "platform/folder_list.h"

// Each scan replaces the last one's results: it stores the normalised folder path, releases the
// old names, then copies in the new ones.
char scansubdir_dir[SCANSUBDIR_DIR_LEN];
char* scansubdir_result[SCANSUBDIR_MAX_RESULTS];
s32 scansubdir_max = 0;

int scansubdir(const char* dir) {
    path_copy(scansubdir_dir, sizeof scansubdir_dir, dir ? dir : "");
    for (char*& slot : scansubdir_result) {
        string_release(slot);
        // Slots beyond the new count must not keep pointers to released strings.
        slot = nullptr;
    }
    scansubdir_max = 0;

    std::vector<std::string> names;
    int result = platform_list_subfolders(scansubdir_dir, names);
    for (const std::string& name : names) {
        // Names beyond the array's 255 slots are dropped, and the result does not show it.
        if (scansubdir_max == SCANSUBDIR_MAX_RESULTS) break;
        scansubdir_result[scansubdir_max++] = string_dup(name.c_str());
    }
    return result;
}
