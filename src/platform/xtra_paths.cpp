// The xtra folders and the case-blind file look-up.
#include "platform/xtra_paths.h"

#include <algorithm>
#include <dirent.h>
#include <vector>

#include "foundation/text_helpers.h"
#include "gamedata/file_paths.h"
#include "platform/front_end.h"

// Builds the paths of four resource folders and finds files in them without regard to case. The
// strings are empty until xtra_paths_init runs, so it has to come before the first look-up that
// uses them.
std::string font_dir, graf_dir, sound_dir, help_dir;

void xtra_paths_init() {
    std::string xtra = OSTVALE_DIR_XTRA ? OSTVALE_DIR_XTRA : "";
    // Adds the slash only when it is missing: "/a/xtra" and "/a/xtra/" both give "/a/xtra/font".
    if (!xtra.empty() && xtra.back() != '/') xtra += '/';
    font_dir = xtra + "font";
    graf_dir = xtra + "graf";
    sound_dir = xtra + "sound";
    help_dir = xtra + "help";
}

std::string xtra_find_file(const std::string& dir, const char* name) {
    std::string exact = dir + "/" + name;
    if (is_regular_file(exact.c_str())) return exact;
    DIR* d = opendir(dir.c_str());
    if (!d) return "";
    std::vector<std::string> found;
    while (const dirent* e = readdir(d))
        if (string_icmp(e->d_name, name) == 0) found.emplace_back(e->d_name);
    closedir(d);
    if (found.empty()) return "";
    // readdir promises no order, so the sort fixes which of several matches wins: "A.WAV" is tried
    // before "a.wav".
    std::sort(found.begin(), found.end());
    for (const std::string& f : found) {
        std::string path = dir + "/" + f;
        if (is_regular_file(path.c_str())) return path;
    }
    return "";
}
