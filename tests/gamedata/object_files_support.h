// Helpers for the object-family file tests: a parse over text that leaves the parsed array installed
// as the loaded one, the way the loader runs it, and the spell look-up script.
#pragma once

#include <map>
#include <string>

#include "gamedata/object_loaders.h"
#include "support/temp_dir.h"

// While it lives the array's globals point at what the last run parsed; the count is the one given.
struct info_array_parse {
    info_array_desc& desc;
    u16* count;
    u16 saved_count;
    temp_dir dir;
    info_parse_context context{};
    char line[1024] = {}; // the last line read

    info_array_parse(info_array_desc& array, u16* count_of, u16 count_now);
    ~info_array_parse();
    info_array_parse(const info_array_parse&) = delete;
    info_array_parse& operator=(const info_array_parse&) = delete;

    // Writes the text (and any include files, by name) to the edit folder and parses it; then each
    // record's check runs as after a loader's parse. Returns the first code that is not 0.
    int run(const std::string& text, const std::map<std::string, std::string>& includes = {});
    std::string name(u32 offset) const;
    std::string text(u32 offset) const;
};

// Defines the script function find_spell for the test: "Fire Bolt" is spell 7, "Heal" spell 0, anything
// else -1. Removes it again when it ends.
struct find_spell_script {
    find_spell_script();
    ~find_spell_script();
};
