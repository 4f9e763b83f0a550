// Helpers for the skill, ability and player file tests: parse buffers that can stand in as the
// loaded arrays, and a parse of text written to a temporary file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/skill_file.h"
#include "gamedata/text_blocks.h"

// A name and a text block of the loader's capacities.
struct info_blocks {
    std::vector<char> names = std::vector<char>(NAME_BLOCK_CAPACITY);
    std::vector<char> texts = std::vector<char>(TEXT_BLOCK_CAPACITY);
    text_block name_block;
    text_block text_block_;
    info_blocks();
    std::string name(u32 at) const { return text_block_at(&name_block, at); }
    std::string text(u32 at) const { return text_block_at(&text_block_, at); }
};

// Writes text to a temporary file named file_name and runs parse over it; returns its code.
int parse_text(const std::string& file_name, const std::string& text,
               const std::function<int(FILE*, const char*, const char*, char*)>& parse);

// Skills parsed into buffers; install() makes them the loaded s_info until the fixture ends.
struct skill_fixture : info_blocks {
    std::vector<skill_type> info;
    explicit skill_fixture(int count = 60) : info(count) {}
    ~skill_fixture();
    skill_file_target target() { return {info.data(), int(info.size()), &name_block, &text_block_}; }
    int parse(const std::string& text);
    void install();
};

struct ability_fixture : info_blocks {
    std::vector<ability_type> info;
    explicit ability_fixture(int count = 11) : info(count) {}
    ~ability_fixture();
    ability_file_target target() { return {info.data(), int(info.size()), &name_block, &text_block_}; }
    int parse(const std::string& text);
    void install();
};

#include "gamedata/player_file.h"

// Buffers of the player file's arrays, with a small loaded skill and ability table behind them.
struct player_file_fixture {
    skill_fixture skills;
    ability_fixture abilities;
    info_blocks race_blocks, subrace_blocks, class_blocks;
    std::vector<player_race> races;
    std::vector<player_race_mod> subraces;
    std::vector<player_class> classes;
    std::vector<hist_type> history;
    std::vector<meta_class_type> metas;
    std::vector<s16> meta_lists;
    s32 gen_base[MAX_SKILLS] = {};
    s16 gen_mod[MAX_SKILLS] = {};
    byte gen_basem[MAX_SKILLS] = {};
    byte gen_modm[MAX_SKILLS] = {};

    // Loads the sample skills and abilities unless given others.
    explicit player_file_fixture(int race_count = 3, int subrace_count = 3, int class_count = 3,
                                 int hist_count = 8, int meta_count = 2);
    player_file_target target();
    // Parses the text after a version line.
    int parse(const std::string& lines);
    int parse_file(const std::string& path);
    s16 member(int meta, int i) const { return meta_lists[size_t(meta) * classes.size() + i]; }
    std::string race_name(int i) const { return race_blocks.name(races[i].title); }
    std::string class_name(int i) const { return class_blocks.name(classes[i].title); }
};
