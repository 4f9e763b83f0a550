// A temporary module folder for loader tests: edit and data folders, limits, a catchable quit.
#pragma once

#include <stdexcept>
#include <string>

#include "gamedata/raw_cache.h"
#include "support/quit_catcher.h" // quit throws quit_called while a module_fixture lives
#include "support/temp_dir.h"


struct module_fixture {
    temp_dir dir;
    module_fixture();
    ~module_fixture();

    // Writes a file of the edit folder; copies one from the sample lib when text is omitted.
    void write_edit(const std::string& name, const std::string& text) const;
    void copy_sample(const std::string& name) const;
    std::string edit_path(const std::string& name) const { return dir.path + "/edit/" + name; }
    std::string data_path(const std::string& name) const { return dir.path + "/data/" + name; }
};

// Loads the array; the parse code when the text fails (the loader then quits), -1 for any other quit.
int load_array(info_array_desc& desc);

// Sets a file's modification time to now plus the given seconds.
void shift_mtime(const std::string& path, int seconds);
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);
// A digest of everything the array's cache image holds.
std::string cache_image_of(const info_array_desc& desc);
// The image part of a cache file as written (without the sources and checksum after it); "" when the
// file is not a sound sealed cache.
std::string image_in_cache_file(const std::string& path);
// Writes bytes as the array's cache, sealed with the sources of the last parse, as the loader would.
void write_sealed_cache(const info_array_desc& desc, const std::string& image);
