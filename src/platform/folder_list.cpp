// Listing the sub-folders of a folder through POSIX directory reading.
#include "platform/folder_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

int platform_list_subfolders(const char* dir, std::vector<std::string>& names) {
    names.clear();
    if (!dir) return -1;
    DIR* d = opendir(dir);
    if (!d) return -1;
    std::string base = dir;
    if (!base.empty() && base.back() != '/') base += '/';
    while (const dirent* entry = readdir(d)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        // stat follows links, so a link to a folder counts as a folder.
        struct stat st;
        if (stat((base + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return 0;
}
