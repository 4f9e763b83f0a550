// The temporary copy of the sample module.
#include "support/temp_lib.h"

#include <filesystem>
#include <fstream>

#include "gamedata/file_paths.h"

namespace fs = std::filesystem;

// The folder is made first, since dir is declared before path.
temp_lib::temp_lib() : path(dir.path + "/lib/") {
    fs::copy(VYRE_SOURCE_LIB_DIR, path, fs::copy_options::recursive);
    // Only files directly in these two folders are checked.
    for (const char* folder : {"data", "apex"})
        for (const auto& entry : fs::directory_iterator(path + folder))
            if (entry.path().extension() == ".raw") fs::remove(entry.path());
    use();
}

void temp_lib::use() const {
    init_file_paths(path.c_str());
}

void temp_lib::write(const std::string& name, const std::string& text) const {
    fs::create_directories(fs::path(file(name)).parent_path());
    // The unnamed stream closes at the end of the statement, so the text is on disk when write
    // returns.
    std::ofstream(file(name), std::ios::binary) << text;
}

// Takes a folder with its contents too; a missing name is no error.
void temp_lib::remove(const std::string& name) const {
    fs::remove_all(file(name));
}
