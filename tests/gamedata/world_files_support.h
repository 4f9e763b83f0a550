// Helpers for the monster, dungeon and town file tests: a module with their limits, a table of error
// cases, and the loaded arrays their parsers look names up in, put in place for one test.
#pragma once

#include <string>
#include <vector>

#include "gamedata/raw_cache.h"
#include "loader_support.h"

// A temporary module whose limits are the sample module's.
struct world_module {
    module_fixture module;
    world_module();
    // Writes the file with a version line before the body and loads it: 0, the parse code, -2 when a
    // record's references fail, -1 for any other end of the program.
    int load(info_array_desc& desc, const std::string& body);
    // Loads the sample module's own file.
    int load_sample(info_array_desc& desc);
};

struct world_code_case {
    const char* what;
    const char* body;
    int code;
};

// Each case loaded on its own, its messages kept from the test output.
void expect_codes(world_module& m, info_array_desc& desc, const std::vector<world_code_case>& cases);

struct kind_row {
    int tval, sval;
    const char* name;
};

// Object kinds 1, 2 ... from the rows, in k_info while it lives.
struct injected_kinds {
    explicit injected_kinds(const std::vector<kind_row>& rows);
    ~injected_kinds();
    std::vector<char> names;
    std::vector<unsigned char> records;
};

// Race and class names 0, 1 ... in race_info and class_info while it lives.
struct injected_player_names {
    injected_player_names(const std::vector<std::string>& races, const std::vector<std::string>& classes);
    ~injected_player_names();
    std::vector<char> race_block, class_block;
    std::vector<unsigned char> race_records, class_records;
};
