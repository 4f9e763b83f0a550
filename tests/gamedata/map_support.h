// A map-file test bench: features and grid, captured messages, an edit folder, a clean interpreter.
#pragma once

#include <string>
#include <vector>

#include "cave/cave_grid.h"
#include "cave/wilderness.h"
#include "datafile_support.h"
#include "game/quests.h"
#include "gamedata/map_file.h"
#include "support/cave_fixture.h"
#include "support/temp_dir.h"

struct map_bench {
    cave_fixture cave;
    captured_messages messages;
    temp_dir edit;
    std::vector<quest_type> quests = std::vector<quest_type>(4);
    std::vector<town_type> towns = std::vector<town_type>(4);
    char* old_edit_dir;
    int y = 0, x = 0;

    map_bench();
    ~map_bench();
    // Runs the text as a map held in memory from (y0, x0) with xmax columns; a reset first.
    int run(const std::string& text, int y0 = 0, int x0 = 0, int xmax = MAX_WID, bool reset = true);
    // Runs a file of the edit folder.
    int run_file(const char* name, int y0 = 0, int x0 = 0);
    // The features of row y from column x0, as numbers joined by spaces.
    std::string feats(int y, int x0, int n) const;
    bool said(const std::string& text) const;
};
