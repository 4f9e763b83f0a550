// The append that every preference dump goes through.
#include "interface/pref_dump.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "foundation/durable_file.h"
#include "foundation/files.h"
#include "gamedata/file_paths.h"

namespace {

// What the file holds now: "" when it does not exist; false when it exists but cannot be read whole.
bool read_existing(const char* path, std::string* out) {
    struct stat st;
    if (stat(path, &st) != 0) return true;
    if (!S_ISREG(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return false;
    *out = text.str();
    return true;
}

} // namespace

// The old text and the new one are written as a whole replacement, so a failed write or close leaves the
// file as it was and is reported as a failure.
int pref_dump_append(const char* file, const std::string& text) {
    char path[1024];
    if (path_build(path, sizeof path, OSTVALE_DIR_USER, file)) return -1;
    std::string whole;
    if (!read_existing(path, &whole)) return -1;
    whole += text;
    return durable_write_file(path, whole.data(), whole.size(), 0644) ? -1 : 0;
}
