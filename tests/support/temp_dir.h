// A temporary folder for a test, removed with everything in it when the test ends.
#pragma once

#include <string>

struct temp_dir {
    std::string path;
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;

    // The path of a file in the folder.
    std::string file(const std::string& name) const { return path + "/" + name; }
    // Writes bytes to a file in the folder (creating sub-folders) and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
};
