// The skill and ability files: their parsers and the look-ups by name that later files use.
#pragma once

#include <cstdio>

#include "gamedata/skill_info.h"
#include "gamedata/text_blocks.h"

// Where a skill or ability parse puts its records: count zeroed records and the two blocks.
struct skill_file_target {
    skill_type* info;
    int count;
    text_block* names;
    text_block* texts;
};
struct ability_file_target {
    ability_type* info;
    int count;
    text_block* names;
    text_block* texts;
};

// Parse an open s_info.txt or ab_info.txt into the target; name and dir are for error reports and
// includes. 0 or a parse code (data_file_error says where).
int parse_skill_file(FILE* file, const char* name, const char* dir, char* buffer,
                     const skill_file_target& to);
int parse_ability_file(FILE* file, const char* name, const char* dir, char* buffer,
                       const ability_file_target& to);

// Look-ups inside a target, for the parse itself: skills 1..count-1, abilities 0..count-1; -1 when
// none. Records without a name never match.
int skill_find_in(const skill_file_target& in, const char* name);
int ability_find_in(const ability_file_target& in, const char* name);

// The same over the loaded s_info and ab_info.
int find_skill(const char* name);
int find_ability(const char* name);
