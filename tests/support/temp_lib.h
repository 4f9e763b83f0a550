// A copy of the sample module's data folder in a temporary folder, without any raw cache or score
// file, with the folder variables pointing into it.
#pragma once

#include <string>

#include "support/temp_dir.h"

struct temp_lib {
    temp_dir dir;
    std::string path; // the copy's data folder, ending in "/"
    temp_lib();
    // Points the folder variables into the copy.
    void use() const;
    std::string file(const std::string& name) const { return path + name; }
    // Writes (or replaces) a file of the copy.
    void write(const std::string& name, const std::string& text) const;
    void remove(const std::string& name) const;
};
